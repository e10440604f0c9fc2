#include "game/craft/LevelCraftSetup.h"

#include "engine/core/World.h"
#include "engine/input/Actions.h"
#include "engine/kits/Minimap.h"
#include "engine/kits/VehicleController.h"
#include "engine/ui/InputHint.h"
#include "game/SceneOps.h"
#include "game/craft/DiveOffBoat.h"
#include "game/hazards/RammedEnemyHealth.h"
#include "game/level/GameController.h"

void LevelCraftSetup::bind(engine::TypeBuilder<LevelCraftSetup>& t) {
    t.field("craft", &LevelCraftSetup::craft)
        .field("crew", &LevelCraftSetup::crew)
        .field("hide", &LevelCraftSetup::hide);
    t.field("show", &LevelCraftSetup::show).field("kid", &LevelCraftSetup::kid);
    t.field("diveControls", &LevelCraftSetup::diveControls).field("levelControls", &LevelCraftSetup::levelControls);
    t.field("cameras", &LevelCraftSetup::cameras)
        .field("hint", &LevelCraftSetup::hint)
        .field("tutorial", &LevelCraftSetup::tutorial);
    t.field("winpoint", &LevelCraftSetup::winpoint);
    t.field("enable", &LevelCraftSetup::enable).field("disable", &LevelCraftSetup::disable);
}

namespace {

std::vector<std::string> splitBars(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == '|')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// One text for every device (its controls as "{gas}"), or "touch|keyboard|gamepad" where the
// sentence itself differs. The object's input hint keeps naming them as the device changes.
void retellHint(engine::GameObject* go, const std::vector<std::string>& texts) {
    if (!go || texts.empty()) return;
    if (auto* hint = go->getComponent<engine::InputHint>()) {
        hint->text = texts[0];
        hint->touch = texts.size() > 1 ? texts[0] : std::string();
        hint->keyboard = texts.size() > 1 ? texts[1] : std::string();
        hint->gamepad = texts.size() > 2 ? texts[2] : hint->keyboard;
    }
    game::setText(game::textMeshOf(go), engine::expandActions(texts[0]));
}

// The tutorial speaks of this craft: its title, then each line's text for every input device.
void retellTutorial(engine::World& world, const std::vector<std::string>& lines) {
    engine::GameObject* panel = world.findIncludingInactive("TutorialPanel");  // shown after the dive
    if (!panel || lines.empty()) return;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        engine::Transform* t = panel->transform().find(k == 0 ? std::string("Title") : "Line" + std::to_string(k));
        if (!t) continue;
        std::vector<std::string> texts = splitBars(lines[k]);
        retellHint(&t->gameObject(), texts);
    }
}

}  // namespace

void LevelCraftSetup::start() {
    for (auto& c : enable)
        if (engine::Behaviour* b = c.get()) b->setEnabled(true);
    for (auto& c : disable)
        if (engine::Behaviour* b = c.get()) b->setEnabled(false);
    for (auto& h : hide) game::setActive(h.get(), false);
    for (auto& s : show) game::setActive(s.get(), true);
    if (!hint.empty()) retellHint(game::findObject("first"), splitBars(hint));
    retellTutorial(world(), tutorial);
    if (auto* dive = world().findObjectOfType<DiveOffBoat>(true)) {
        if (crew) dive->diver = crew;
        if (kid) dive->kid = kid;
        if (!diveControls.empty()) {
            dive->controls = diveControls;
            // The dive may have hidden the opening's buttons before this swap: hide this craft's
            // until the rider lands on it, as the dive's end shows them.
            if (!dive->hasDived && dive->isActiveAndEnabled()) dive->setDrivingHudShown(false);
        }
    }
    if (GameController* gc = GameController::instance.get()) {
        if (craft) gc->position = craft;
        if (!levelControls.empty()) gc->controls = levelControls;
    }
    if (winpoint)
        if (engine::GameObject* c = craft.get())
            if (auto* ram = c->getComponent<RammedEnemyHealth>()) ram->winpoint = winpoint;
    // The minimap follows this craft too.
    if (craft)
        for (engine::MapSystem* m : world().findObjectsOfType<engine::MapSystem>(true)) m->setTarget(craft.get());
    for (auto& c : cameras)
        if (engine::GameObject* go = c.get())
            if (auto* follow = go->getComponent<engine::FollowCamera>()) {
                follow->setTarget(craft.get());
                follow->snap();
            }
}
