#include "game/menus/boatmove.h"

#include "engine/anim/Animation.h"
#include "game/SceneOps.h"
#include "game/menus/LevelLocks.h"
#include "game/menus/ScaleBtnEffect.h"
#include "game/menus/levelselection1.h"
#include "game/state/GameManager.h"

namespace ops = game;

void boatmove::reached(int N) {
    if (GameManager::Instance().i_CurrentLevel != N) return;
    for (int k = N; k >= 2; --k)
        if (!ops::levelLocked(k)) ops::setEntryActive(locked, k - 2, false);
    ops::enablePulse(ops::entry(levels, N - 2));
    for (int k = 0; k <= N - 2; ++k) ops::setButtonEnabled(ops::entry(levels, k), true);
    ops::setButtonEnabled(ops::entry(levels, kExtraButton), true);
}

void boatmove::bind(engine::TypeBuilder<boatmove>& t) {
    t.field("levels", &boatmove::levels).field("locked", &boatmove::locked).field("boat", &boatmove::boat);
    t.method("second", &boatmove::second)
        .method("third", &boatmove::third)
        .method("four", &boatmove::four)
        .method("five", &boatmove::five)
        .method("six", &boatmove::six)
        .method("eight", &boatmove::eight)
        .method("nine", &boatmove::nine)
        .method("ten", &boatmove::ten)
        .method("elaven", &boatmove::elaven)
        .method("thirteen", &boatmove::thirteen)
        .method("fiveteen", &boatmove::fiveteen);
}

void MapBoat::start() {
    auto* anim = gameObject().getComponent<engine::Animation>();
    int L = GameManager::Instance().i_CurrentLevel;
    // Level 1 is the harbour the boat starts from: nothing to sail to, play is ready at once.
    if (L <= 1) {
        if (auto* bm = gameObject().getComponent<boatmove>())
            ops::setButtonEnabled(ops::entry(bm->levels, boatmove::kExtraButton), true);
        return;
    }
    if (anim) anim->play(clip);
}

void MapBoat::arriveAt(int level) {
    if (level != GameManager::Instance().i_CurrentLevel) return;
    if (auto* anim = gameObject().getComponent<engine::Animation>())
        if (auto* st = anim->state(clip)) st->speed = 0;
}

void MapBoat::PlayCurrent() {
    if (levelselection1* s = starter.get()) s->select(GameManager::Instance().i_CurrentLevel);
}

void MapBoat::bind(engine::TypeBuilder<MapBoat>& t) {
    t.field("clip", &MapBoat::clip).field("starter", &MapBoat::starter);
    t.method("arriveAt", &MapBoat::arriveAt).method("PlayCurrent", &MapBoat::PlayCurrent);
}
