#include "game/craft/levelcraft.h"

#include "engine/core/World.h"
#include "engine/kits/Minimap.h"
#include "engine/kits/VehicleController.h"
#include "engine/ui/InputHint.h"
#include "game/SceneOps.h"
#include "game/craft/DiveOffBoat.h"
#include "game/hazards/enemyhealth.h"
#include "game/level/GameController.h"

void levelcraft::bind(engine::TypeBuilder<levelcraft>& t) {
    t.field("craft", &levelcraft::craft).field("crew", &levelcraft::crew).field("hide", &levelcraft::hide);
    t.field("show", &levelcraft::show).field("kid", &levelcraft::kid);
    t.field("diveControls", &levelcraft::diveControls).field("levelControls", &levelcraft::levelControls);
    t.field("cameras", &levelcraft::cameras).field("hint", &levelcraft::hint).field("tutorial", &levelcraft::tutorial);
    t.field("winpoint", &levelcraft::winpoint);
    t.field("enable", &levelcraft::enable).field("disable", &levelcraft::disable);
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

// The tutorial speaks of this craft: its title, then each line's text for every input device.
void retellTutorial(engine::World& world, const std::vector<std::string>& lines) {
    engine::GameObject* panel = world.findIncludingInactive("TutorialPanel");  // shown after the dive
    if (!panel || lines.empty()) return;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        engine::Transform* t = panel->transform().find(k == 0 ? std::string("Title") : "Line" + std::to_string(k));
        if (!t) continue;
        std::vector<std::string> texts = splitBars(lines[k]);
        if (auto* hint = t->gameObject().getComponent<engine::InputHint>()) {
            hint->touch = texts[0];
            hint->keyboard = texts.size() > 1 ? texts[1] : texts[0];
            hint->gamepad = texts.size() > 2 ? texts[2] : hint->keyboard;
        }
        game::setText(game::textMeshOf(&t->gameObject()), texts[0]);
    }
}

}  // namespace

void levelcraft::start() {
    for (auto& c : enable)
        if (engine::Behaviour* b = c.get()) b->setEnabled(true);
    for (auto& c : disable)
        if (engine::Behaviour* b = c.get()) b->setEnabled(false);
    for (auto& h : hide) game::setActive(h.get(), false);
    for (auto& s : show) game::setActive(s.get(), true);
    if (!hint.empty()) game::setText(game::textMeshOf(game::findObject("first")), hint);
    retellTutorial(world(), tutorial);
    if (auto* dive = world().findObjectOfType<DiveOffBoat>(true)) {
        if (crew) dive->diver = crew;
        if (kid) dive->kid = kid;
        if (!diveControls.empty()) dive->controls = diveControls;
    }
    if (GameController* gc = GameController::instance.get()) {
        if (craft) gc->position = craft;
        if (!levelControls.empty()) gc->controls = levelControls;
    }
    if (winpoint)
        if (engine::GameObject* c = craft.get())
            if (auto* ram = c->getComponent<enemyhealth>()) ram->winpoint = winpoint;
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
