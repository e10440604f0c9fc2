#pragma once
// Two-stick swimming: the left stick moves the diver in its own plane, the right one turns it;
// the camera pivot follows. A ray below tells whether the diver stands on something.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
class Joystick;
class Rigidbody;
}  // namespace engine

class TwinStickSwimmer : public engine::Behaviour {
public:
    ENGINE_TYPE(TwinStickSwimmer, engine::Behaviour, "CapsuleManController",
                "moves the diver with the left stick, turns it with the right, and jumps when grounded")

    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<engine::Transform> playerCameraPivot;
    float speed = 0.1f;
    float rotationSpeed = 50;
    float cameraRotationSpeed = 2;
    engine::Ref<engine::Joystick> joystickLeft;
    engine::Ref<engine::Joystick> joystickRight;
    bool isGrounded = false;

    void start() override;
    void update() override;
    void PlayerJump();
    static void bind(engine::TypeBuilder<TwinStickSwimmer>& t);
};
