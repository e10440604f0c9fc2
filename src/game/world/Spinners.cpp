/*
 * Turns or scales objects in two ways: tweens handed over once at start, which then run by
 * themselves, and updates that turn the object a little each frame. EndlessSpinner's variants
 * differ only in the values spin() returns, which request() turns into tween arguments.
 */
#include "game/world/Spinners.h"

#include <cmath>

#include "engine/core/World.h"

using engine::TweenArgs;

// Any axis other than 'x' or 'y' is taken as z.
engine::TweenArgs EndlessSpinner::request(const Spin& s) {
    TweenArgs a;
    if (s.axis == 'x')
        a.setX(s.to);
    else if (s.axis == 'y')
        a.setY(s.to);
    else
        a.setZ(s.to);
    return a.setSpeed(s.speed).setLoop(engine::LoopType::Loop).setLocal(s.local);
}

void EndlessSpinner::start() { engine::Tween::rotateTo(gameObject(), request(spin())); }

void TiltedSpinnerZ::start() {
    transform().rotate({0, 0, 5});
    engine::Tween::rotateTo(gameObject(), TweenArgs().setZ(-15000).setSpeed(20));
}

void ScalePulse::start() {
    engine::Tween::scaleTo(gameObject(), TweenArgs()
                                             .setPosition({2.9f, 2.9f, 2.9f})
                                             .setTime(1)
                                             .setEase(engine::Ease::EaseOutElastic)
                                             .setLoop(engine::LoopType::PingPong));
}

// At 0.1 turns a second and a 0.02 s frame the step is 0.72 degrees.
void WorldYTurner::update() {
    // Yaw is the outermost Euler angle, so adding to it is a turn about the world's y axis.
    transform().rotate({0, rotationsPerSecond * 360 * world().time().deltaTime, 0}, engine::Space::World);
}

void WorldYTurner::bind(engine::TypeBuilder<WorldYTurner>& t) {
    t.field("rotationsPerSecond", &WorldYTurner::rotationsPerSecond);
}

void PerFrameSpinZ::update() {
    // z is the innermost Euler angle: growing it is a turn about the local z axis.
    transform().setLocalRotation(transform().localRotation() * engine::Quaternion::angleAxis(2, {0, 0, 1}));
}

void SteadySpinY::update() { transform().rotate({0, 180 * world().time().deltaTime, 0}); }

void TyreRotation::update() { transform().rotate({180 * world().time().deltaTime, 0, 0}); }

void Wobble::update() {
    // One swing lasts 2 pi / 4, about 1.57 s. The angles are set, not added, so any other local
    // rotation is overwritten.
    const float a = std::sin(4 * static_cast<float>(world().time().time));
    transform().setLocalEulerAngles({a, a, a});
}
