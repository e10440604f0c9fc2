/*
 * Drives the lift with tweens and mirrors its motion in the game manager's up and down flags.
 * Raising sets its flag at once, while lowering is reported by a delayed wait(), which up() and
 * up2() both cancel.
 */
#include "game/world/CargoLiftControl.h"

#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace {
void moveLift(engine::GameObject* lift, float y) {
    if (lift) engine::Tween::moveTo(*lift, engine::TweenArgs().setY(y).setSpeed(0.05f).setLocal());
}
}  // namespace

// The resume comes first because up2() may have left the lift's tweens paused.
void CargoLiftControl::up() {
    game::resumeTweens(up1.get());
    GameManager& g = GameManager::Instance();
    g.up = true;
    g.down = false;
    // A down press just before must not mark the rising lift as lowering.
    cancelInvoke("wait");
    moveLift(up1.get(), 0.2f);
}

void CargoLiftControl::up2() {
    game::pauseTweens(up1.get());
    GameManager& g = GameManager::Instance();
    g.up = false;
    g.down = false;
    // Otherwise a down press less than 0.5 s earlier would still report a stopped lift as
    // lowering.
    cancelInvoke("wait");
}

void CargoLiftControl::down() {
    game::resumeTweens(up1.get());
    moveLift(up1.get(), 0.1f);
    GameManager::Instance().up = false;
    invoke("wait", 0.5f);
}

void CargoLiftControl::wait() { GameManager::Instance().down = true; }

void CargoLiftControl::bind(engine::TypeBuilder<CargoLiftControl>& t) {
    t.field("up1", &CargoLiftControl::up1);
    t.method("up", &CargoLiftControl::up);
    t.method("up2", &CargoLiftControl::up2);
    t.method("down", &CargoLiftControl::down);
    t.method("wait", &CargoLiftControl::wait);
}
