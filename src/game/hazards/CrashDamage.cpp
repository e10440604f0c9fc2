#include "game/hazards/gameover.h"

#include "engine/core/Log.h"
#include "engine/kits/VehicleController.h"
#include "game/SceneOps.h"
#include "game/hazards/FailureSteps.h"
#include "game/state/GameManager.h"

namespace {

constexpr const char* kTag = "gameover";

GameManager& gm() { return GameManager::Instance(); }

}  // namespace

void gameover::bind(engine::TypeBuilder<gameover>& t) {
    t.field("controls", &gameover::controls);
    t.field("timer", &gameover::timer);
    t.field("cambtn", &gameover::cambtn);
    t.field("refres", &gameover::refres);
    t.field("cam1", &gameover::cam1);
    t.field("lives", &gameover::lives);
    t.method("wait", &gameover::wait);
    t.method("enterwait", &gameover::enterwait);
    t.method("fire", &gameover::fire);
}

engine::GameObject* gameover::livesObject(std::size_t i) const { return i < lives.size() ? lives[i].get() : nullptr; }

void gameover::update() {
    GameManager& g = gm();
    if (g.lives == 0) {
        g.lives = -1;  // so the last life is handled once
        invoke("wait", 0.75f);
    }
}

void gameover::livesHit() {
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

void gameover::onCollisionEnter(const engine::Collision& c) {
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

void gameover::onTriggerEnter(engine::GameObject& other) {
    GameManager& g = gm();
    if (g.popcheck != 0 || !other.compareTag("road")) return;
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

void gameover::wait() {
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

void gameover::enterwait() {
    GameManager& g = gm();
    g.collision = false;
    g.lives -= 1;
}

void gameover::fire() { game::showGameOverDialog(); }

// --- traffic ---------------------------------------------------------------------------------

void gameoverTrigger::onCollisionEnter(const engine::Collision& c) {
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

void gameoverTrigger::bind(engine::TypeBuilder<gameoverTrigger>& t) { (void)t; }
