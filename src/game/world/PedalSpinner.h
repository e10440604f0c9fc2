#pragma once
// The bicycle's pedal spinner: one long rotation tween (x to 108000 degrees at 200 a second)
// that stops when the bike stops and turns faster at speed. The bicycle control adds it at run
// time and writes `speed` every frame.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class PedalSpinner : public engine::Behaviour {
public:
    ENGINE_TYPE(PedalSpinner, engine::Behaviour, "LoopRotate_X",
                "spins the bicycle's pedals, faster with speed, stopping when the bike stops")
    float speed = 0;

    static constexpr float kStill = 0.3f;
    // The tween's duration at this speed once it goes 10 or more: shorter turns faster.
    static float durationAt(float speed) { return speed > 10 && speed < 20 ? 360.0f : 225.0f; }

    void start() override;
    void update() override;
    void rotate_round();
    static void bind(engine::TypeBuilder<PedalSpinner>& t);
};
