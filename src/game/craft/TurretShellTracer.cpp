/*
 * After the frame's other updates, this stretches a rod behind the moving shell along its
 * velocity, as long as the distance flown in `trail` seconds and wider the farther it is from the
 * camera.
 */
#include "game/craft/TurretShellTracer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

void TurretShellTracer::bind(engine::TypeBuilder<TurretShellTracer>& t) {
    using S = TurretShellTracer;
    t.field("streak", &S::streak).field("trail", &S::trail);
    t.field("minWidth", &S::minWidth).field("widthPerMetre", &S::widthPerMetre);
}

void TurretShellTracer::lateUpdate() {
    engine::GameObject* rod = streak.get();
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    if (!rod || !body) return;
    const engine::Vector3 v = body->velocity();
    const float speed = v.magnitude();
    // At rest (the template, a shell not yet pushed) there is no way to show.
    if (speed < 1) {
        // Scaling to zero hides the rod without deactivating it, and leaving here also keeps the
        // division below away from zero speed.
        rod->transform().setLocalScale({0, 0, 0});
        return;
    }
    const engine::Vector3 dir = v / speed;
    const engine::Vector3 at = transform().position();
    float width = minWidth;
    if (engine::Camera* cam = engine::Camera::main(world()))
        width = std::max(minWidth, (at - cam->transform().position()).magnitude() * widthPerMetre);
    // Never shorter than it is wide, so a slow shell shows a cube rather than a flat plate.
    const float length = std::max(speed * trail, width);
    // The centre sits half a length back: a rod 10 long is centred 5 behind the shell, which puts
    // its front end on the shell.
    rod->transform().setPosition(at - dir * (length / 2));
    rod->transform().setRotation(engine::Quaternion::lookRotation(dir));
    rod->transform().setLocalScale({width, width, length});
}
