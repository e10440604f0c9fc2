/*
 * Handles choosing a level, paging through the pictures and loading gameplay. Paging keeps a
 * zero-based page in i and the matching level in level, while select() keeps its own choice in
 * levelselect, and that choice is what gets played. Play() clears the board and calls wait() by
 * name shortly after; wait() starts the background load and sets isok, from which point update()
 * fills the progress bar.
 */
#include "game/menus/LevelBoard.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Toolkit.h"
#include "game/SceneOps.h"
#include "game/menus/ButtonPulse.h"
#include "game/menus/LevelLocks.h"
#include "game/state/GameManager.h"

namespace ops = game;

namespace {
constexpr int kBoard = 10;                              // buttons on the board
constexpr float kRow[3] = {-2.15f, 0.0f, 2.15f};        // the three-picture row of the last pages

// The tween arguments carry the target scale in setPosition.
void scaleTo(engine::GameObject* go, engine::Vector3 s, const char* ease) {
    if (go) engine::Tween::scaleTo(*go, engine::TweenArgs().setPosition(s).setTime(1).setEase(ease));
}
}  // namespace

// Level 6 gives entry 5, picture 22; a number outside 1 to 10 gets the picture of level 1.
int LevelBoard::markerPicture(int level) {
    static const int pictures[kBoard] = {16, 24, 20, 21, 18, 22, 19, 17, 15, 23};
    return level >= 1 && level <= kBoard ? pictures[level - 1] : pictures[0];
}

void LevelBoard::setMarker(int n) {
    if (engine::GameObject* m = sele.get())
        if (auto* s = m->getComponent<engine::Sprite>()) s->setSprite(markerPicture(n));
}

void LevelBoard::start() {
    ops::setActive(bg.get(), true);
    load = 1;
    ops::setActive(loading.get(), false);
    isok = false;
    engine::AudioListener::setPause(false);
    if (GameManager::Instance().i_CurrentLevel == 1) setMarker(1);
    // Level 1 has no lock to remove, so the loop starts at 2. Each unlocked level moves the marker
    // on, which leaves it at the highest unlocked one.
    for (int n = 2; n <= kBoard; ++n) {
        if (ops::levelLocked(n)) continue;
        ops::setEntryActive(locked, n - 2, false);
        ops::enablePulse(ops::entry(levels, n - 1));
        ops::setButtonEnabled(ops::entry(levels, n - 1), true);
        setMarker(n);
    }
    // Once level 10 is unlocked, the paging fields and the back button stay as the scene set them.
    if (!ops::levelLocked(kBoard)) return;
    if (i == 0) {
        ops::setActive(back.get(), false);
        i = 0;
        a = 0;
        level = 1;
    }
}

void LevelBoard::update() {
    if (auto* d = engine::Device::current()) d->setOrientation(engine::ScreenOrientation::LandscapeLeft);
    if (!isok) return;
    // Without a load handle the bar stays empty; a finished load counts as full whatever progress
    // it last reported.
    float progress = bar ? (bar->done ? 1.0f : bar->progress) : 0.0f;
    if (engine::GameObject* f = filling.get())
        if (auto* cs = f->getComponent<engine::ClippedSprite>()) cs->setClipRect({0, 0, progress, 1});
}

void LevelBoard::select(int pNum) {
    // A locked level leaves the earlier choice standing, and that one is highlighted again.
    if (ops::levelLocked(pNum)) pNum = levelselect;
    else levelselect = pNum;
    for (int n = 1; n <= kBoard; ++n) {
        engine::GameObject* b = ops::entry(levels, n - 1);
        if (n != pNum) {
            scaleTo(b, {1, 1, 1}, "easeOutBounce");
            continue;
        }
        scaleTo(b, {n == 6 ? 1.251f : 1.25f, 1.25f, 1.25f}, n <= 2 ? "easeOutBounce" : "easeOutBack");
    }
    setMarker(pNum);
    ops::setActive(play1.get(), true);
}

void LevelBoard::Play() {
    engine::Log::debug("levelselection", std::to_string(GameManager::Instance().i_CurrentLevel));
    ops::setActive(bg.get(), false);
    ops::setActive(play1.get(), false);
    for (int n = 0; n < kBoard; ++n) ops::setButtonEnabled(ops::entry(levels, n), false);
    ops::setActive(loading.get(), true);
    // The call goes by name, so "wait" must stay registered in bind(). The short delay lets the
    // loading panel appear before the load begins.
    invoke("wait", 0.1f);
}

void LevelBoard::wait() {
    // Written before the load starts, so the gameplay scene finds the chosen level in the game
    // state.
    GameManager::Instance().i_CurrentLevel = levelselect;
    bar = world().loadSceneAsync(2);
    isok = true;
}

