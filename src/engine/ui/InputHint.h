#pragma once
// A hint that names the controls the player is using: the text on its object (a UI text or a
// text mesh) follows Input::lastSource(): the touch buttons, the keys, or the pad's buttons.
// `text` serves every device, naming controls as actions in braces ("Hold {gas} to speed up",
// see ActionMap); a device's own variant, where the sentence differs, wins over it. An empty
// device variant falls back to `text`, then to the touch text.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class InputHint : public Behaviour {
public:
    ENGINE_TYPE(InputHint, Behaviour, "InputHint",
                "a label that names the touch button, key or pad button of the input last used")
    static void bind(TypeBuilder<InputHint>& t);

    std::string text, touch, keyboard, gamepad;

    // The text for a source, with its controls named for that source.
    std::string textFor(int source) const;
    void start() override { update(); }
    void update() override;
};

}  // namespace engine
