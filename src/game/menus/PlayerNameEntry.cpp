#include "game/menus/textfield.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"

namespace ops = game;

namespace {
void setPromptColor(engine::GameObject* go, const engine::Color& c) {
    if (!go) return;
    if (auto* t = go->getComponent<engine::Text>()) t->color = c;
}
}  // namespace

void textfield::start() { but = ops::findObject("ok"); }

void textfield::Play() {
    engine::InputField* field = name.get();
    std::string typed = field ? field->text() : std::string();
    if (typed.empty()) {
        setPromptColor(text1.get(), {1, 0, 0, 1});
        invoke("wait", 5);
        return;
    }
    Prefs::SetString("USER_NAME", typed);
    ops::setActive(okbutton.get(), false);
    GameManager::Instance().playername = true;
    world().loadScene(2);
}

void textfield::menu() { world().loadScene(0); }

void textfield::wait() { setPromptColor(text1.get(), {0, 0, 0, 1}); }

void textfield::bind(engine::TypeBuilder<textfield>& t) {
    t.field("name", &textfield::name)
        .field("okbutton", &textfield::okbutton)
        .field("text1", &textfield::text1)
        .field("but", &textfield::but);
    t.method("Play", &textfield::Play).method("menu", &textfield::menu).method("wait", &textfield::wait);
}
