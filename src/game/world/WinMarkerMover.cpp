/*
 * Moves the win marker up and later down, and freezes the craft during the rise. The state goes
 * from Waiting to Held once the marker is visible, and to Released when the rise ends in stop2 or
 * Down cuts it short. Tweens report back by method name, so stop2 and stop3 must stay bound under
 * the strings passed to moveLocal.
 */
#include "game/world/WinMarkerMover.h"

#include "engine/render/Camera.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

void WinMarkerMover::bind(engine::TypeBuilder<WinMarkerMover>& t) {
    t.field("camer", &WinMarkerMover::camer);
    t.field("win", &WinMarkerMover::win);
    t.field("arrow", &WinMarkerMover::arrow);
    t.field("car", &WinMarkerMover::car);
    t.method("stop2", &WinMarkerMover::stop2);
    t.method("Down", &WinMarkerMover::Down);
    t.method("stop3", &WinMarkerMover::stop3);
}

// Level 4 gives cars 4 and 5. Unlisted levels get first 0 and last -1, so the loop in setHeld does
// not run and only car[0] is affected.
WinMarkerMover::Range WinMarkerMover::released(int level) {
    switch (level) {
        case 1:
            return {1, 1};
        case 2:
            return {2, 3};
        case 4:
            return {4, 5};
        case 5:
            return {6, 8};
        case 7:
            return {9, 11};
        case 8:
            return {12, 15};
        case 10:
            return {16, 19};
        case 12:
            return {20, 24};
        default:
            return {0, -1};
    }
}

// Lists shorter than the level table expects give null instead of reading past the end.
engine::GameObject* WinMarkerMover::carAt(int i) const {
    return i >= 0 && i < static_cast<int>(car.size()) ? car[static_cast<std::size_t>(i)].get() : nullptr;
}

void WinMarkerMover::pauseButtonShown(bool on) {
    // The whole button, its "II" label included: meshes of the object alone left an empty square.
    game::setHudItemShown("PauseBtn", on, on);
}

void WinMarkerMover::setHeld(bool held) {
    game::setKinematic(carAt(0), held);
    const Range r = released(GameManager::Instance().i_CurrentLevel);
    for (int i = r.first; i <= r.last; ++i) game::setKinematic(carAt(i), held);
}

void WinMarkerMover::start() { game::moveLocal(win.get(), 'y', 15.68f, 5, "easeInCubic", gameObjectPtr(), "stop2"); }

void WinMarkerMover::update() {
    if (hold_ != Hold::Waiting) return;
    const engine::GameObject* marker = win.get();
    if (!marker || !marker->activeInHierarchy()) return;
    setHeld(true);
    hold_ = Hold::Held;
}

void WinMarkerMover::stop2() {
    game::setActive(camer.get(), false);
    pauseButtonShown(true);
    setHeld(false);
    // Set even if nothing was held, so a marker shown after the rise cannot freeze the craft with
    // no stop2 left to free them.
    hold_ = Hold::Released;
}

void WinMarkerMover::Down() {
    // The lowering tween replaces a rise still running, whose stop2 then never comes: let go here.
    if (hold_ == Hold::Held) {
        setHeld(false);
        hold_ = Hold::Released;
    }
    if (GameManager::Instance().i_CurrentLevel == 1) {
        game::setActive(arrow.get(), true);
        pauseButtonShown(false);
        game::setActive(carAt(1), false);
        game::setKinematic(carAt(1), true);
    }
    pauseButtonShown(false);
    game::setActive(camer.get(), true);
    game::moveLocal(win.get(), 'y', 14, 5, "easeInCubic", gameObjectPtr(), "stop3");
}

void WinMarkerMover::stop3() {
    engine::GameObject* c = camer.get();
    game::setActive(c, false);
    if (c)
        if (auto* cam = c->getComponent<engine::Camera>()) cam->depth = -2;
}
