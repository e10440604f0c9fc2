/*
 * Turns contacts of the craft into lost lives or a game over. State is shared through the
 * GameManager singleton: popcheck at 0 means no failure has been settled yet, collision marks a
 * hit still being paid for, and lives holds the count. Fatal contacts ask for the dialog at once
 * or through wait(), while ordinary knocks go through livesHit() and reach wait() by way of
 * update() when lives gets to 0.
 */
#include "game/hazards/CrashDamage.h"

#include "engine/core/Log.h"
#include "engine/kits/VehicleController.h"
#include "game/SceneOps.h"
#include "game/hazards/FailureSteps.h"
#include "game/state/GameManager.h"

namespace {

constexpr const char* kTag = "gameover";

GameManager& gm() { return GameManager::Instance(); }

}  // namespace

void CrashDamage::bind(engine::TypeBuilder<CrashDamage>& t) {
    t.field("controls", &CrashDamage::controls);
    t.field("timer", &CrashDamage::timer);
    t.field("cambtn", &CrashDamage::cambtn);
    t.field("refres", &CrashDamage::refres);
    t.field("cam1", &CrashDamage::cam1);
    t.field("lives", &CrashDamage::lives);
    // The delayed calls below name "wait" and "enterwait" as text, so a rename has to change both
    // places.
    t.method("wait", &CrashDamage::wait);
    t.method("enterwait", &CrashDamage::enterwait);
    t.method("fire", &CrashDamage::fire);
}

engine::GameObject* CrashDamage::livesObject(std::size_t i) const {
    return i < lives.size() ? lives[i].get() : nullptr;
}

void CrashDamage::update() {
    GameManager& g = gm();
    if (g.lives == 0) {
        // Any value but 0 would do to stop the next frame from queuing wait() again; -1 also
        // matches no branch of livesHit().
        g.lives = -1;  // so the last life is handled once
        invoke("wait", 0.75f);
    }
}

// Worked from three lives and a full bar: the first hit cuts the bar to 0.667 and enterwait()
// makes it two lives 4 s later, the next cuts it to 0.334 and leaves one. The last hit sets lives
// to 0 directly, and as collision then stays true, further knocks change nothing. At 5 or 4 lives
// there is no delay, so every hit costs a life at once.
void CrashDamage::livesHit() {
    GameManager& g = gm();
    engine::ClippedSprite* bar = game::clippedSpriteOf(livesObject(0));
    if (g.lives == 5 || g.lives == 4) {
        game::shortenBar(bar, 0.2f);
        g.lives -= 1;
    } else if ((g.lives == 3 || g.lives == 2) && !g.collision) {
        game::shortenBar(bar, 0.333f);
        g.collision = true;
        // The life goes 4 s later; hits until then cost nothing more.
        invoke("enterwait", 4.0f);
    } else if (g.lives == 1 && !g.collision) {
        game::shortenBar(bar, 0.333f);
        g.collision = true;
        g.lives = 0;
    }
}

// Each block tests popcheck again because an earlier one may have set it to 1, which keeps a
// single contact from asking for two dialogs.
void CrashDamage::onCollisionEnter(const engine::Collision& c) {
    GameManager& g = gm();
    engine::GameObject* other = c.gameObject;
    if (!other) return;
    if (g.popcheck == 0 && other->compareTag("Hadler")) livesHit();
    if (g.popcheck == 0 && other->compareTag("terrain") && g.lives == 3 && !g.collision) {
        game::shortenBar(game::clippedSpriteOf(livesObject(0)), 1);
        g.collision = true;
        wait();
    }
    if (g.popcheck == 0 && (other->compareTag("Projectile") || other->compareTag("Projectile1"))) {
        engine::Log::debug(kTag, "okok");
        g.falling = true;
        engine::Log::debug(kTag, other->name());
        if (!game::failureGuard()) {
            g.popcheck = 1;
            g.gameover = true;
            game::stopAudio(timer.get());
            game::showGameOverDialog();
        }
    }
    // Tests the tag of this object, not of the one it hit, so a component on a "Head" object ends
    // the level on any contact.
    if (g.popcheck == 0 && compareTag("Head")) {
        engine::Log::debug(kTag, "kelpo11");
        g.falling = true;
        if (!game::failureGuard()) {
            g.popcheck = 1;
            g.gameover = true;
            game::setButtonEnabled(game::findObject("PauseBtn"), false);
            game::showGameOverDialog();
        }
    }
}

void CrashDamage::onTriggerEnter(engine::GameObject& other) {
    GameManager& g = gm();
    if (g.popcheck != 0 || !other.compareTag("road")) return;
    // Set before the 3 s delay, so no other contact handled here can start a second ending
    // meanwhile; wait() itself doesn't test it.
    g.popcheck = 1;
    g.gameover = true;
    engine::Log::debug(kTag, "kelpo11");
    g.falling = true;
    game::setBehaviourEnabled(cam1.get(), "FollowCamera", false);
    game::setActive(cambtn.get(), false);
    game::setActive(refres.get(), false);
    game::setActive(livesObject(0), false);
    game::collapseControls(controls, 3);
    game::hideTimerHud();
    game::stopAudio(timer.get());
    g.timer += 5;
    invoke("wait", 3.0f);
}

void CrashDamage::wait() {
    GameManager& g = gm();
    g.gameover = true;
    game::stopAudio(timer.get());
    game::setActive(livesObject(1), false);
    game::collapseControls(controls, 3);
    game::hideTimerHud();
    if (game::failureGuard()) return;
    g.popcheck = 1;
    g.gameover = true;
    game::showGameOverDialog();
}

// Clearing collision and taking the life belong together: from here on the next knock counts,
// against the lowered number.
void CrashDamage::enterwait() {
    GameManager& g = gm();
    g.collision = false;
    g.lives -= 1;
}

void CrashDamage::fire() { game::showGameOverDialog(); }

// --- traffic ---------------------------------------------------------------------------------

void TrafficCrash::onCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject || !c.gameObject->compareTag("TrafficCar")) return;
    engine::Log::debug("gameoverTrigger", "kelpo");
    // Once, and never over a won, paused or timed-out level; the other failures then stay quiet.
    if (asked_ || game::failureGuard()) return;
    asked_ = true;
    GameManager& g = gm();
    g.popcheck = 1;
    g.gameover = true;
    game::showGameOverDialog();
}

void TrafficCrash::bind(engine::TypeBuilder<TrafficCrash>& t) { (void)t; }
