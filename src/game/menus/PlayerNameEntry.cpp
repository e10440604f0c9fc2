/*
 * Takes the player's name and moves on to gameplay. Play either stores the typed text and loads
 * scene 2, or colours the prompt red and schedules wait to turn it black again.
 */
#include "game/menus/PlayerNameEntry.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"

namespace ops = game;

namespace {
// A missing object or one without a Text is skipped, so callers need no checks.
void setPromptColor(engine::GameObject* go, const engine::Color& c) {
    if (!go) return;
    if (auto* t = go->getComponent<engine::Text>()) t->color = c;
}
}  // namespace

void PlayerNameEntry::start() { but = ops::findObject("ok"); }

void PlayerNameEntry::Play() {
    engine::InputField* field = name.get();
    std::string typed = field ? field->text() : std::string();
    // A missing input field is treated like an empty one. Other text is stored exactly as typed,
    // without trimming.
    if (typed.empty()) {
        setPromptColor(text1.get(), {1, 0, 0, 1});
        invoke("wait", 5);
        return;
    }
    // The name is saved and the flag set before the load, so the gameplay scene can rely on both.
    Prefs::SetString("USER_NAME", typed);
    ops::setActive(okbutton.get(), false);
    GameManager::Instance().playername = true;
    world().loadScene(2);
}

void PlayerNameEntry::menu() { world().loadScene(0); }

void PlayerNameEntry::wait() { setPromptColor(text1.get(), {0, 0, 0, 1}); }

void PlayerNameEntry::bind(engine::TypeBuilder<PlayerNameEntry>& t) {
    t.field("name", &PlayerNameEntry::name)
        .field("okbutton", &PlayerNameEntry::okbutton)
        .field("text1", &PlayerNameEntry::text1)
        .field("but", &PlayerNameEntry::but);
    t.method("Play", &PlayerNameEntry::Play)
        .method("menu", &PlayerNameEntry::menu)
        .method("wait", &PlayerNameEntry::wait);
}
