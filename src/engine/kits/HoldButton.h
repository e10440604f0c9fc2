#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/ColorAccess.h"
#include "engine/ui/Binding.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// An on-screen button that is held rather than clicked (gas, brake, steering). `held` follows
// the pointer (and the keyboard mirror); game code may also write it to drive a vehicle
// without a touch. `inputValue` follows `held` smoothly between 0 and 1.
class HoldButton : public Behaviour, public PointerTarget {
public:
    ENGINE_TYPE(HoldButton, Behaviour, "HoldButton", "an on-screen button that reports being held (gas, brake, steer)")
    static void bind(TypeBuilder<HoldButton>& t);

    bool held = false;
    float inputValue = 0;
    float sensitivity = 5;  // rise of inputValue per second while held
    float gravity = 5;      // fall per second once released
    // Keys that press the button too (the keyboard mirror of an on-screen control), set in the
    // scene data; empty: no mirror.
    std::vector<std::string> keys;
    // While held, the colour the object shows (its renderer or graphic) is brightened by this
    // factor, so a held control looks pressed; 1 leaves it alone.
    float pressedBrightness = 1;
    // Called when the player presses and lets go (a touch, the mouse or a mirror key); a held
    // flag written by game code calls neither.
    std::vector<UiBinding> onPress, onRelease;

    void press() { held = true; }
    void release() { held = false; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void update() override;
    void onDisable() override;

    // The hold button on the active object of that name, if any.
    static HoldButton* find(World& w, std::string_view name);

private:
    void showPressed(bool pressed);
    ColorAccess face_;
    Color restColor_;
    bool shownPressed_ = false;
};

}  // namespace engine
