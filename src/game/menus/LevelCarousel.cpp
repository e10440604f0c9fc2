#include "game/menus/levelselection1.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/menus/LevelLocks.h"
#include "game/state/GameManager.h"

namespace ops = game;

void levelselection1::start() {
    invoke("starting", 1);
    isok = false;
    engine::AudioListener::setPause(false);
    int L = GameManager::Instance().i_CurrentLevel;
    if (L >= 2 && L <= 11) {
        int centre = L >= kLastCentre ? kLastCentre : L;
        place(centre, false);
        i = centre - 1;
        level = centre;
        a += 1;
        ops::setActive(back.get(), true);
        if (centre == kLastCentre) ops::setActive(next.get(), false);
    }
    for (int n = 2; n <= 12; ++n)
        if (!ops::levelLocked(n)) ops::setEntryActive(locked, n - 2, false);
}

void levelselection1::update() {
    if (auto* d = engine::Device::current()) d->setOrientation(engine::ScreenOrientation::LandscapeLeft);
}

void levelselection1::place(int centre, bool animate) {
    for (int k = 0; k < static_cast<int>(levels.size()); ++k) {
        engine::GameObject* card = ops::entry(levels, k);
        if (!card) continue;
        int slot = k - centre + 1;  // 0 left, 1 centre, 2 right
        if (slot < 0 || slot > 2) {
            card->setActive(false);
            continue;
        }
        bool wasShown = card->activeSelf();
        card->setActive(true);
        engine::Vector3 to{kSlotX[slot], kSlotY, 0};
        if (!animate || !wasShown) {
            // A card coming into view starts one slot further out, so it slides in.
            if (animate) card->transform().setLocalPosition({to.x + (slot == 0 ? -550.0f : 550.0f), kSlotY, 0});
            else card->transform().setLocalPosition(to);
        }
        if (animate)
            engine::Tween::moveTo(*card, engine::TweenArgs().setPosition(to).setTime(0.35f).setEase("easeOutCubic").setLocal());
    }
}

void levelselection1::next1() {
    if (level >= kLastCentre) return;
    level += 1;
    i = level - 1;
    a += 1;
    place(level, true);
    ops::setActive(back.get(), true);
    if (level >= kLastCentre) ops::setActive(next.get(), false);
}

void levelselection1::back1() {
    if (level <= 1) return;
    level -= 1;
    i = level - 1;
    a -= 1;
    place(level, true);
    ops::setActive(next.get(), true);
    if (level <= 1) ops::setActive(back.get(), false);
}

void levelselection1::select(int pNum) {
    if (ops::levelLocked(pNum)) return;
    levelselect = pNum;
    ops::setLocalScale(next.get(), 0);
    ops::setLocalScale(back.get(), 0);
    ops::setLocalScale(bg.get(), 0);
    ops::setActive(loading.get(), true);
    invoke("wait", 0.1f);
}

void levelselection1::Play() {
    engine::Log::debug("levelselection1", std::to_string(GameManager::Instance().i_CurrentLevel));
    // Nothing tapped yet: play the card in the centre, which is what the player sees.
    if (levelselect == 0) {
        if (level < 1 || ops::levelLocked(level)) return;
        levelselect = level;
    }
    ops::setLocalScale(play1.get(), 0);
    ops::setLocalScale(next.get(), 0);
    ops::setLocalScale(back.get(), 0);
    ops::setLocalScale(bg.get(), 0);
    ops::setActive(loading.get(), true);
    invoke("wait", 0.1f);
}

void levelselection1::wait() {
    GameManager::Instance().i_CurrentLevel = levelselect;
    bar = world().loadSceneAsync(2);
}

void levelselection1::backlevl() { world().loadScene(0); }
void levelselection1::stop() {
    ops::setActive(next.get(), true);
    ops::setActive(back.get(), true);
}
void levelselection1::stop1() { ops::setActive(next.get(), true); }
void levelselection1::stop2() { ops::setActive(back.get(), true); }

void levelselection1::bind(engine::TypeBuilder<levelselection1>& t) {
    t.field("levels", &levelselection1::levels)
        .field("locked", &levelselection1::locked)
        .field("next", &levelselection1::next)
        .field("back", &levelselection1::back)
        .field("play1", &levelselection1::play1)
        .field("bg", &levelselection1::bg)
        .field("loading", &levelselection1::loading)
        .field("filling", &levelselection1::filling)
        .field("isok", &levelselection1::isok)
        .field("i", &levelselection1::i)
        .field("a", &levelselection1::a)
        .field("level", &levelselection1::level)
        .field("levelselect", &levelselection1::levelselect);
    t.method("select", &levelselection1::select)
        .method("Play", &levelselection1::Play)
        .method("next1", &levelselection1::next1)
        .method("back1", &levelselection1::back1)
        .method("backlevl", &levelselection1::backlevl)
        .method("stop", &levelselection1::stop)
        .method("stop1", &levelselection1::stop1)
        .method("stop2", &levelselection1::stop2)
        .method("wait", &levelselection1::wait)
        .method("starting", &levelselection1::starting);
}
