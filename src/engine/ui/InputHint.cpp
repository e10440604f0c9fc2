/*
 * Each update picks the text for the input source used last and writes it to the text components
 * on the same object.
 */
#include "engine/ui/InputHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toolkit.h"

namespace engine {

void InputHint::bind(TypeBuilder<InputHint>& t) {
    t.field("touch", &InputHint::touch).field("keyboard", &InputHint::keyboard).field("gamepad", &InputHint::gamepad);
}

// Returns a reference to a member, so use it before the variants change.
const std::string& InputHint::textFor(int source) const {
    if (source == static_cast<int>(InputSource::Keyboard) && !keyboard.empty()) return keyboard;
    if (source == static_cast<int>(InputSource::Gamepad) && !gamepad.empty()) return gamepad;
    return touch;
}

void InputHint::update() {
    // Without an Input service the touch text is used.
    auto* in = world().get<Input>();
    const std::string& want = textFor(static_cast<int>(in ? in->lastSource() : InputSource::Touch));
    // An empty choice leaves the text already on the object.
    if (want.empty()) return;
    if (auto* mesh = getComponent<TextMesh>(); mesh && mesh->text != want) mesh->setText(want);
    if (auto* text = getComponent<Text>(); text && text->text() != want) text->setText(want);
}

}  // namespace engine
