/*
 * Pages level cards through three slots and hands the chosen level to the gameplay scene. start
 * centres the carousel on the current level, while next1 and back1 shift it by one card; all three
 * rely on place to decide which cards are visible and where. A choice comes from select or Play:
 * either stores levelselect, puts up the loading object and schedules wait, which writes the level
 * into GameManager and begins the load. level is the centred card, and i follows it as level - 1.
 */
#include "game/menus/LevelCarousel.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/menus/LevelLocks.h"
#include "game/state/GameManager.h"

namespace ops = game;

// Outside levels 2 to 11 the cards stay as the scene laid them out. Level 11 cannot be centred,
// because the carousel ends at 10: it opens with card 10 in the middle, card 11 in the right slot
// and next hidden.
void LevelCarousel::start() {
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
    // Overlay n - 2 belongs to level n, so levels 2 to 12 use entries 0 to 10. Overlays of locked
    // levels are not touched.
    for (int n = 2; n <= 12; ++n)
        if (!ops::levelLocked(n)) ops::setEntryActive(locked, n - 2, false);
}

void LevelCarousel::update() {
    if (auto* d = engine::Device::current()) d->setOrientation(engine::ScreenOrientation::LandscapeLeft);
    showTitlesThatFit();
}

// Runs on each update because tweens move the cards between frames. A card sliding from x 550 to 0
// gains its lines once x drops below 200.
void LevelCarousel::showTitlesThatFit() {
    // The side slots reach past the screen's edges: a card's long lines ("Title", "Hint") would
    // be cut to "LIDE THROUGH", so they show only while the card is near the centre.
    for (auto& ref : levels) {
        engine::GameObject* card = ref.get();
        if (!card || !card->activeSelf()) continue;
        const bool centred = std::fabs(card->transform().localPosition().x) < kTitleReach;
        for (const char* line : {"Title", "Hint"})
            if (engine::Transform* t = card->transform().find(line)) t->gameObject().setActive(centred);
    }
}

// With centre 5, card 4 gets slot 0, card 5 slot 1 and card 6 slot 2. Cards outside the three
// slots vanish at once, without sliding out.
void LevelCarousel::place(int centre, bool animate) {
    for (int k = 0; k < static_cast<int>(levels.size()); ++k) {
        engine::GameObject* card = ops::entry(levels, k);
        if (!card) continue;
        int slot = k - centre + 1;  // 0 left, 1 centre, 2 right
        if (slot < 0 || slot > 2) {
            card->setActive(false);
            continue;
        }
        // Must be read before setActive(true); afterwards a newcomer could not be told from a card
        // that was already visible.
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

// The guard keeps level from passing 10 whatever state the button is in. Stepping from 9 to 10
// hides next.
void LevelCarousel::next1() {
    if (level >= kLastCentre) return;
    level += 1;
    i = level - 1;
    a += 1;
    place(level, true);
    ops::setActive(back.get(), true);
    if (level >= kLastCentre) ops::setActive(next.get(), false);
}

// Stepping from 2 to 1 hides back, so card 0 can reach the left slot but not the centre.
void LevelCarousel::back1() {
    if (level <= 1) return;
    level -= 1;
    i = level - 1;
    a -= 1;
    place(level, true);
    ops::setActive(next.get(), true);
    if (level <= 1) ops::setActive(back.get(), false);
}

// A locked level is refused before anything changes on screen. The short delay lets the loading
// object appear before the load starts.
void LevelCarousel::select(int pNum) {
    if (ops::levelLocked(pNum)) return;
    levelselect = pNum;
    ops::setLocalScale(next.get(), 0);
    ops::setLocalScale(back.get(), 0);
    ops::setLocalScale(bg.get(), 0);
    ops::setActive(loading.get(), true);
    invoke("wait", 0.1f);
}

void LevelCarousel::Play() {
    engine::Log::debug("levelselection1", std::to_string(GameManager::Instance().i_CurrentLevel));
    // Nothing tapped yet: play the card in the centre, which is what the player sees.
    if (levelselect == 0) {
        // Returning here leaves levelselect at 0, so the player can page to another card and press
        // play again.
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

void LevelCarousel::wait() {
    // Stored before the load begins, so the new scene finds the chosen level in GameManager.
    GameManager::Instance().i_CurrentLevel = levelselect;
    bar = world().loadSceneAsync(2);
}

void LevelCarousel::backlevl() { world().loadScene(0); }
void LevelCarousel::stop() {
    ops::setActive(next.get(), true);
    ops::setActive(back.get(), true);
}
void LevelCarousel::stop1() { ops::setActive(next.get(), true); }
void LevelCarousel::stop2() { ops::setActive(back.get(), true); }

void LevelCarousel::bind(engine::TypeBuilder<LevelCarousel>& t) {
    t.field("levels", &LevelCarousel::levels)
        .field("locked", &LevelCarousel::locked)
        .field("next", &LevelCarousel::next)
        .field("back", &LevelCarousel::back)
        .field("play1", &LevelCarousel::play1)
        .field("bg", &LevelCarousel::bg)
        .field("loading", &LevelCarousel::loading)
        .field("filling", &LevelCarousel::filling)
        .field("isok", &LevelCarousel::isok)
        .field("i", &LevelCarousel::i)
        .field("a", &LevelCarousel::a)
        .field("level", &LevelCarousel::level)
        .field("levelselect", &LevelCarousel::levelselect);
    // wait and starting are registered too, since invoke refers to them by these strings.
    t.method("select", &LevelCarousel::select)
        .method("Play", &LevelCarousel::Play)
        .method("next1", &LevelCarousel::next1)
        .method("back1", &LevelCarousel::back1)
        .method("backlevl", &LevelCarousel::backlevl)
        .method("stop", &LevelCarousel::stop)
        .method("stop1", &LevelCarousel::stop1)
        .method("stop2", &LevelCarousel::stop2)
        .method("wait", &LevelCarousel::wait)
        .method("starting", &LevelCarousel::starting);
}
