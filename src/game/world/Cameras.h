#pragma once
// Small camera components: a two-camera toggle, cameras that circle a target, one that comes
// closer and turns to its target near it, and the shakes while the player fires.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

// camer() shows `cam` on the first press, then `cam1`, and so on.
class CameraToggle : public engine::Behaviour {
public:
    ENGINE_TYPE(CameraToggle, engine::Behaviour, "cameractive",
                "switches between two cameras on each press of the camera button")
    engine::Ref<engine::GameObject> cam, cam1;
    bool check = false;
    void start() override { check = false; }
    void camer();
    static void bind(engine::TypeBuilder<CameraToggle>& t);
};

// Steps sideways and looks at its target each frame, so it circles the target. The step is
// fixed from the first frame's time (so the orbit follows the frame rate).
class FrameStepOrbitCamera : public engine::Behaviour {
public:
    ENGINE_TYPE(FrameStepOrbitCamera, engine::Behaviour, "camermove",
                "circles its target by a per-frame step fixed from speed and the first frame's time")
    float speed = 0;
    engine::Ref<engine::GameObject> traget;
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<FrameStepOrbitCamera>& t);

private:
    float step_ = 0;
};

// The same, at 2.5 times the first frame's time per frame.
class PresetFrameStepOrbitCamera : public engine::Behaviour {
public:
    ENGINE_TYPE(PresetFrameStepOrbitCamera, engine::Behaviour, "camermovementt",
                "circles its target by a preset step of 2.5 times the first frame's time per frame")
    engine::Ref<engine::GameObject> target;
    float speed = 0;
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<PresetFrameStepOrbitCamera>& t);
};

// Circles `mainTarget` at `speed` units a second, whatever the frame rate.
class OrbitCamera : public engine::Behaviour {
public:
    ENGINE_TYPE(OrbitCamera, engine::Behaviour, "Look_AtRight",
                "circles its target at a set speed per second while looking at it")
    engine::Ref<engine::GameObject> mainTarget;
    float speed = 5;
    void update() override;
    static void bind(engine::TypeBuilder<OrbitCamera>& t);
};

// Flies forward at `speed`; within 20 units of `target` it turns to look at it.
class ApproachCamera : public engine::Behaviour {
public:
    ENGINE_TYPE(ApproachCamera, engine::Behaviour, "lookat",
                "flies forward and turns to look at its target once within 20 units")
    engine::Ref<engine::GameObject> target;
    float speed = 0;
    float zDist = 0;
    static constexpr float kTurnWithin = 20;
    void update() override;
    static void bind(engine::TypeBuilder<ApproachCamera>& t);
};

// Shakes its object while a shot is pending (the game state's `shootcheck`); its delayed
// `wait` clears the flag, and without a pending shot the object's local rotation stays zero.
class FiringShake : public engine::Behaviour {
public:
    ENGINE_TYPE(FiringShake, engine::Behaviour, "shotshake",
                "shakes its object while a shot is pending, then clears the pending shot")
    struct Shake {
        float xRate, zRate;  // sin(rate x t) degrees
        float clearAfter;    // seconds
        const char* log;     // written each shaking frame, or nullptr
    };
    virtual Shake shake() const { return {30, 20, 0.25f, nullptr}; }
    void update() override;
    void wait();
    static void bind(engine::TypeBuilder<FiringShake>& t);
};

class CameraFiringShake : public FiringShake {
public:
    ENGINE_TYPE(CameraFiringShake, FiringShake, "cameffect", "the camera view's quick shake while the player fires")
    Shake shake() const override { return {30, 20, 0.25f, nullptr}; }
};

// The gun view's slower shake.
class GunViewFiringShake : public FiringShake {
public:
    ENGINE_TYPE(GunViewFiringShake, FiringShake, "cannaeffect", "the gun view's slower shake while the player fires")
    Shake shake() const override { return {6, 2, 0.5f, "odfodkf"}; }
};
