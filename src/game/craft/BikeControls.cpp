/*
 * Turns button and key input into motion, and copies game state onto the pedals and the rider.
 * Every button object runs the same update: it ramps its own `input`, then its object's name picks
 * which value of the shared motorbike controller it writes. Each one also looks up "Left" and
 * "Right" by name, because centring the steering depends on both.
 */
#include "game/craft/BikeControls.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/Motorbike.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"
#include "game/world/PedalSpinner.h"

namespace {

// A missing button or component reads as 0, so the steering check treats it as released.
float inputOf(std::string_view button) {
    engine::GameObject* go = game::findObject(button);
    auto* c = go ? go->getComponent<BikeControlButton>() : nullptr;
    return c ? c->input : 0;
}

}  // namespace

void BikeControlButton::update() {
    // The kit's hold button on the same object (the keyboard mirror) presses it too.
    if (auto* hold = gameObject().getComponent<engine::HoldButton>()) pressing = hold->held;
    const float s = pressing ? 1.0f : -1.0f;
    // With the default sensitivity of 5, a 0.02 s frame moves `input` by 0.1, so a full press or
    // release takes about 0.2 s.
    input = std::clamp(input + s * world().time().deltaTime * sensitivity, 0.0f, 1.0f);

    engine::GameObject* bikeObject = PLAYER.get();
    auto* bike = bikeObject ? bikeObject->getComponent<engine::MotorbikeController>() : nullptr;
    const std::string& n = name();
    if (bike) {
        if (n == "Gas") {
            bike->accelerationForward = input;
        } else if (n == "Shift") {
            bike->shift = input > 0.3f;
        } else if (n == "Brake") {
            // The brake cuts the gas for as long as its ramp is above 0, which includes the fall
            // after release.
            if (input > 0) {
                bike->accelerationForward = 0;
                bike->accelerationBackward = -input;
            } else {
                bike->accelerationBackward = 0;
            }
        } else if (n == "Left" || n == "Right") {
            // Between 0.1 and 0.2 a button no longer writes the steering, so the bike keeps the
            // last value until the check below finds both sides under 0.1.
            steer_bool = input > 0.2f;
            if (steer_bool) bike->steering = n == "Left" ? -input : input;
        }
    }
    valL = inputOf("Left") < 0.1f;
    valR = inputOf("Right") < 0.1f;
    if (valL && valR) {
        if (bike) bike->steering = 0;
        valL = valR = false;
    }
}

void BikeControlButton::bind(engine::TypeBuilder<BikeControlButton>& t) {
    t.field("PLAYER", &BikeControlButton::PLAYER)
        .field("shift", &BikeControlButton::shift)
        .field("input", &BikeControlButton::input)
        .field("sensitivity", &BikeControlButton::sensitivity)
        .field("pressing", &BikeControlButton::pressing)
        .field("steer_bool", &BikeControlButton::steer_bool)
        .field("valL", &BikeControlButton::valL)
        .field("valR", &BikeControlButton::valR);
}

void BicyclePedals::start() {
    if (engine::GameObject* p = pedal.get()) spinner_.reset(p->addComponent<PedalSpinner>());
}

void BicyclePedals::update() {
    ++counter;
    auto* bike = gameObject().getComponent<engine::MotorbikeController>();
    if (bike && spinner_) spinner_->speed = bike->speed();
}

void BicyclePedals::bind(engine::TypeBuilder<BicyclePedals>& t) {
    t.field("pedal", &BicyclePedals::pedal).field("counter", &BicyclePedals::counter);
}

void KeyboardWalker::update() {
    engine::Input* in = engine::Input::current();
    if (!in) return;
    const float dt = world().time().deltaTime;
    engine::Transform& t = transform();
    // Left wins when both turn keys are down, while Up and Down together cancel out. At the
    // default 30 the turn is 120 degrees a second.
    if (in->getKey("Left") || in->getKey("A"))
        t.rotate({0, -4 * itsVelocity * dt, 0});
    else if (in->getKey("Right") || in->getKey("D"))
        t.rotate({0, 4 * itsVelocity * dt, 0});
    if (in->getKey("Down") || in->getKey("S")) t.setPosition(t.position() - t.forward() * (itsVelocity * dt));
    if (in->getKey("Up") || in->getKey("W")) t.setPosition(t.position() + t.forward() * (itsVelocity * dt));
    // Read after both moves so that the clamp covers this frame's step: x at 49.8 plus 0.6 ends at
    // 50. Height is left alone.
    engine::Vector3 p = t.position();
    p.x = std::clamp(p.x, -kHalfSquare, kHalfSquare);
    p.z = std::clamp(p.z, -kHalfSquare, kHalfSquare);
    t.setPosition(p);
}

void KeyboardWalker::bind(engine::TypeBuilder<KeyboardWalker>& t) {
    t.field("itsVelocity", &KeyboardWalker::itsVelocity);
}

void RiderFall::update() {
    if (auto* rider = gameObject().getComponent<engine::RiderAnimation>()) rider->fallen = GameManager::Instance().falling;
}
