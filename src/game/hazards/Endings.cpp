/*
 * Four behaviours that end a level: three lose it, and accdient wins it. The first three react to
 * a contact at once and leave the dialog or hand-over to a delayed `wait`; PlayerHealth drains a
 * bar hit by hit and asks for the dialog in the same call. They meet in GameManager, where fires
 * and PlayerHealth share `popcheck` so that one ending shuts out the other, and the losing paths
 * ask failureGuard first.
 */
#include "game/hazards/Endings.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/CarKit.h"
#include "engine/ui/Toolkit.h"
#include "game/SceneOps.h"
#include "game/hazards/FailureSteps.h"
#include "game/state/GameManager.h"

namespace {

GameManager& gm() { return GameManager::Instance(); }

}  // namespace

// --- fires -----------------------------------------------------------------------------------

void fires::bind(engine::TypeBuilder<fires>& t) {
    t.field("fir", &fires::fir);
    t.field("controls", &fires::controls);
    t.field("timer", &fires::timer);
    t.field("check", &fires::check);
    t.field("check1", &fires::check1);
    t.method("wait", &fires::wait);
}

void fires::update() {
    // A list with fewer than two effects yields null instead of an out-of-range read.
    auto effect = [this](std::size_t i) { return i < fir.size() ? fir[i].get() : nullptr; };
    if (check)
        game::setActive(effect(0), true);
    else if (check1)
        game::setActive(effect(1), true);
}

void fires::onTriggerEnter(engine::GameObject& other) {
    GameManager& g = gm();
    if (g.popcheck != 0 || !other.compareTag("fire")) return;
    engine::Log::debug("fires", "kelpo11");
    // `indicate` picks which effect update will show: 1 the first, 2 the second. With another
    // value no effect is chosen, but the steps below still run.
    if (g.indicate == 1)
        check = true;
    else if (g.indicate == 2)
        check1 = true;
    game::hideTimerHud();
    game::stopAudio(timer.get());
    game::collapseControls(controls, 4);
    for (std::size_t k = 0; k < controls.size() && k < 4; ++k) game::setButtonEnabled(controls[k].get(), false);
    // The addition is larger than the delay that follows: 7 against 5 here, 5 against 3 in
    // accdient.
    g.timer += 7;
    invoke("wait", 5.0f);
}

void fires::wait() {
    // Asked again after the delay, because the level may have been won or otherwise ended in those
    // 5 seconds.
    if (game::failureGuard()) return;
    GameManager& g = gm();
    g.popcheck = 1;
    g.gameover = true;
    game::showGameOverDialog();
}

// --- accdient --------------------------------------------------------------------------------

void accdient::bind(engine::TypeBuilder<accdient>& t) {
    t.field("camer", &accdient::camer);
    t.field("player", &accdient::player);
    t.field("map", &accdient::map);
    t.field("cambtn", &accdient::cambtn);
    t.field("controls", &accdient::controls);
    t.method("hide", &accdient::hide);
    t.method("wait", &accdient::wait);
}

void accdient::onCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject;
    if (!other || !other->compareTag("accid")) return;
    hide();
    GameManager& g = gm();
    // The win is flagged at the moment of contact, although the hand-over follows 3 seconds later.
    g.gamewin = true;
    game::setActive(camer.get(), true);
    other->setActive(false);
    game::setActive(player.get(), false);
    g.timer += 5;
    invoke("wait", 3.0f);
}

void accdient::hide() {
    game::setActive(map.get(), false);
    game::collapseControls(controls, 4);
    game::setActive(cambtn.get(), false);
    game::hideTimerHud();
}

void accdient::wait() { game::completionHandOver(); }

// --- attack ----------------------------------------------------------------------------------

void attack::bind(engine::TypeBuilder<attack>& t) {
    t.field("Target", &attack::Target);
    t.field("speed", &attack::speed);
    t.field("check", &attack::check);
    t.method("wait", &attack::wait);
}

void attack::fixedUpdate() {
    if (check) return;
    engine::Transform& t = transform();
    // Moves first and turns afterwards, so each step follows the heading of the step before. At
    // speed 10 and a 0.02 second step it advances 0.2. Without a target it keeps going straight.
    t.setPosition(t.position() + t.forward() * (speed * world().time().fixedDeltaTime));
    if (engine::GameObject* target = Target.get()) t.lookAt(target->transform().position());
}

void attack::onCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject;
    if (!other || !other->compareTag("myCar")) return;
    game::setKinematic(other, true);
    // Ends the chase in fixedUpdate, so the attacker stays in place while the clip plays and the
    // dialog is pending.
    check = true;
    game::playClip(gameObjectPtr(), "Attack");
    speed = 0;
    invoke("wait", 1.0f);
}

void attack::wait() {
    if (game::failureGuard()) return;
    GameManager& g = gm();
    g.falling = true;
    g.gameover = true;
    game::setButtonEnabled(game::findObject("PauseBtn"), false);
    game::showGameOverDialog();
}

// --- PlayerHealth ----------------------------------------------------------------------------

void PlayerHealth::bind(engine::TypeBuilder<PlayerHealth>& t) {
    t.field("bar", &PlayerHealth::bar);
    t.field("aicar", &PlayerHealth::aicar);
    t.field("carspeed", &PlayerHealth::carspeed);
}

// Exactly 30 is still slow: on level 7 a hit at 30 takes 0.1 and one at 31 takes 0.2. From level 8
// on hits are milder: a bar at 1 lasts eight fast hits of 0.125, or fifteen slow ones.
float PlayerHealth::hitDelta(int level, float aiSpeed) {
    const bool fast = aiSpeed > 30;
    if (level <= 7) return fast ? -0.2f : -0.1f;
    return fast ? -0.125f : -0.0675f;
}

// Without a car or its controller the speed is 0, which hitDelta treats as a slow hit.
float PlayerHealth::aiSpeed() const {
    engine::GameObject* car = aicar.get();
    if (!car) return 0;
    if (auto* c = car->getComponent<engine::CarController>()) return c->currentSpeed();
    return 0;
}

void PlayerHealth::update() {
    engine::GameObject* car = aicar.get();
    if (!car) return;
    carspeed = aiSpeed();
    // A car still waiting at its start would never set off if a standing car lost its driver,
    // so the driver is switched by the speed only once the car has been under way.
    if (carspeed > 0) underway_ = true;
    if (underway_) game::setBehaviourEnabled(car, "CarAIDriver", carspeed > 0);
}

void PlayerHealth::onTriggerEnter(engine::GameObject& other) {
    GameManager& g = gm();
    if (other.compareTag("myCar")) {
        carspeed = aiSpeed();
        g.barfilling += hitDelta(g.i_CurrentLevel, carspeed);
        // The fill is used directly as the clip width, so 1 shows the whole bar and 0.5 half of
        // it.
        if (auto* s = game::clippedSpriteOf(bar.get())) s->setClipRect({0, 0, g.barfilling, 1});
    }
    // This test stands outside the tag check, so an empty bar that the guard held back can still
    // end the level on a later trigger of another kind. Setting `popcheck` keeps it from happening
    // twice.
    if (g.barfilling <= 0 && g.popcheck == 0 && !game::failureGuard()) {
        g.popcheck = 1;
        g.gameover = true;
        game::setButtonEnabled(game::findObject("PauseBtn"), false);
        game::showGameOverDialog();
    }
}
