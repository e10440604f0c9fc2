/*
 * Starts one long rotation tween, then pauses it from update as soon as speed falls under 0.3,
 * while resuming waits for the half-second rotate_round tick.
 */
#include "game/world/PedalSpinner.h"

#include "engine/tween/Tween.h"

void PedalSpinner::start() {
    engine::Tween::rotateTo(
        gameObject(), engine::TweenArgs().setX(108000).setSpeed(200).setLoop(engine::LoopType::Loop).setLocal());
    rotate_round();
    invoke("rotate_round", 0.5f, 0.5f);
}

void PedalSpinner::update() {
    if (speed < kStill) engine::Tween::pause(gameObject());
}

void PedalSpinner::rotate_round() {
    if (speed < kStill) {
        engine::Tween::pause(gameObject());
        return;
    }
    // Between 0.3 and 10 the tween keeps the duration it last had.
    if (speed >= 10) engine::Tween::setDuration(gameObject(), durationAt(speed));
    engine::Tween::resume(gameObject());
}

void PedalSpinner::bind(engine::TypeBuilder<PedalSpinner>& t) {
    t.field("speed", &PedalSpinner::speed);
    t.method("rotate_round", &PedalSpinner::rotate_round);
}
