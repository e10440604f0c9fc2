/*
 * Rewires a level once, in start(), from the references its scene filled in. Components and
 * objects are switched first, then the hint text, the dive, the level controller, the minimap and
 * the cameras are given this level's objects. A reference or list left empty mostly means that the
 * receiver keeps what it already had.
 */
#include "game/craft/levelcraft.h"

#include "engine/core/World.h"
#include "engine/kits/Minimap.h"
#include "engine/kits/VehicleController.h"
#include "game/SceneOps.h"
#include "game/craft/DiveOffBoat.h"
#include "game/level/GameController.h"

void levelcraft::bind(engine::TypeBuilder<levelcraft>& t) {
    t.field("craft", &levelcraft::craft).field("crew", &levelcraft::crew).field("hide", &levelcraft::hide);
    t.field("show", &levelcraft::show).field("kid", &levelcraft::kid);
    t.field("diveControls", &levelcraft::diveControls).field("levelControls", &levelcraft::levelControls);
    t.field("cameras", &levelcraft::cameras).field("hint", &levelcraft::hint).field("enable", &levelcraft::enable);
    t.field("disable", &levelcraft::disable);
}

void levelcraft::start() {
    for (auto& c : enable)
        if (engine::Behaviour* b = c.get()) b->setEnabled(true);
    // Runs after the enable loop, so a component in both lists ends up disabled; with hide and
    // show below, an object in both ends up shown.
    for (auto& c : disable)
        if (engine::Behaviour* b = c.get()) b->setEnabled(false);
    for (auto& h : hide) game::setActive(h.get(), false);
    for (auto& s : show) game::setActive(s.get(), true);
    if (!hint.empty()) game::setText(game::textMeshOf(game::findObject("first")), hint);
    if (auto* dive = world().findObjectOfType<DiveOffBoat>(true)) {
        if (crew) dive->diver = crew;
        if (kid) dive->kid = kid;
        if (!diveControls.empty()) dive->controls = diveControls;
    }
    if (GameController* gc = GameController::instance.get()) {
        if (craft) gc->position = craft;
        if (!levelControls.empty()) gc->controls = levelControls;
    }
    // The minimap follows this craft too.
    if (craft)
        for (engine::MapSystem* m : world().findObjectsOfType<engine::MapSystem>(true)) m->setTarget(craft.get());
    for (auto& c : cameras)
        if (engine::GameObject* go = c.get())
            if (auto* follow = go->getComponent<engine::FollowCamera>()) {
                follow->setTarget(craft.get());
                // Must follow setTarget(), so that the snap uses the new craft and not the old
                // target.
                follow->snap();
            }
}
