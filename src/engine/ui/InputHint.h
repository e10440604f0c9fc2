#pragma once
// A hint that names the controls the player is using: the text on its object (a UI text or a
// text mesh) follows Input::lastSource(): the touch buttons, the keys, or the pad's buttons.
// An empty variant keeps the touch text.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class InputHint : public Behaviour {
public:
    ENGINE_TYPE(InputHint, Behaviour, "InputHint",
                "a label that names the touch button, key or pad button of the input last used")
    static void bind(TypeBuilder<InputHint>& t);

    std::string touch, keyboard, gamepad;

    // The text for a source.
    const std::string& textFor(int source) const;
    void start() override { update(); }
    void update() override;
};

}  // namespace engine
