/*
 * Keeps one held flag, set by the pointer, the mirror keys or game code, and eases inputValue
 * after it in each update. Pointer and key presses also run the bindings. The pressed look is
 * driven separately, by comparing held with shownPressed_, so a flag written by game code changes
 * the colour as well.
 */
#include "engine/kits/HoldButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

void HoldButton::bind(TypeBuilder<HoldButton>& t) {
    t.field("held", &HoldButton::held);
    t.field("inputValue", &HoldButton::inputValue);
    t.field("sensitivity", &HoldButton::sensitivity);
    t.field("gravity", &HoldButton::gravity);
    t.field("keys", &HoldButton::keys);
    t.field("pressedBrightness", &HoldButton::pressedBrightness);
    t.field("onPress", &HoldButton::onPress);
    t.field("onRelease", &HoldButton::onRelease);
    t.method("Press", &HoldButton::press);
    t.method("Release", &HoldButton::release);
}

void HoldButton::onPointerDown(const PointerEvent&) {
    held = true;
    invokeBindings(onPress);
}

void HoldButton::onPointerUp(const PointerEvent&) {
    held = false;
    invokeBindings(onRelease);
}

void HoldButton::update() {
    // The keyboard mirror acts on edges only, so a held flag written by game code stays put.
    if (Input* in = world().get<Input>()) {
        const auto& ks = keys;
        if (!ks.empty()) {
            bool anyDown = false, anyUp = false, anyHeld = false;
            for (const std::string& k : ks) {
                anyDown |= in->getKeyDown(k);
                anyUp |= in->getKeyUp(k);
                anyHeld |= in->getKey(k);
            }
            // A press wins over a release in the same frame. With two mirror keys down, letting go
            // of one changes nothing, because anyHeld is still true.
            if (anyDown) {
                held = true;
                invokeBindings(onPress);
            } else if (anyUp && !anyHeld) {
                held = false;
                invokeBindings(onRelease);
            }
        }
    }
    if (held != shownPressed_) showPressed(held);
    float dt = world().time().deltaTime;
    // At the default rate of 5 per second a full rise or fall takes 0.2 s.
    inputValue =
        held ? Mathf::moveTowards(inputValue, 1, sensitivity * dt) : Mathf::moveTowards(inputValue, 0, gravity * dt);
    inputValue = Mathf::clamp01(inputValue);
}

void HoldButton::onDisable() {
    held = false;
    // The rest colour is put back here rather than left to the comparison in update.
    if (shownPressed_) showPressed(false);
}

void HoldButton::showPressed(bool pressed) {
    // Recorded before the early returns, so an object with no colour to change is not tried again
    // in every frame.
    shownPressed_ = pressed;
    if (pressedBrightness == 1) return;
    if (!face_.valid() && !face_.bind(gameObject())) return;
    if (pressed) {
        // The rest colour is read at each press, so a colour change made while released is kept.
        // The clamp means a channel at 0.9 with a factor of 1.5 stops at 1; alpha is untouched.
        restColor_ = face_.get();
        Color c = restColor_;
        c.r = Mathf::clamp01(c.r * pressedBrightness);
        c.g = Mathf::clamp01(c.g * pressedBrightness);
        c.b = Mathf::clamp01(c.b * pressedBrightness);
        face_.set(c);
    } else {
        face_.set(restColor_);
    }
}

HoldButton* HoldButton::find(World& w, std::string_view n) {
    GameObject* go = w.find(n);
    return go ? go->getComponent<HoldButton>() : nullptr;
}

}  // namespace engine
