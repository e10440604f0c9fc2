/*
 * Opens up the level map as the boat arrives at the player's current level. Node calls end in
 * reached, which ignores nodes other than the current one, then clears overlays and enables
 * buttons up to it. MapBoat plays the route clip, freezes it at the same node through arriveAt,
 * and passes the current level to the carousel's select when the player wants to start.
 */
#include "game/menus/LevelMapUnlocks.h"

#include "engine/anim/Animation.h"
#include "game/SceneOps.h"
#include "game/menus/ButtonPulse.h"
#include "game/menus/LevelCarousel.h"
#include "game/menus/LevelLocks.h"
#include "game/state/GameManager.h"

namespace ops = game;

// For N = 4, the overlays of levels 4, 3 and 2 go if those levels are unlocked, entry 2 starts
// pulsing, and buttons 0 to 2 plus the extra one at 11 are enabled. Buttons are enabled without
// looking at the lock flags; only the overlays depend on them.
void LevelMapUnlocks::reached(int N) {
    if (GameManager::Instance().i_CurrentLevel != N) return;
    for (int k = N; k >= 2; --k)
        if (!ops::levelLocked(k)) ops::setEntryActive(locked, k - 2, false);
    ops::enablePulse(ops::entry(levels, N - 2));
    for (int k = 0; k <= N - 2; ++k) ops::setButtonEnabled(ops::entry(levels, k), true);
    ops::setButtonEnabled(ops::entry(levels, kExtraButton), true);
}

void LevelMapUnlocks::bind(engine::TypeBuilder<LevelMapUnlocks>& t) {
    t.field("levels", &LevelMapUnlocks::levels)
        .field("locked", &LevelMapUnlocks::locked)
        .field("boat", &LevelMapUnlocks::boat);
    // From eight onwards the names run ahead of the levels they report: eight stands for level 7
    // and fiveteen for level 12.
    t.method("second", &LevelMapUnlocks::second)
        .method("third", &LevelMapUnlocks::third)
        .method("four", &LevelMapUnlocks::four)
        .method("five", &LevelMapUnlocks::five)
        .method("six", &LevelMapUnlocks::six)
        .method("eight", &LevelMapUnlocks::eight)
        .method("nine", &LevelMapUnlocks::nine)
        .method("ten", &LevelMapUnlocks::ten)
        .method("elaven", &LevelMapUnlocks::elaven)
        .method("thirteen", &LevelMapUnlocks::thirteen)
        .method("fiveteen", &LevelMapUnlocks::fiveteen);
}

void MapBoat::start() {
    auto* anim = gameObject().getComponent<engine::Animation>();
    int L = GameManager::Instance().i_CurrentLevel;
    // Level 1 is the harbour the boat starts from: nothing to sail to, play is ready at once.
    if (L <= 1) {
        // The node methods cover levels 2 to 12, so none of them would enable the extra button for
        // level 1.
        if (auto* bm = gameObject().getComponent<LevelMapUnlocks>())
            ops::setButtonEnabled(ops::entry(bm->levels, LevelMapUnlocks::kExtraButton), true);
        return;
    }
    if (anim) anim->play(clip);
}

// Nodes passed on the way are ignored and the boat sails on. Speed 0 holds the clip at its present
// pose, which keeps the boat at the node.
void MapBoat::arriveAt(int level) {
    if (level != GameManager::Instance().i_CurrentLevel) return;
    if (auto* anim = gameObject().getComponent<engine::Animation>())
        if (auto* st = anim->state(clip)) st->speed = 0;
}

// select still checks the lock, so a locked current level does not start.
void MapBoat::PlayCurrent() {
    if (LevelCarousel* s = starter.get()) s->select(GameManager::Instance().i_CurrentLevel);
}

void MapBoat::bind(engine::TypeBuilder<MapBoat>& t) {
    t.field("clip", &MapBoat::clip).field("starter", &MapBoat::starter);
    t.method("arriveAt", &MapBoat::arriveAt).method("PlayCurrent", &MapBoat::PlayCurrent);
}
