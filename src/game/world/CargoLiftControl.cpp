#include "game/world/liftercontroller.h"

#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace {
void moveLift(engine::GameObject* lift, float y) {
    if (lift) engine::Tween::moveTo(*lift, engine::TweenArgs().setY(y).setSpeed(0.05f).setLocal());
}
}  // namespace

void liftercontroller::up() {
    game::resumeTweens(up1.get());
    GameManager& g = GameManager::Instance();
    g.up = true;
    g.down = false;
    // A down press just before must not mark the rising lift as lowering.
    cancelInvoke("wait");
    moveLift(up1.get(), 0.2f);
}

void liftercontroller::up2() {
    game::pauseTweens(up1.get());
    GameManager& g = GameManager::Instance();
    g.up = false;
    g.down = false;
    cancelInvoke("wait");
}

void liftercontroller::down() {
    game::resumeTweens(up1.get());
    moveLift(up1.get(), 0.1f);
    GameManager::Instance().up = false;
    invoke("wait", 0.5f);
}

void liftercontroller::wait() { GameManager::Instance().down = true; }

void liftercontroller::bind(engine::TypeBuilder<liftercontroller>& t) {
    t.field("up1", &liftercontroller::up1);
    t.method("up", &liftercontroller::up);
    t.method("up2", &liftercontroller::up2);
    t.method("down", &liftercontroller::down);
    t.method("wait", &liftercontroller::wait);
}
