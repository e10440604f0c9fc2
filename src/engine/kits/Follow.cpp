#include "engine/kits/Follow.h"

#include "engine/core/GameObject.h"

namespace engine {

void FollowPosition::bind(TypeBuilder<FollowPosition>& t) {
    t.field("target", &FollowPosition::target);
    t.field("offset", &FollowPosition::offset);
}

void FollowPosition::update() {
    if (Transform* t = target.get()) transform().setPosition(t->position() + offset);
}

}  // namespace engine
