/*
 * Watches the craft's distance to this object and, once it is within the level's radius, freezes
 * the craft, sets the win flag and starts a chain in which each step launches the next: fadeOut,
 * the switch to ship controls, fadeIn, then `wait`, which hands over to level completion.
 */
#include "game/missions/ReachTargetGoal.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/SceneOps.h"
#include "game/hazards/FailureSteps.h"
#include "game/level/Fade.h"
#include "game/state/GameManager.h"

namespace {

GameManager& gm() { return GameManager::Instance(); }

}  // namespace

void ReachTargetGoal::bind(engine::TypeBuilder<ReachTargetGoal>& t) {
    t.field("player", &ReachTargetGoal::player);
    t.field("ship", &ReachTargetGoal::ship);
    t.field("fadeImg", &ReachTargetGoal::fadeImg);
    t.field("tranparancy", &ReachTargetGoal::tranparancy);
    t.field("tranparancy1", &ReachTargetGoal::tranparancy1);
    t.field("check", &ReachTargetGoal::check);
    t.field("zDist", &ReachTargetGoal::zDist);
    t.field("fadeOutSteps", &ReachTargetGoal::fadeOutSteps);
    t.field("fadeInSteps", &ReachTargetGoal::fadeInSteps);
    t.method("wait", &ReachTargetGoal::wait);
    // The fades return a Sequence, so the bound versions pass it to startSequence instead of
    // dropping it.
    t.method("fadeOut", [](ReachTargetGoal& e, const engine::MethodArg&) { e.startSequence(e.fadeOut()); });
    t.method("fadeIn", [](ReachTargetGoal& e, const engine::MethodArg&) { e.startSequence(e.fadeIn()); });
}

// A radius of 0 makes update return early, so a level needs a case here before its target can
// fire.
float ReachTargetGoal::radiusFor(int level) {
    switch (level) {
        case 1: return 30;
        case 6: return 45;
        case 9: return 55;
        default: return 0;
    }
}

void ReachTargetGoal::start() { check = false; }

void ReachTargetGoal::update() {
    engine::GameObject* craft = player.get();
    if (!craft) return;
    zDist = engine::Vector3::distance(craft->transform().position(), transform().position());
    const float radius = radiusFor(gm().i_CurrentLevel);
    // The edge counts as reached: in level 6 a distance of exactly 45 fires.
    if (check || radius <= 0 || zDist > radius) return;
    // Latched before anything else, or each later frame within the radius would credit five more
    // seconds and start another fade.
    check = true;
    game::setKinematic(craft, true);
    if (!ship.empty()) game::setKinematic(ship[0].get(), true);
    GameManager& g = gm();
    g.gamewin = true;
    g.AddBonusSeconds(5);
    startSequence(fadeOut());
}

engine::Sequence ReachTargetGoal::fadeOut() {
    // This fade leaves the sound playing (the listener pause off at every step).
    return fade_.toBlack(false, [this] {
        // Ship controls belong to the level's control modes; a scene without them just fades back.
        engine::GameObject* gamePlay = game::findObject("GamePlay");
        if (engine::Component* hide = gamePlay ? gamePlay->getComponent("controlshide") : nullptr)
            hide->call("shipcontrols");
        else
            engine::Log::debug("echeckingdistanc", "no controlshide on GamePlay: ship controls skipped");
        // Started from the fade's callback, with or without ship controls, so the screen comes
        // back either way.
        startSequence(fadeIn());
    });
}

engine::Sequence ReachTargetGoal::fadeIn() {
    return fade_.fromBlack("echeckingdistanc", "bbb", [this] { invoke("wait", 0.5f); });
}

void ReachTargetGoal::wait() { game::completionHandOver(); }