void LevelBoard::showPage(int page, bool on) {
    if (page <= 9) {
        ops::setEntryActive(levels, page, on);
        return;
    }
    // Pages 10 to 12 show a row of three pictures.
    for (int k = 0; k < 3; ++k) {
        // Neighbouring rows share pictures: page 10 shows entries 10, 11 and 12, page 11 shows 11,
        // 12 and 13. The x position is therefore set again on each showing, and entry 12 moves
        // from 2.15 to 0 between the two; its height is kept.
        engine::GameObject* pic = ops::entry(levels, page + k);
        if (!pic) continue;
        pic->setActive(on);
        if (on) pic->transform().setLocalPosition({kRow[k], pic->transform().localPosition().y, 1});
    }
}

void LevelBoard::next1() {
    if (i >= 14) return;  // no page after the last
    i += 1;
    a += 1;
    ops::setActive(back.get(), true);
    if (i <= 12) {
        // The old page must go first: from page 10 to 11, hiding afterwards would switch off
        // entries 11 and 12, which the new row has just shown.
        showPage(i - 1, false);
        showPage(i, true);
        level = i + 1;
        if (ops::levelLocked(level)) ops::setActive(play1.get(), false);
        if (i == 9 || i == 12) ops::setActive(next.get(), false);
    } else {
        // No picture changes here, since the row of page 12 already holds entries 12 to 14.
        level = i + 1;  // pages 13 and 14: levels 14 and 15
    }
}

void LevelBoard::back1() {
    if (i <= 0) return;  // the first page has nothing before it
    // The page before i is i - 1 and its level is one more, so i itself: going back from page 3
    // leads to page 2 and level 3.
    level = i;
    // Up to page 8 the play button follows the lock both ways; from 9 and 10 it is only ever
    // hidden, and beyond that left alone.
    if (i <= 8) ops::setActive(play1.get(), !ops::levelLocked(level));
    else if (i <= 10 && ops::levelLocked(level)) ops::setActive(play1.get(), false);
    if (i == 1) ops::setActive(back.get(), false);
    if (i == 9) ops::setActive(next.get(), true);
    // Counts page turns in both directions, so after a next1() from the initial 0 it is no longer
    // zero and the page can move.
    if (a != 0) {
        // Pages 13 and 14 have no pictures of their own, so nothing is hidden on leaving them.
        if (i <= 12) showPage(i, false);
        i -= 1;
        if (i <= 12) showPage(i, true);
    }
    a += 1;
}

void LevelBoard::backlevl() { world().loadScene(0); }
void LevelBoard::stop() {
    ops::setActive(next.get(), true);
    ops::setActive(back.get(), true);
}
void LevelBoard::stop1() { ops::setActive(next.get(), true); }
void LevelBoard::stop2() { ops::setActive(back.get(), true); }

engine::Sequence LevelBoard::fadeIn() {
    // The loading pictures one after another while the loading panel is up.
    while (!loadingimage.empty()) {
        int n = static_cast<int>(loadingimage.size());
        for (int k = 0; k < n; ++k) ops::setEntryActive(loadingimage, k, k == load % n);
        // Runs from 1 to n and wraps: with three pictures and a start at 1, the entries shown are
        // 1, 2, 0 and then 1 again.
        load = load % n + 1;
        co_await engine::seconds(0.1f);
    }
}

void LevelBoard::bind(engine::TypeBuilder<LevelBoard>& t) {
    t.field("levels", &LevelBoard::levels)
        .field("locked", &LevelBoard::locked)
        .field("sele", &LevelBoard::sele)
        .field("play1", &LevelBoard::play1)
        .field("next", &LevelBoard::next)
        .field("back", &LevelBoard::back)
        .field("bg", &LevelBoard::bg)
        .field("loading", &LevelBoard::loading)
        .field("filling", &LevelBoard::filling)
        .field("loadingimage", &LevelBoard::loadingimage)
        .field("isok", &LevelBoard::isok)
        .field("load", &LevelBoard::load)
        .field("i", &LevelBoard::i)
        .field("a", &LevelBoard::a)
        .field("level", &LevelBoard::level)
        .field("levelselect", &LevelBoard::levelselect);
    // Buttons and invoke() reach these methods by the names given here. fadeIn is wrapped because
    // a sequence has to be handed to startSequence to run.
    t.method("select", &LevelBoard::select)
        .method("Play", &LevelBoard::Play)
        .method("next1", &LevelBoard::next1)
        .method("back1", &LevelBoard::back1)
        .method("backlevl", &LevelBoard::backlevl)
        .method("stop", &LevelBoard::stop)
        .method("stop1", &LevelBoard::stop1)
        .method("stop2", &LevelBoard::stop2)
        .method("wait", &LevelBoard::wait)
        .method("starting", &LevelBoard::starting)
        .method("fadeIn", [](LevelBoard& s, const engine::MethodArg&) { s.startSequence(s.fadeIn()); });
}
