/*
 * Turns pointer drags into a stick vector no longer than 1 and shifts the knob to match. Handlers
 * and setPosition only raise or lower dragSoundOn; update compares it with soundIdle to play or
 * pause the sound once per change. The joystick that started last is the one found through
 * instance.
 */
#include "engine/kits/Joystick.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

Joystick* Joystick::instance = nullptr;

void Joystick::bind(TypeBuilder<Joystick>& t) {
    t.field("radius", &Joystick::radius);
    t.field("deadZone", &Joystick::deadZone);
    t.field("knob", &Joystick::knob);
    t.field("dragSound", &Joystick::dragSound);
    t.field("dragSoundOn", &Joystick::dragSoundOn);
    t.field("soundIdle", &Joystick::soundIdle);
    t.property<Vector2>(
        "position", [](const Joystick& j) { return j.position(); },
        [](Joystick& j, const Vector2& p) { j.setPosition(p); });
}

Vector2 Joystick::position() const {
    // The dead zone cuts without rescaling: with 0.2, a length of 0.1 reads as zero and 0.3 stays
    // 0.3.
    if (value_.magnitude() < deadZone) return {};
    return value_;
}

void Joystick::setPosition(const Vector2& p) {
    value_ = p.magnitude() > 1 ? p.normalized() : p;
    bool held = value_.sqrMagnitude() > 0;
    dragging_ = held;
    dragSoundOn = held;
    moveKnob();
}

void Joystick::onPointerDown(const PointerEvent& e) {
    dragging_ = true;
    pressAt_ = e.pressPosition;
    value_ = {};
}

void Joystick::onDrag(const PointerEvent& e) {
    // A drag can arrive with no press on record, for instance after onDisable cleared it, so the
    // press position is taken from the event.
    if (!dragging_) {
        dragging_ = true;
        pressAt_ = e.pressPosition;
    }
    // With a radius of 50, a drag of 25 gives 0.5 and one of 100 is cut to 1. The floor of 1
    // prevents division by zero.
    Vector2 d = (e.position - pressAt_) / (radius > 1 ? radius : 1.0f);
    value_ = d.magnitude() > 1 ? d.normalized() : d;
    dragSoundOn = true;
    moveKnob();
}

void Joystick::onPointerUp(const PointerEvent&) {
    dragging_ = false;
    value_ = {};
    dragSoundOn = false;
    moveKnob();
}

void Joystick::moveKnob() {
    Transform* k = knob.get();
    if (!k) return;
    // The rest position is read once, before the first shift; reading it later would add up the
    // offsets.
    if (!knobRestKnown_) {
        knobRest_ = k->localPosition();
        knobRestKnown_ = true;
    }
    k->setLocalPosition(knobRest_ + Vector3{value_.x * radius, value_.y * radius, 0});
}

void Joystick::start() {
    instance = this;
    soundIdle = true;
}

void Joystick::update() {
    // The drag sound starts once per rising edge of dragSoundOn and pauses once per falling edge.
    AudioSource* s = dragSound.get();
    if (dragSoundOn && soundIdle) {
        if (s) s->play();
        soundIdle = false;
    } else if (!dragSoundOn && !soundIdle) {
        if (s) s->pause();
        soundIdle = true;
    }
}

void Joystick::onDisable() {
    dragging_ = false;
    value_ = {};
    moveKnob();
}

Joystick::~Joystick() {
    // Only the registered joystick clears the pointer, so destroying an older one leaves a newer
    // one in place.
    if (instance == this) instance = nullptr;
}

void Joystick::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace engine
