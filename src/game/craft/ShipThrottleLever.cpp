/*
 * The lever's slider value becomes a speed band for whichever vessel GameManager's `cars` selects.
 * Forwad() runs when the lever moves and applies the whole band, buttons included. update()
 * rewrites only the top speed each frame and, at the exact neutral value, releases the gas and
 * sets the speed to zero.
 */
#include "game/craft/ShipThrottleLever.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/VehicleController.h"
#include "engine/ui/Button.h"
#include "game/state/GameManager.h"

std::optional<LeverBand> leverChangeBand(float v) {
    // For example 0.6 gives the first vessel 70 and the second 45, with the gas held.
    if (v > 0.5f && v < 0.75f) return LeverBand{70, 45, false};
    if (v > 0.35f && v < 0.5f) return LeverBand{30, 25, false};
    if (v > 0.1f && v < 0.35f) return LeverBand{20, 15, true};
    return std::nullopt;
}

std::optional<LeverBand> leverTickBand(float v) {
    if (v > 0.35f && v < 0.5f) return LeverBand{30, 25, false};
    if (v > 0.5f && v < 0.75f) return LeverBand{60, 45, false};
    // The lower edge is 0.05 rather than 0.1, so a lever resting on the reverse stop at 0.1 still
    // gets its 20 or 15 every frame. The ahead stop at 0.75 matches no band here, which is why the
    // 70 set by Forwad() survives there.
    if (v > 0.05f && v < 0.35f) return LeverBand{20, 15, true};
    return std::nullopt;
}

void ShipThrottleLever::bind(engine::TypeBuilder<ShipThrottleLever>& t) {
    t.field("slid", &ShipThrottleLever::slid);
    t.field("car", &ShipThrottleLever::car);
    t.field("car1", &ShipThrottleLever::car1);
    t.field("forwad", &ShipThrottleLever::forwad);
    t.method("Forwad", &ShipThrottleLever::Forwad);
}

engine::Slider* ShipThrottleLever::slider() const {
    engine::GameObject* go = slid.get();
    return go ? go->getComponent<engine::Slider>() : nullptr;
}

engine::VehicleController* ShipThrottleLever::vessel() const {
    engine::GameObject* go = GameManager::Instance().cars == 0 ? car.get() : car1.get();
    // The search goes up through the parents, so `car` and `car1` may be parts below the object
    // that carries the controller.
    return go ? go->getComponentInParent<engine::VehicleController>() : nullptr;
}

void ShipThrottleLever::start() {
    // Set without notifying, so placing the lever at the start does not count as the player moving
    // it.
    if (engine::Slider* s = slider()) s->setValueWithoutNotify(kNeutral);
}

void ShipThrottleLever::update() {
    engine::Slider* s = slider();
    engine::VehicleController* v = vessel();
    if (!s || !v) return;
    const float value = s->value();
    const bool second = GameManager::Instance().cars != 0;
    if (auto band = leverTickBand(value)) v->topSpeed = second ? band->topSpeedSecond : band->topSpeed;
    // The exact comparison relies on start() and Forwad() writing `kNeutral` itself into the
    // slider.
    if (value == kNeutral) {
        if (auto* gas = engine::HoldButton::find(world(), "Gas")) gas->held = false;
        v->setSpeed(0);
    }
}

void ShipThrottleLever::apply(const LeverBand& band) {
    engine::VehicleController* v = vessel();
    if (!v) return;
    v->topSpeed = GameManager::Instance().cars != 0 ? band.topSpeedSecond : band.topSpeed;
    engine::HoldButton* gas = engine::HoldButton::find(world(), "Gas");
    engine::HoldButton* brake = engine::HoldButton::find(world(), "Brake");
    // The two buttons get opposite states, so going from ahead to astern lets go of the gas as it
    // presses the brake.
    if (gas) gas->held = !band.brake;
    if (brake) brake->held = band.brake;
    if (gas) gas->inputValue = std::floor(v->speed() / 100);
}

void ShipThrottleLever::Forwad() {
    engine::Slider* s = slider();
    if (!s) return;
    const float value = s->value();
    // With 0.35 as neutral, 0.37 is 0.02 away and drops into the stop, while 0.30 is 0.05 away and
    // stays in the reverse band. Returning here keeps that slow band from being applied.
    if (value != kNeutral && std::fabs(value - kNeutral) < kStopDetent) {
        // Settled on STOP, the per-frame rule holds the ship there as for the exact value.
        s->setValueWithoutNotify(kNeutral);
        return;
    }
    if (auto band = leverChangeBand(value)) apply(*band);
    // The lever's stops: pulled past them it springs back to the stop, in that stop's band.
    if (value <= kReverseStop) {
        // The slider is moved silently, so the band has to be applied by hand: a pull to 0.05
        // matches no change band, returns to 0.1 and gets 20 or 15 with the brake held.
        s->setValueWithoutNotify(kReverseStop);
        apply(LeverBand{20, 15, true});
    }
    if (value >= kAheadStop) {
        s->setValueWithoutNotify(kAheadStop);
        apply(LeverBand{70, 45, false});
    }
}
