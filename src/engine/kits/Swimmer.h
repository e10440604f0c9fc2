#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Joystick;
class Rigidbody;

// A third-person swimmer: the joystick (or the Horizontal/Vertical axes) moves it relative to
// the camera's heading, it turns to face where it swims, and stays within the water (it may
// dive below the surface but not leave it). A kinematic body holds it still.
class SwimmerController : public Behaviour {
public:
    ENGINE_TYPE(SwimmerController, Behaviour, "SwimmerController",
                "moves a swimmer on and under the water from the controls")
    static void bind(TypeBuilder<SwimmerController>& t);

    Ref<Joystick> joystick;      // empty: the current joystick
    Ref<Transform> cameraPivot;  // movement is relative to its heading; empty: world axes
    float swimSpeed = 3;         // m/s at full deflection
    float turnSpeed = 240;       // degrees per second
    float surfaceOffset = 0.2f;  // how far the head may rise above the water line
    float diveDepth = 30;        // deepest below the water line
    float verticalInput = 0;     // -1 dive .. +1 rise, for a dive button

    bool isMoving() const { return moving_; }
    void update() override;
    void fixedUpdate() override;

private:
    bool moving_ = false;
    bool underwater_ = false;
};

// On a camera: whether it is under the water line. The renderer reads `underwater` to tint
// and fog the view.
class UnderwaterEffect : public Behaviour {
public:
    ENGINE_TYPE(UnderwaterEffect, Behaviour, "UnderwaterEffect",
                "on a camera: whether it is under the water line, to tint and fog the view")
    static void bind(TypeBuilder<UnderwaterEffect>& t);

    float waterLevel = 0;
    bool useSceneWaterLevel = true;  // follow the scene's water level until one is set here
    bool underwater = false;
    Color tint{0.1f, 0.35f, 0.45f, 1};
    float fogDensity = 0.06f;

    void setWaterLevel(float y) {
        waterLevel = y;
        useSceneWaterLevel = false;
    }
    // Back to above water at once.
    void resetToAboveWater() { underwater = false; }
    void lateUpdate() override;
};

}  // namespace engine
