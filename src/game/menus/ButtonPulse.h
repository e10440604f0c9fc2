#pragma once
// A button that breathes: an endless ping-pong scale tween, started the first time the effect is
// enabled (menus switch it on for the buttons that can be used).
#include "engine/core/Component.h"

class ButtonPulse : public engine::Behaviour {
public:
    ENGINE_TYPE(ButtonPulse, engine::Behaviour, "ScaleBtnEffect",
                "makes a button breathe with an endless ping-pong scale tween once it is enabled")
    void start() override;
};

namespace game {
// Enables the pulse of a button object, if it has one.
void enablePulse(engine::GameObject* go);
}  // namespace game
