/*
 * Hides the controls and minimap on request and runs the hand-over from the first vessel to the
 * second. `fire` sets a flag that `update` polls; on level 2 this starts a chain in which each
 * step launches the next: `fad`, `fadeOut`, `fadeIn`, `animation`, `ending`, `unhidecontrol`. The
 * steps are linked by timed invokes and fade callbacks, so breaking one link leaves the later
 * steps unrun. `GameManager` carries the current level and the `cars` value that decides whether
 * `cam2` is shown.
 */
#include "game/craft/ControlsHider.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/Minimap.h"
#include "engine/kits/VehicleController.h"
#include "game/SceneOps.h"
#include "game/hazards/FailureSteps.h"
#include "game/level/Fade.h"
#include "game/state/GameManager.h"

void ControlsHider::bind(engine::TypeBuilder<ControlsHider>& t) {
    using C = ControlsHider;
    t.field("controls", &C::controls).field("toopcontrols", &C::toopcontrols);
    t.field("shipbtn", &C::shipbtn).field("topobtn", &C::topobtn).field("ship", &C::ship).field("map", &C::map);
    t.field("ani", &C::ani).field("came", &C::came).field("boatship", &C::boatship);
    t.field("cam1", &C::cam1).field("cam2", &C::cam2).field("playerbar", &C::playerbar);
    t.field("ships", &C::ships).field("fies", &C::fies).field("arr", &C::arr).field("playerarr", &C::playerarr);
    t.field("fadeImg", &C::fadeImg).field("tranparancy", &C::tranparancy).field("tranparancy1", &C::tranparancy1);
    t.field("fir", &C::fir).field("check", &C::check);
    t.field("fadeOutSteps", &C::fadeOutSteps).field("fadeInSteps", &C::fadeInSteps);
    t.method("shipcontrols", &C::shipcontrols).method("toopcontrol", &C::toopcontrol);
    t.method("fire", &C::fire).method("wait", &C::wait).method("fad", &C::fad);
    t.method("animation", &C::animation).method("ending", &C::ending).method("unhidecontrol", &C::unhidecontrol);
}

namespace {

GameManager& gm() { return GameManager::Instance(); }

// An index past the end gives null, just like an empty slot, so callers can name fixed positions
// without checking the list's size.
engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& v, std::size_t i) {
    return i < v.size() ? v[i].get() : nullptr;
}

void setMapIconShown(engine::GameObject* go, bool on) {
    if (!go) return;
    if (auto* icon = go->getComponent<engine::MapIcon>()) icon->setVisible(on);
}

bool levelWithPlayerBar() {
    const int level = gm().i_CurrentLevel;
    return level == 7 || level == 10;
}

}  // namespace

// Tries the map's own children first, then takes the first system in the world whose panel is this
// map. The result is null when there is no map or no match, and `ending` then skips the
// retargeting.
engine::MapSystem* ControlsHider::mapSystem() const {
    // The map system that follows the craft: on the minimap itself, or one that draws into it.
    engine::GameObject* m = map.get();
    if (!m) return nullptr;
    if (auto* own = m->getComponentInChildren<engine::MapSystem>(true)) return own;
    for (engine::MapSystem* s : world().findObjectsOfType<engine::MapSystem>(true))
        if (s->panel.get() == m) return s;
    return nullptr;
}

void ControlsHider::start() {
    tranparancy = 0;
    tranparancy1 = 1;
    fir = false;
    check = false;
    // The ending leaves the audio paused for the rest of its level only: a level played again
    // (the replay button reloads this scene) is heard from its start.
    game::setAudioPaused(false);
}

// Counterpart of `toopcontrol`: here `topobtn` goes off on every level and `shipbtn` on level 1
// alone, and there the roles are swapped. This one shows the `arr[0]` map icon, which the other
// hides.
void ControlsHider::shipcontrols() {
    game::hideTimerHud();
    game::setKinematic(ship.get(), true);
    game::setActive(topobtn.get(), false);
    if (gm().i_CurrentLevel == 1) game::setActive(shipbtn.get(), false);
    game::setActive(cam2.get(), false);
    setMapIconShown(at(arr, 0), true);
    game::setActive(map.get(), false);
    // `unhidecontrol` later sets the scale of these same four entries.
    game::collapseControls(controls, 4);
    if (levelWithPlayerBar()) game::setActive(playerbar.get(), false);
}

