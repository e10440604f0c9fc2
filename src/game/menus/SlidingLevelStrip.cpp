/*
 * Slides one scene object, "Item", so that the picture numbered pNum comes into view. nextB() and
 * backb() change pNum, hide the buttons and start a slide; its completion method, finals() or
 * final(), stops animations and brings the buttons back. check1 and check2 block presses between
 * those two moments. LoadNextlevel() starts whichever level pNum names at that time.
 */
#include "game/menus/SlidingLevelStrip.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Toolkit.h"
#include "game/SceneOps.h"
#include "game/menus/LevelLocks.h"
#include "game/state/GameManager.h"

namespace ops = game;

namespace {
// Animators are found by scene name, "animation1" to "animation8", so renaming those objects
// disconnects them; the callers skip a number that is not found.
engine::SpriteAnimator* animatorOf(int n) {
    engine::GameObject* go = ops::findObject("animation" + std::to_string(n));
    return go ? go->getComponent<engine::SpriteAnimator>() : nullptr;
}

// A missing strip reads as 0, which is also the position of the first picture.
float stripX() {
    engine::GameObject* item = ops::findObject("Item");
    return item ? item->transform().localPosition().x : 0;
}
}  // namespace

void SlidingLevelStrip::start() {
    pNum = 1;
    check1 = false;
    check2 = false;
    ops::moveLocal(ops::findObject("Item"), 'x', 0, 1, "easeInOutBounce", nullptr, nullptr);
    ops::moveLocal(ops::findObject("Item1"), 'x', 0, 2, "easeInOutBounce", nullptr, nullptr);
    // Level 1 has no lock, so the loop starts at 2: level 2 uses entry 0 and level 8 entry 6.
    for (int n = 2; n <= kPictures; ++n)
        if (!ops::levelLocked(n)) ops::setEntryActive(locked, n - 2, false);
}

void SlidingLevelStrip::playAnimations(int from, int to) {
    for (int n = from; n <= to; ++n)
        if (auto* a = animatorOf(n)) a->play();
}

void SlidingLevelStrip::stopAnimations(int from, int to) {
    for (int n = from; n <= to; ++n)
        if (auto* a = animatorOf(n)) a->stop();
}

// Picture 1 lies at 0, picture 3 at -16 and picture 8 at -56. done is the name of the method to
// call on this object when the two-second slide ends.
void SlidingLevelStrip::slideTo(const char* done) {
    engine::GameObject* item = ops::findObject("Item");
    if (!item) return;
    // The slot of the picture in view, so a press during the opening slide still lands on it.
    float to = -kSpacing * static_cast<float>(pNum - 1);
    engine::Tween::moveTo(*item,
                          engine::TweenArgs().setX(to).setY(0).setTime(2).setOnComplete(done, &gameObject()));
}

// backb() raises check1 too, so this test rejects a press during a slide in either direction.
void SlidingLevelStrip::nextB() {
    if (check1 || pNum >= kPictures) return;
    check1 = true;
    ops::setActive(play.get(), false);
    ops::setActive(backlev.get(), false);
    pNum += 1;
    slideTo("finals");
    ops::setActive(next.get(), false);
    ops::setActive(back.get(), false);
    playAnimations(1, kPictures);
}

void SlidingLevelStrip::finals() {
    // The last picture stands at -56; the small tolerance absorbs rounding in the tweened
    // position. This branch leaves next hidden and check1 set, so nextB() stays blocked at the end
    // of the strip, while check2 is still clear and lets backb() run.
    if (std::fabs(stripX() + kSpacing * (kPictures - 1)) < 0.01f) {
        engine::Log::debug("SelectionScene", "kelpo");
        stopAnimations(kPictures, kPictures);
        ops::setActive(back.get(), true);
        ops::setActive(play.get(), true);
        ops::setActive(backlev.get(), true);
        return;
    }
    stopAnimations(2, kPictures);
    ops::setActive(next.get(), true);
    ops::setActive(back.get(), true);
    ops::setActive(play.get(), true);
    ops::setActive(backlev.get(), true);
    check1 = false;
    check2 = false;
}

