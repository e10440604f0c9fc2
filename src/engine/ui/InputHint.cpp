/*
 * On each update the label asks the world's Input which device was used last, lets textFor() pick
 * and expand the wording, and writes it to the TextMesh and Text beside it. With no Input it
 * assumes touch.
 */
#include "engine/ui/InputHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Actions.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toolkit.h"

namespace engine {

void InputHint::bind(TypeBuilder<InputHint>& t) {
    t.field("text", &InputHint::text)
        .field("touch", &InputHint::touch)
        .field("keyboard", &InputHint::keyboard)
        .field("gamepad", &InputHint::gamepad);
}

std::string InputHint::textFor(int source) const {
    // The touch variant stays the pick only for a touch source that has one; a keyboard source
    // without its own variant takes `text`, or touch when that is empty too.
    const std::string* pick = &touch;
    if (source == static_cast<int>(InputSource::Keyboard) && !keyboard.empty())
        pick = &keyboard;
    else if (source == static_cast<int>(InputSource::Gamepad) && !gamepad.empty())
        pick = &gamepad;
    else if (source != static_cast<int>(InputSource::Touch) || touch.empty())
        pick = text.empty() ? &touch : &text;
    return ActionMap::instance().expand(*pick, static_cast<InputSource>(source));
}

void InputHint::update() {
    auto* in = world().get<Input>();
    const std::string want = textFor(static_cast<int>(in ? in->lastSource() : InputSource::Touch));
    if (want.empty()) return;
    if (auto* mesh = getComponent<TextMesh>(); mesh && mesh->text != want) mesh->setText(want);
    if (auto* ui = getComponent<Text>(); ui && ui->text() != want) ui->setText(want);
}

}  // namespace engine
