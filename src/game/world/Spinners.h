#pragma once
// Rotators and spinners: endless tweens begun at start, and per-frame turns. The pedal spinner
// `PedalSpinner`, which follows the bike's speed, has its own file.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"

// One endless looping rotation begun at start.
class EndlessSpinner : public engine::Behaviour {
public:
    ENGINE_TYPE(EndlessSpinner, engine::Behaviour, "spinner", "base for endless looping rotations begun at start")
    struct Spin {
        char axis;
        float to;     // degrees
        float speed;  // degrees per second
        bool local;
    };
    virtual Spin spin() const { return {'y', 1080, 35, true}; }
    void start() override;
    static engine::TweenArgs request(const Spin& s);
    static void bind(engine::TypeBuilder<EndlessSpinner>&) {}
};

#define TW_SPINNER(Name, SceneName, Purpose, Axis, To, Speed, Local)    \
    class Name : public EndlessSpinner {                                \
    public:                                                             \
        ENGINE_TYPE(Name, EndlessSpinner, SceneName, Purpose)           \
        Spin spin() const override { return {Axis, To, Speed, Local}; } \
    };
TW_SPINNER(SpinnerY, "LoopRotate", "spins about local y at 35 degrees a second, for ever (the lighthouse beams)", 'y',
           1080, 35, true)
TW_SPINNER(SpinnerYReverse, "LoopRotate1", "spins backwards about local y at 35 degrees a second, for ever", 'y', -1080,
           35, true)
TW_SPINNER(SpinnerX, "LoopRotateJub", "spins about local x at 35 degrees a second, for ever", 'x', 1080, 35, true)
TW_SPINNER(SpinnerXReverse, "LoopRotateJub1", "spins backwards about local x at 35 degrees a second, for ever", 'x',
           -1080, 35, true)
TW_SPINNER(LoadingWheelSpinner, "loadingrota",
           "spins the loading wheel backwards about world z at 100 degrees a second", 'z', -1080, 100, false)
#undef TW_SPINNER

// Tilts 5 degrees about its own z, then turns to world z -15000 at 20 degrees a second, once.
class TiltedSpinnerZ : public engine::Behaviour {
public:
    ENGINE_TYPE(TiltedSpinnerZ, engine::Behaviour, "Rotation",
                "tilts 5 degrees on z, then turns slowly about world z (20 degrees a second)")
    void start() override;
    static void bind(engine::TypeBuilder<TiltedSpinnerZ>&) {}
};

// Pulses its scale to 2.9 and back for ever (1 s, easeOutElastic, ping-pong).
class ScalePulse : public engine::Behaviour {
public:
    ENGINE_TYPE(ScalePulse, engine::Behaviour, "timescale",
                "pulses its scale out to 2.9 and back with an elastic ease, for ever")
    void start() override;
    static void bind(engine::TypeBuilder<ScalePulse>&) {}
};

// --- per-frame rotators -------------------------------------------------------------------------

// Turns about the world's y axis, `rotationsPerSecond` whole turns a second.
class WorldYTurner : public engine::Behaviour {
public:
    ENGINE_TYPE(WorldYTurner, engine::Behaviour, "Rotate",
                "turns about the world's y axis at a set number of turns a second (circling gulls)")
    float rotationsPerSecond = 0.1f;
    void update() override;
    static void bind(engine::TypeBuilder<WorldYTurner>& t);
};

// 2 degrees about local z every frame (so faster at a higher frame rate).
class PerFrameSpinZ : public engine::Behaviour {
public:
    ENGINE_TYPE(PerFrameSpinZ, engine::Behaviour, "rotate",
                "turns 2 degrees about local z every frame, so faster at higher frame rates")
    void update() override;
    static void bind(engine::TypeBuilder<PerFrameSpinZ>&) {}
};

// 180 degrees a second about its own y axis.
class SteadySpinY : public engine::Behaviour {
public:
    ENGINE_TYPE(SteadySpinY, engine::Behaviour, "StopRotation", "turns about its own y axis at 180 degrees a second")
    void update() override;
    static void bind(engine::TypeBuilder<SteadySpinY>&) {}
};

// 180 degrees a second about its own x axis.
class TyreRotation : public engine::Behaviour {
public:
    ENGINE_TYPE(TyreRotation, engine::Behaviour, "TyreRotation",
                "turns a tyre about its own x axis at 180 degrees a second")
    void update() override;
    static void bind(engine::TypeBuilder<TyreRotation>&) {}
};

// A small wobble: every local Euler angle is sin(4 t) degrees.
class Wobble : public engine::Behaviour {
public:
    ENGINE_TYPE(Wobble, engine::Behaviour, "BarrelEffect",
                "wobbles its object gently, every local angle sin(4t) degrees (flags, the boat)")
    void update() override;
    static void bind(engine::TypeBuilder<Wobble>&) {}
};
