#include "game/world/LoopRotate_X.h"

#include "engine/tween/Tween.h"

void LoopRotate_X::start() {
    engine::Tween::rotateTo(
        gameObject(), engine::TweenArgs().setX(108000).setSpeed(200).setLoop(engine::LoopType::Loop).setLocal());
    rotate_round();
    invoke("rotate_round", 0.5f, 0.5f);
}

void LoopRotate_X::update() {
    if (speed < kStill) engine::Tween::pause(gameObject());
}

void LoopRotate_X::rotate_round() {
    if (speed < kStill) {
        engine::Tween::pause(gameObject());
        return;
    }
    if (speed >= 10) engine::Tween::setDuration(gameObject(), durationAt(speed));
    engine::Tween::resume(gameObject());
}

void LoopRotate_X::bind(engine::TypeBuilder<LoopRotate_X>& t) {
    t.field("speed", &LoopRotate_X::speed);
    t.method("rotate_round", &LoopRotate_X::rotate_round);
}
