/*
 * Reads both sticks once a frame and applies them in a fixed order: move the diver, bring the
 * camera pivot along, yaw, then cast the ground ray. PlayerJump() relies on the isGrounded value
 * left by the latest update() and on the Rigidbody that start() looked up. A joystick that isn't
 * set reads as centred, and an unset pivot is skipped.
 */
#include "game/craft/TwinStickSwimmer.h"

#include "engine/core/World.h"
#include "engine/kits/Joystick.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

void TwinStickSwimmer::bind(engine::TypeBuilder<TwinStickSwimmer>& t) {
    t.field("playerCameraPivot", &TwinStickSwimmer::playerCameraPivot);
    t.field("speed", &TwinStickSwimmer::speed);
    t.field("rotationSpeed", &TwinStickSwimmer::rotationSpeed);
    t.field("cameraRotationSpeed", &TwinStickSwimmer::cameraRotationSpeed);
    t.field("joystickLeft", &TwinStickSwimmer::joystickLeft);
    t.field("joystickRight", &TwinStickSwimmer::joystickRight);
    t.field("isGrounded", &TwinStickSwimmer::isGrounded);
    t.method("PlayerJump", &TwinStickSwimmer::PlayerJump);
}

void TwinStickSwimmer::start() {
    myTransform.reset(&transform());
    myRigidbody.reset(getComponent<engine::Rigidbody>());
}

void TwinStickSwimmer::update() {
    engine::Transform& self = transform();
    engine::Vector2 left = joystickLeft ? joystickLeft->position() : engine::Vector2{};
    engine::Vector2 right = joystickRight ? joystickRight->position() : engine::Vector2{};

    // A fixed step per frame, as the swimming feel was tuned that way.
    if (left.x != 0 || left.y != 0) self.translate(engine::Vector3{left.x, 0, left.y} * speed, engine::Space::Self);

    // Placed after the move, so the pivot gets this frame's position.
    engine::Transform* pivot = playerCameraPivot.get();
    if (pivot) pivot->setPosition(self.position());

    if (right.x != 0 || right.y != 0) {
        // Unlike the move, yaw scales with frame time: 50 * 0.02 s * 0.5 of stick gives 0.5.
        self.rotate({0, rotationSpeed * world().time().deltaTime * right.x, 0}, engine::Space::World);
        if (pivot)
            pivot->setRotation(engine::Quaternion::slerp(pivot->rotation(), self.rotation(), cameraRotationSpeed));
    }

    isGrounded = engine::Physics::raycast(self.position(), engine::Vector3{0, -1, 0}, 1.1f);
}

void TwinStickSwimmer::PlayerJump() {
    if (!isGrounded) return;
    // This replaces the whole velocity, so sideways speed is dropped and a repeated call doesn't
    // add up.
    if (auto* body = myRigidbody.get()) body->setVelocity({0, 5, 0});
}
