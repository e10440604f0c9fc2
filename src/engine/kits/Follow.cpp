/*
 * Places an object at a target's offset position, or tows it behind at a set distance. The
 * header's lateUpdate repeats update, so movement the target makes between the two is followed in
 * the same frame.
 */
#include "engine/kits/Follow.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

namespace engine {

void FollowPosition::bind(TypeBuilder<FollowPosition>& t) {
    t.field("target", &FollowPosition::target);
    t.field("offset", &FollowPosition::offset);
    t.field("trail", &FollowPosition::trail);
}

void FollowPosition::update() {
    Transform* t = target.get();
    if (!t) return;
    const Vector3 goal = t->position() + offset;
    if (trail <= 0) {
        transform().setPosition(goal);
        return;
    }
    Vector3 p = transform().position();
    Vector3 line{goal.x - p.x, 0, goal.z - p.z};
    const float length = line.magnitude();
    // With no horizontal distance there is no direction to divide out or face.
    if (length < 1e-4f) return;
    const Vector3 dir = line / length;
    // With a trail of 2 and the goal 5 away it moves 3; nearer than 2, only height and facing
    // change.
    if (length > trail) p = p + dir * (length - trail);
    transform().setPosition({p.x, goal.y, p.z});
    transform().setRotation(Quaternion::lookRotation(dir));
}

}  // namespace engine
