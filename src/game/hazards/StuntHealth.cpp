/*
 * Takes health off the craft in quarters as it meets tagged objects and ends the level once the
 * bar is empty. Collisions and triggers both go through hurt and then make their own empty check,
 * which hides the controls, marks the game over and schedules wait for the dialog. The trigger
 * side also raises fir and jump, flags that update acts on once and clears. A jump lowers the
 * track in two stages, the second run by wait1.
 */
#include "game/hazards/StuntHealth.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Toolkit.h"
#include "game/SceneOps.h"
#include "game/hazards/FailureSteps.h"
#include "game/state/GameManager.h"

namespace {

GameManager& gm() { return GameManager::Instance(); }

// A linear local move of y at a speed, after an optional delay.
void lower(engine::GameObject* go, float y, float speed, float delay) {
    if (!go) return;
    engine::TweenArgs args;
    args.setY(y).setSpeed(speed).setEase("linear").setLocal();
    if (delay > 0) args.setDelay(delay);
    engine::Tween::moveTo(*go, args);
}

}  // namespace

void StuntHealth::bind(engine::TypeBuilder<StuntHealth>& t) {
    t.field("bar", &StuntHealth::bar);
    t.field("man", &StuntHealth::man);
    t.field("fire", &StuntHealth::fire);
    t.field("bar1", &StuntHealth::bar1);
    t.field("line", &StuntHealth::line);
    t.field("line1", &StuntHealth::line1);
    t.field("line2", &StuntHealth::line2);
    t.field("controls", &StuntHealth::controls);
    t.field("barprogress", &StuntHealth::barprogress);
    t.field("fir", &StuntHealth::fir);
    t.field("jump", &StuntHealth::jump);
    t.method("wait", &StuntHealth::wait);
    t.method("wait1", &StuntHealth::wait1);
    t.method("hidecontrols", &StuntHealth::hidecontrols);
}

// barprogress doubles as the clip width. From its default of 1 the hits leave 0.75, 0.5, 0.25 and
// 0; quarters are exact in a float, so the fourth hit meets the <= 0 tests.
void StuntHealth::hurt(float amount) {
    barprogress -= amount;
    if (auto* s = game::clippedSpriteOf(bar.get())) s->setClipRect({0, 0, barprogress, 1});
}

void StuntHealth::onCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject;
    if (!other) return;
    if (other->compareTag("force") || other->compareTag("Head")) {
        hurt(0.25f);
    } else if (other->compareTag("down")) {
        game::setAngularVelocity(gameObjectPtr(), {2, 2, 0});
        hurt(0.25f);
    }
    if (barprogress <= 0) {
        hidecontrols();
        gm().gameover = true;
        gm().AddBonusSeconds(3);
        invoke("wait", 0.5f);
    }
}

void StuntHealth::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag("jump")) {
        engine::Log::debug("damager", "ok");
        jump = true;
        if (auto* rb = static_cast<engine::Rigidbody*>(game::rigidbodyOf(gameObjectPtr())))
            rb->addForce(transform().up() * 100000.0f);
        game::setAngularVelocity(gameObjectPtr(), {5, 5, 5});
    } else if (other.compareTag("up")) {
        game::setAngularVelocity(gameObjectPtr(), {1, 1, 1});
        hurt(0.25f);
    }
    // The dialog waits 3 s here, against 0.5 s after a collision, which leaves time for the fire
    // that update lights through fir.
    if (barprogress <= 0) {
        engine::Log::debug("damager", "ok");
        game::setActive(man.get(), false);
        fir = true;
        hidecontrols();
        gm().gameover = true;
        gm().AddBonusSeconds(3);
        invoke("wait", 3.0f);
    }
}

void StuntHealth::update() {
    if (fir) {
        game::setActive(fire.get(), true);
        fir = false;
    }
    if (jump) {
        const int level = gm().i_CurrentLevel;
        if (level == 6) lower(line1.get(), -7.5f, 5, 0.1f);
        // The else belongs to this test alone: level 6 moves line1 above and then line as well,
        // while level 10 moves only line2.
        if (level == 10) {
            engine::Log::debug("damager", "okkk");
            lower(line2.get(), 4.5f, 5, 0.1f);
        } else {
            lower(line.get(), -7.56f, 5, 0.1f);
        }
        invoke("wait1", 2.0f);
        jump = false;
    }
}

void StuntHealth::wait1() {
    const int level = gm().i_CurrentLevel;
    if (level == 6)
        lower(line1.get(), -9.26f, 2.5f, 0);
    else if (level == 10)
        lower(line2.get(), 2.03f, 2.5f, 0);
    else
        lower(line.get(), -9.33f, 2.5f, 0);
}

void StuntHealth::wait() {
    // When the guard returns true, neither popcheck nor the dialog is touched.
    if (game::failureGuard()) return;
    gm().popcheck = 1;
    game::showGameOverDialog();
}

void StuntHealth::hidecontrols() {
    game::setActive(bar1.get(), false);
    game::hideTimerHud();
    game::collapseControls(controls, 4);
}
