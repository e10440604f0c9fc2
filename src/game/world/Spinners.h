#pragma once
// Rotators and spinners: endless tweens begun at start, and per-frame turns. The pedal spinner
// `LoopRotate_X`, which follows the bike's speed, has its own file.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"

// One endless looping rotation begun at start.
class spinner : public engine::Behaviour {
public:
    ENGINE_TYPE(spinner, engine::Behaviour)
    struct Spin {
        char axis;
        float to;     // degrees
        float speed;  // degrees per second
        bool local;
    };
    virtual Spin spin() const { return {'y', 1080, 35, true}; }
    void start() override;
    static engine::TweenArgs request(const Spin& s);
    static void bind(engine::TypeBuilder<spinner>&) {}
};

#define TW_SPINNER(Name, Axis, To, Speed, Local)                          \
    class Name : public spinner {                                         \
    public:                                                               \
        ENGINE_TYPE(Name, spinner)                                        \
        Spin spin() const override { return {Axis, To, Speed, Local}; }   \
    };
TW_SPINNER(LoopRotate, 'y', 1080, 35, true)
TW_SPINNER(LoopRotate1, 'y', -1080, 35, true)
TW_SPINNER(LoopRotateJub, 'x', 1080, 35, true)
TW_SPINNER(LoopRotateJub1, 'x', -1080, 35, true)
TW_SPINNER(loadingrota, 'z', -1080, 100, false)
#undef TW_SPINNER

// Tilts 5 degrees about its own z, then turns to world z -15000 at 20 degrees a second, once.
class Rotation : public engine::Behaviour {
public:
    ENGINE_TYPE(Rotation, engine::Behaviour)
    void start() override;
    static void bind(engine::TypeBuilder<Rotation>&) {}
};

// Pulses its scale to 2.9 and back for ever (1 s, easeOutElastic, ping-pong).
class timescale : public engine::Behaviour {
public:
    ENGINE_TYPE(timescale, engine::Behaviour)
    void start() override;
    static void bind(engine::TypeBuilder<timescale>&) {}
};

// --- per-frame rotators -------------------------------------------------------------------------

// Turns about the world's y axis, `rotationsPerSecond` whole turns a second.
class Rotate : public engine::Behaviour {
public:
    ENGINE_TYPE(Rotate, engine::Behaviour)
    float rotationsPerSecond = 0.1f;
    void update() override;
    static void bind(engine::TypeBuilder<Rotate>& t);
};

// 2 degrees about local z every frame (so faster at a higher frame rate).
class rotate : public engine::Behaviour {
public:
    ENGINE_TYPE(rotate, engine::Behaviour)
    void update() override;
    static void bind(engine::TypeBuilder<rotate>&) {}
};

// 180 degrees a second about its own y axis.
class StopRotation : public engine::Behaviour {
public:
    ENGINE_TYPE(StopRotation, engine::Behaviour)
    void update() override;
    static void bind(engine::TypeBuilder<StopRotation>&) {}
};

// 180 degrees a second about its own x axis.
class TyreRotation : public engine::Behaviour {
public:
    ENGINE_TYPE(TyreRotation, engine::Behaviour)
    void update() override;
    static void bind(engine::TypeBuilder<TyreRotation>&) {}
};

// A small wobble: every local Euler angle is sin(4 t) degrees.
class BarrelEffect : public engine::Behaviour {
public:
    ENGINE_TYPE(BarrelEffect, engine::Behaviour)
    void update() override;
    static void bind(engine::TypeBuilder<BarrelEffect>&) {}
};