// Raising both flags blocks next as well as a second back until final() clears them.
void SlidingLevelStrip::backb() {
    if (check2 || pNum <= 1) return;
    check1 = check2 = true;
    ops::setActive(play.get(), false);
    ops::setActive(backlev.get(), false);
    ops::setActive(next.get(), false);
    ops::setActive(back.get(), false);
    pNum -= 1;
    slideTo("final");
    playAnimations(1, kPictures);
}

// Clearing check1 here also lifts the block that finals() leaves on at the last picture.
void SlidingLevelStrip::final() {
    stopAnimations(2, kPictures);
    ops::setActive(back.get(), true);
    ops::setActive(next.get(), true);
    ops::setActive(play.get(), true);
    ops::setActive(backlev.get(), true);
    check1 = false;
    check2 = false;
    // Has to come after the buttons are shown: back at the first picture, the back button is
    // hidden again because there is nothing before it.
    if (stripX() >= -0.01f) {
        ops::setActive(back.get(), false);
        stopAnimations(1, 1);
        engine::Log::debug("SelectionScene", "Stop");
    }
}

void SlidingLevelStrip::finalss() {
    stopAnimations(1, 1);
    ops::setActive(next.get(), true);
    ops::setActive(play.get(), true);
    ops::setActive(backlev.get(), true);
}

// Goes by the level stored in GameManager rather than the strip's position; on level 8 the next
// button is left as it was.
void SlidingLevelStrip::finalsss() {
    if (GameManager::Instance().i_CurrentLevel != 8) ops::setActive(next.get(), true);
    ops::setActive(back.get(), true);
    ops::setActive(play.get(), true);
    ops::setActive(backlev.get(), true);
}

// A locked level does nothing. The level number is stored before the load begins, and the buttons
// are hidden because this scene keeps running during an asynchronous load and could otherwise take
// another press.
void SlidingLevelStrip::LoadNextlevel() {
    if (ops::levelLocked(pNum)) return;
    GameManager::Instance().i_CurrentLevel = pNum;
    ops::setActive(loading.get(), true);
    world().loadSceneAsync(2);
    ops::setActive(play.get(), false);
    ops::setActive(backlev.get(), false);
    ops::setActive(next.get(), false);
    ops::setActive(back.get(), false);
}

void SlidingLevelStrip::backlevel() { world().loadScene(0); }

void SlidingLevelStrip::bind(engine::TypeBuilder<SlidingLevelStrip>& t) {
    t.field("pNum", &SlidingLevelStrip::pNum)
        .field("locked", &SlidingLevelStrip::locked)
        .field("loading", &SlidingLevelStrip::loading)
        .field("next", &SlidingLevelStrip::next)
        .field("back", &SlidingLevelStrip::back)
        .field("play", &SlidingLevelStrip::play)
        .field("backlev", &SlidingLevelStrip::backlev)
        .field("check1", &SlidingLevelStrip::check1)
        .field("check2", &SlidingLevelStrip::check2);
    // nextB() and backb() pass "finals" and "final" as text, so the names registered here must
    // keep matching those strings.
    t.method("nextB", &SlidingLevelStrip::nextB)
        .method("backb", &SlidingLevelStrip::backb)
        .method("LoadNextlevel", &SlidingLevelStrip::LoadNextlevel)
        .method("backlevel", &SlidingLevelStrip::backlevel)
        .method("finals", &SlidingLevelStrip::finals)
        .method("final", &SlidingLevelStrip::final)
        .method("finalss", &SlidingLevelStrip::finalss)
        .method("finalsss", &SlidingLevelStrip::finalsss)
        .method("arrowmethod", &SlidingLevelStrip::arrowmethod);
}