void ControlsHider::toopcontrol() {
    game::hideTimerHud();
    game::setKinematic(ship.get(), true);
    if (gm().i_CurrentLevel == 1) game::setActive(topobtn.get(), false);
    game::setActive(shipbtn.get(), false);
    game::setActive(cam2.get(), false);
    setMapIconShown(at(arr, 0), false);
    setMapIconShown(at(playerarr, 0), false);
    game::setActive(map.get(), false);
    game::setActive(toopcontrols.get(), false);
    if (levelWithPlayerBar()) game::setActive(playerbar.get(), false);
}

void ControlsHider::wait() { game::completionHandOver(); }

void ControlsHider::update() {
    // `fir` stays set until the next `start`, so the code below runs again every frame. Level 1
    // can repeat its call, but level 2 needs `check` to schedule `fad` a single time. Other levels
    // do nothing here.
    if (!fir) return;
    const int level = gm().i_CurrentLevel;
    if (level == 1) {
        game::setActive(at(fies, 0), true);
    } else if (level == 2 && !check) {
        check = true;
        game::setActive(at(fies, 1), true);
        invoke("fad", 1.0f);
    }
}

void ControlsHider::fad() {
    game::setActive(at(ships, 0), false);
    startSequence(fadeOut());
}

// The camera and the first vessel are switched off inside the callback, and the fade back is
// started from there too, so it cannot begin before they are gone.
engine::Sequence ControlsHider::fadeOut() {
    return fade_.toBlack(true, [this] {
        game::setActive(came.get(), false);
        game::setActive(ship.get(), false);
        startSequence(fadeIn());
    });
}

engine::Sequence ControlsHider::fadeIn() {
    return fade_.fromBlack("controlshide", "bbb", [this] { animation(); });
}

// Reached from the callback of `fadeIn`; the animation object stays on for 4 seconds before
// `ending` removes it and brings in the second vessel.
void ControlsHider::animation() {
    game::setActive(ani.get(), true);
    invoke("ending", 4.0f);
}

void ControlsHider::ending() {
    game::setActive(ani.get(), false);
    GameManager& g = gm();
    // Must be set before `unhidecontrol`, which shows `cam2` only while `cars` is 0; with 1 it is
    // switched off.
    g.cars = 1;
    g.i = 1;
    unhidecontrol();
    game::setActive(boatship.get(), true);
    // The map system was following another target, so it has to be pointed at the new vessel.
    if (engine::MapSystem* system = mapSystem()) system->setTarget(boatship.get());
    // Level 2 turns on `arr` entries 1 and 2, level 11 entries 3 to 5, and any other level none.
    if (g.i_CurrentLevel == 2) {
        // The game audio stays paused for the rest of this level.
        game::setActive(at(arr, 1), true);
        game::setActive(at(arr, 2), true);
    } else if (g.i_CurrentLevel == 11) {
        game::setActive(at(arr, 3), true);
        game::setActive(at(arr, 4), true);
        game::setActive(at(arr, 5), true);
        game::setAudioPaused(false);
    }
}

void ControlsHider::unhidecontrol() {
    game::setActive(cam1.get(), true);
    game::setActive(cam2.get(), gm().cars == 0);
    if (engine::GameObject* c = cam1.get())
        if (auto* follow = c->getComponent<engine::FollowCamera>()) {
            // The follow camera moves to the second vessel, since `fadeOut` has switched the first
            // one off. A `cam1` without that component is just shown.
            follow->setTarget(boatship.get());
            follow->distance = 10;
            follow->height = 3;
        }
    game::setHudItemShown("TimerText", true, false);
    game::setHudItemShown("TimerBg", true, false);
    game::setHudItemShown("PauseBtn", true, true);
    // The first two controls have a normal scale of 1 and the last two of 2, so one common value
    // would size half of them wrongly.
    game::setLocalScale(at(controls, 0), 1);
    game::setLocalScale(at(controls, 1), 1);
    game::setLocalScale(at(controls, 2), 2);
    game::setLocalScale(at(controls, 3), 2);
    game::setActive(map.get(), true);
}
