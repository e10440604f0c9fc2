/*
 * Four independent components that end a level, three by losing and one by winning. They share a
 * pattern: a contact handler freezes or hides what it must and sets flags, then a delayed wait()
 * asks for the final dialog; VanHitDamage instead asks for it straight from its trigger. The
 * GameManager singleton carries the outcome between them, and failureGuard() is asked before each
 * loss, so a level won, paused or timed out in the meantime isn't turned into a failure.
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

// --- FireHazard ----------------------------------------------------------------------------------

void FireHazard::bind(engine::TypeBuilder<FireHazard>& t) {
    t.field("fir", &FireHazard::fir);
    t.field("controls", &FireHazard::controls);
    t.field("timer", &FireHazard::timer);
    t.field("check", &FireHazard::check);
    t.field("check1", &FireHazard::check1);
    t.method("wait", &FireHazard::wait);
}

void FireHazard::update() {
    auto effect = [this](std::size_t i) { return i < fir.size() ? fir[i].get() : nullptr; };
    // The trigger only sets a flag and the effect is switched on here, on each update. If both
    // flags are set, only the first effect is handled.
    if (check)
        game::setActive(effect(0), true);
    else if (check1)
        game::setActive(effect(1), true);
}

void FireHazard::onTriggerEnter(engine::GameObject& other) {
    GameManager& g = gm();
    if (g.popcheck != 0 || !other.compareTag("fire")) return;
    engine::Log::debug("fires", "kelpo11");
    // With any other value of indicate no effect is lit, but the ending below still runs.
    if (g.indicate == 1)
        check = true;
    else if (g.indicate == 2)
        check1 = true;
    game::hideTimerHud();
    game::stopAudio(timer.get());
    game::collapseControls(controls, 4);
    // Collapsing only sets the scale to zero, so the buttons are disabled as well; the size test
    // allows for lists shorter than four.
    for (std::size_t k = 0; k < controls.size() && k < 4; ++k) game::setButtonEnabled(controls[k].get(), false);
    g.timer += 7;
    invoke("wait", 5.0f);
}

void FireHazard::wait() {
    // Asked now and not at the trigger, since the level may have been won, paused or timed out
    // during the 5 s.
    if (game::failureGuard()) return;
    GameManager& g = gm();
    g.popcheck = 1;
    g.gameover = true;
    game::showGameOverDialog();
}

// --- WinningCrash --------------------------------------------------------------------------------

void WinningCrash::bind(engine::TypeBuilder<WinningCrash>& t) {
    t.field("camer", &WinningCrash::camer);
    t.field("player", &WinningCrash::player);
    t.field("map", &WinningCrash::map);
    t.field("cambtn", &WinningCrash::cambtn);
    t.field("controls", &WinningCrash::controls);
    t.method("hide", &WinningCrash::hide);
    t.method("wait", &WinningCrash::wait);
}

void WinningCrash::onCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject;
    if (!other || !other->compareTag("accid")) return;
    hide();
    GameManager& g = gm();
    // Set at once and not in wait(), so failureGuard() already holds off failures during the 3 s
    // before the hand-over.
    g.gamewin = true;
    game::setActive(camer.get(), true);
    other->setActive(false);
    game::setActive(player.get(), false);
    g.timer += 5;
    invoke("wait", 3.0f);
}

void WinningCrash::hide() {
    game::setActive(map.get(), false);
    game::collapseControls(controls, 4);
    game::setActive(cambtn.get(), false);
    game::hideTimerHud();
}

void WinningCrash::wait() { game::completionHandOver(); }

// --- SharkAttack ---------------------------------------------------------------------------------

void SharkAttack::bind(engine::TypeBuilder<SharkAttack>& t) {
    t.field("Target", &SharkAttack::Target);
    t.field("speed", &SharkAttack::speed);
    t.field("check", &SharkAttack::check);
    t.method("wait", &SharkAttack::wait);
}

void SharkAttack::fixedUpdate() {
    if (check) return;
    engine::Transform& t = transform();
    // Moves along the heading set by the previous step, then turns to the target's present
    // position. At speed 3 and a step of 0.02 s that is 0.06 units.
    t.setPosition(t.position() + t.forward() * (speed * world().time().fixedDeltaTime));
    if (engine::GameObject* target = Target.get()) t.lookAt(target->transform().position());
}

void SharkAttack::onCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject;
    if (!other || !other->compareTag("myCar")) return;
    game::setKinematic(other, true);
    // Ends the chase in fixedUpdate(), so the attacker neither moves nor turns during the second
    // before wait().
    check = true;
    game::playClip(gameObjectPtr(), "Attack");
    speed = 0;
    invoke("wait", 1.0f);
}

void SharkAttack::wait() {
    if (game::failureGuard()) return;
    GameManager& g = gm();
    g.falling = true;
    g.gameover = true;
    game::setButtonEnabled(game::findObject("PauseBtn"), false);
    game::showGameOverDialog();
}

// --- VanHitDamage --------------------------------------------------------------------------------

void VanHitDamage::bind(engine::TypeBuilder<VanHitDamage>& t) {
    t.field("bar", &VanHitDamage::bar);
    t.field("aicar", &VanHitDamage::aicar);
    t.field("carspeed", &VanHitDamage::carspeed);
}

// Returns a negative amount to be added to the health. Only speeds above 30 count as fast, so at
// level 7 a hit at 31 takes 1.0 to 0.8, while one at exactly 30 takes it to 0.9.
float VanHitDamage::hitDelta(int level, float aiSpeed) {
    const bool fast = aiSpeed > 30;
    if (level <= 7) return fast ? -0.2f : -0.1f;
    return fast ? -0.125f : -0.0675f;
}

float VanHitDamage::aiSpeed() const {
    engine::GameObject* car = aicar.get();
    if (!car) return 0;
    if (auto* c = car->getComponent<engine::CarController>()) return c->currentSpeed();
    return 0;
}

void VanHitDamage::update() {
    engine::GameObject* car = aicar.get();
    if (!car) return;
    carspeed = aiSpeed();
    // A car still waiting at its start would never set off if a standing car lost its driver,
    // so the driver is switched by the speed only once the car has been under way.
    if (carspeed > 0) underway_ = true;
    // Before the car has first moved, its driver is left as the scene set it.
    if (underway_) game::setBehaviourEnabled(car, "CarAIDriver", carspeed > 0);
}

void VanHitDamage::onTriggerEnter(engine::GameObject& other) {
    GameManager& g = gm();
    if (other.compareTag("myCar")) {
        // Read afresh, so the damage depends on the speed at the hit and not at the last update().
        // Without a car or controller it is 0, which counts as a slow hit.
        carspeed = aiSpeed();
        g.barfilling += hitDelta(g.i_CurrentLevel, carspeed);
        if (auto* s = game::clippedSpriteOf(bar.get())) s->setClipRect({0, 0, g.barfilling, 1});
    }
    // Health can drop below 0 on the last hit, hence <= and not ==. The popcheck test keeps later
    // contacts from asking for the dialog again.
    if (g.barfilling <= 0 && g.popcheck == 0 && !game::failureGuard()) {
        g.popcheck = 1;
        g.gameover = true;
        game::setButtonEnabled(game::findObject("PauseBtn"), false);
        game::showGameOverDialog();
    }
}
