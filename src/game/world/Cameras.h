#pragma once
// Small camera components: a two-camera toggle, cameras that circle a target, one that comes
// closer and turns to its target near it, and the shakes while the player fires.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

// camer() shows `cam` on the first press, then `cam1`, and so on.
class cameractive : public engine::Behaviour {
public:
    ENGINE_TYPE(cameractive, engine::Behaviour)
    engine::Ref<engine::GameObject> cam, cam1;
    bool check = false;
    void start() override { check = false; }
    void camer();
    static void bind(engine::TypeBuilder<cameractive>& t);
};

// Steps sideways and looks at its target each frame, so it circles the target. The step is
// fixed from the first frame's time (so the orbit follows the frame rate).
class camermove : public engine::Behaviour {
public:
    ENGINE_TYPE(camermove, engine::Behaviour)
    float speed = 0;
    engine::Ref<engine::GameObject> traget;
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<camermove>& t);

private:
    float step_ = 0;
};

// The same, at 2.5 times the first frame's time per frame.
class camermovementt : public engine::Behaviour {
public:
    ENGINE_TYPE(camermovementt, engine::Behaviour)
    engine::Ref<engine::GameObject> target;
    float speed = 0;
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<camermovementt>& t);
};

// Circles `mainTarget` at `speed` units a second, whatever the frame rate.
class Look_AtRight : public engine::Behaviour {
public:
    ENGINE_TYPE(Look_AtRight, engine::Behaviour)
    engine::Ref<engine::GameObject> mainTarget;
    float speed = 5;
    void update() override;
    static void bind(engine::TypeBuilder<Look_AtRight>& t);
};

// Flies forward at `speed`; within 20 units of `target` it turns to look at it.
class lookat : public engine::Behaviour {
public:
    ENGINE_TYPE(lookat, engine::Behaviour)
    engine::Ref<engine::GameObject> target;
    float speed = 0;
    float zDist = 0;
    static constexpr float kTurnWithin = 20;
    void update() override;
    static void bind(engine::TypeBuilder<lookat>& t);
};

// Shakes its object while a shot is pending (the game state's `shootcheck`); its delayed
// `wait` clears the flag, and without a pending shot the object's local rotation stays zero.
class shotshake : public engine::Behaviour {
public:
    ENGINE_TYPE(shotshake, engine::Behaviour)
    struct Shake {
        float xRate, zRate;  // sin(rate x t) degrees
        float clearAfter;    // seconds
        const char* log;     // written each shaking frame, or nullptr
    };
    virtual Shake shake() const { return {30, 20, 0.25f, nullptr}; }
    void update() override;
    void wait();
    static void bind(engine::TypeBuilder<shotshake>& t);
};

class cameffect : public shotshake {
public:
    ENGINE_TYPE(cameffect, shotshake)
    Shake shake() const override { return {30, 20, 0.25f, nullptr}; }
};

// The gun view's slower shake.
class cannaeffect : public shotshake {
public:
    ENGINE_TYPE(cannaeffect, shotshake)
    Shake shake() const override { return {6, 2, 0.5f, "odfodkf"}; }
};
