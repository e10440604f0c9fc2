#pragma once
// The player-name screen: a name typed into the field is stored and the gameplay scene starts;
// an empty one turns the prompt red for a few seconds.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class PlayerNameEntry : public engine::Behaviour {
public:
    ENGINE_TYPE(PlayerNameEntry, engine::Behaviour, "textfield",
                "stores the typed player name and starts gameplay; an empty name turns the prompt red")

    engine::Ref<engine::InputField> name;
    engine::Ref<engine::GameObject> okbutton;
    engine::Ref<engine::GameObject> text1;  // the prompt
    engine::Ref<engine::GameObject> but;    // the object named "ok", found at start

    void start() override;
    void Play();
    void menu();
    void wait();

    static void bind(engine::TypeBuilder<PlayerNameEntry>& t);
};
