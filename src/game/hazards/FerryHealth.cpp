/*
 * Keeps a ship's health bar and carries out both outcomes of the ship fight. ist() and second()
 * each start a 0.75 s delay, after which wait() or wait1() clears away one enemy's objects and
 * checks for the win. The count of sunk enemies is read from GameManager and isn't changed here,
 * so it must be up to date before those delays run out. gameover() is the losing path.
 */
#include "game/hazards/FerryHealth.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/SceneOps.h"
#include "game/craft/ControlsHider.h"
#include "game/hazards/FailureSteps.h"
#include "game/state/GameManager.h"

void FerryHealth::bind(engine::TypeBuilder<FerryHealth>& t) {
    using S = FerryHealth;
    t.field("bar", &S::bar).field("playerbar", &S::playerbar).field("enemybar", &S::enemybar);
    t.field("toop", &S::toop).field("controls", &S::controls).field("one", &S::one).field("two", &S::two);
    t.field("arr", &S::arr).field("fires", &S::fires).field("truck", &S::truck).field("check", &S::check);
    t.method("damagehealth", &S::damagehealth).method("damagehealth1", &S::damagehealth1);
    t.method("ok", &S::ok).method("ok1", &S::ok1).method("ist", &S::ist).method("second", &S::second);
    t.method("wait", &S::wait).method("wait1", &S::wait1).method("gameover", &S::gameover);
}

namespace {

// Lets a scene leave these lists short: a missing index gives null instead of reading past the
// end.
engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& v, std::size_t i) {
    return i < v.size() ? v[i].get() : nullptr;
}

bool shelledLevel() {
    const int level = GameManager::Instance().i_CurrentLevel;
    return level == 7 || level == 10;
}

}  // namespace

// Without a bar the ship reports full health, so it can't be taken for sunk.
float FerryHealth::fill() const {
    const engine::Image* b = bar.get();
    return b ? b->fillAmount() : 1.0f;
}

void FerryHealth::damagehealth() {
    engine::Image* b = bar.get();
    if (b && b->fillAmount() > 0) b->setFillAmount(b->fillAmount() - kDamage);
}

void FerryHealth::ok() { game::setActive(at(fires, 0), true); }
void FerryHealth::ok1() { game::setActive(at(fires, 1), true); }
void FerryHealth::ist() { invoke("wait", 0.75f); }
void FerryHealth::second() { invoke("wait1", 0.75f); }

void FerryHealth::wait() {
    // On other levels the delay leads only to the win check.
    if (shelledLevel()) {
        game::setActive(one.get(), false);
        game::setActive(at(fires, 0), true);
        if (engine::GameObject* a = at(arr, 0)) world().destroy(a);
    }
    winWhenBothSunk();
}

void FerryHealth::wait1() {
    if (shelledLevel()) {
        game::setActive(two.get(), false);
        if (engine::GameObject* a = at(arr, 1)) world().destroy(a);
    }
    winWhenBothSunk();
}

void FerryHealth::winWhenBothSunk() {
    GameManager& g = GameManager::Instance();
    // Both wait() and wait1() end here, and whichever runs once the count is 2 completes the win,
    // so the order of sinking doesn't matter.
    if (g.enemy != 2) return;
    game::setActive(enemybar.get(), false);
    // Set before the hand-over, so that a gameover() call arriving later is stopped by
    // failureGuard().
    g.gamewin = true;
    g.AddBonusSeconds(5);
    engine::GameObject* gp = game::findObject("GamePlay");
    if (auto* h = gp ? gp->getComponent<ControlsHider>() : nullptr) {
        h->shipcontrols();
        h->wait();
    }
}

void FerryHealth::gameover() {
    GameManager& g = GameManager::Instance();
    if (game::failureGuard()) return;
    engine::Log::debug("shiphealth", "bjdcndc");
    g.popcheck = 1;
    g.gameover = true;
    game::setActive(playerbar.get(), false);
    game::hideTimerHud();
    // The value of i picks which controls go: the four listed ones are scaled to zero, or else the
    // single toop object is switched off.
    if (g.i == 1)
        game::collapseControls(controls, 4);
    else
        game::setActive(toop.get(), false);
    game::showGameOverDialog();
}
