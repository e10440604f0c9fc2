/*
 * Runs each level as a table of one-shot steps, matched by trigger name and current level when the
 * craft enters a mission trigger. A step swaps one stop for the next, finishes the level through
 * wait(), or starts a fade. The fade chains fadeOut(), relocate(), fadeIn() and animation(), and
 * animation() then schedules either wait() or unhide1(), which opens a second stage. The choice
 * between those two hangs on the manager's `count`, which is shared state: unhide1() sets it to 2
 * so that the next fade takes the closing branch.
 */
#include "game/missions/CheckpointChain.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/SceneOps.h"
#include "game/craft/CompanionFollower.h"
#include "game/hazards/FailureSteps.h"
#include "game/level/Fade.h"
#include "game/state/GameManager.h"

namespace {

GameManager& gm() { return GameManager::Instance(); }

// Looks up a list entry without trusting the index: negative or past-the-end gives nullptr, as
// does an empty reference. Scenes may therefore fill the lists to different lengths.
engine::GameObject* at(const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

void enableFollower(engine::GameObject* go) {
    if (!go) return;
    if (auto* f = go->getComponent<CompanionFollower>()) f->setEnabled(true);
}

}  // namespace

// The strings are what scenes and invoke() use, and they need not equal the C++ names: "fadeOut"
// starts fadeOutStart(). The delayed calls in this file pass "wait", "wait2", "winingani" and
// "unhide1", so renaming one of these means changing both places.
void CheckpointChain::bind(engine::TypeBuilder<CheckpointChain>& t) {
    t.field("tranparancy", &CheckpointChain::tranparancy);
    t.field("tranparancy1", &CheckpointChain::tranparancy1);
    t.field("fadeImg", &CheckpointChain::fadeImg);
    t.field("controls", &CheckpointChain::controls);
    t.field("map", &CheckpointChain::map);
    t.field("timer", &CheckpointChain::timer);
    t.field("man", &CheckpointChain::man);
    t.field("carcamer", &CheckpointChain::carcamer);
    t.field("bar", &CheckpointChain::bar);
    t.field("liftcontrol", &CheckpointChain::liftcontrol);
    t.field("boat", &CheckpointChain::boat);
    t.field("stops", &CheckpointChain::stops);
    t.field("anima", &CheckpointChain::anima);
    t.field("chart", &CheckpointChain::chart);
    t.field("camers", &CheckpointChain::camers);
    t.field("check", &CheckpointChain::check);
    t.field("check1", &CheckpointChain::check1);
    t.field("check2", &CheckpointChain::check2);
    t.field("check3", &CheckpointChain::check3);
    t.field("check4", &CheckpointChain::check4);
    t.field("check5", &CheckpointChain::check5);
    t.field("check6", &CheckpointChain::check6);
    t.field("check7", &CheckpointChain::check7);
    t.field("check8", &CheckpointChain::check8);
    t.field("fadeOutSteps", &CheckpointChain::fadeOutSteps);
    t.field("fadeInSteps", &CheckpointChain::fadeInSteps);
    t.method("hide", &CheckpointChain::hide);
    t.method("wait", &CheckpointChain::wait);
    t.method("fadeOut", &CheckpointChain::fadeOutStart);
    t.method("fadeIn", [](CheckpointChain& g, const engine::MethodArg&) { g.startSequence(g.fadeIn()); });
    t.method("animation", &CheckpointChain::animation);
    t.method("winingani", &CheckpointChain::winingani);
    t.method("wait2", &CheckpointChain::wait2);
    t.method("hide1", &CheckpointChain::hide1);
    t.method("unhide1", &CheckpointChain::unhide1);
}

// The table is built on the first call and shared by all instances, which is why flags are member
// pointers and actions take the component as an argument. Order matters where a name and level
// occur twice, because the first row with a clear flag wins. Rows of one level that share a flag
// exclude each other: in level 8, "Collider82", "81complete" and "Collider1" all use check1, so
// whichever fires first blocks the other two.
const std::vector<CheckpointChain::Rule>& CheckpointChain::rules() {
    using G = CheckpointChain;
    static const std::vector<Rule> table = {
        {"Collider1", 1, &G::check,
         [](G& g) {
             g.destroyStop(40);
             g.finish(5, true);
         }},
        {"Collider2", 2, &G::check1,
         [](G& g) {
             enableFollower(g.man.get());
             // Stops form a chain in which the one shown by a step is removed by the next. Here 0
             // gives way to 1, and "Collider21" then destroys 1 before finishing.
             g.advance(0, 1);
         }},
        {"Collider21", 2, &G::check2,
         [](G& g) {
             g.destroyStop(1);
             g.finish(5, true);
         }},
        {"Collider3", 3, &G::check1, [](G& g) { g.advance(2, 3); }},
        {"Collider31", 3, &G::check, [](G& g) { g.finish(5, false); }},
        {"Collider4", 4, &G::check1, [](G& g) { g.advance(4, 5); }},
        {"Collider41", 4, &G::check, [](G& g) { g.advance(5, 6); }},
        {"Collider42", 4, &G::check2, [](G& g) { g.finish(5, false); }},
        {"Collider5", 5, &G::check3, [](G& g) { g.advance(7, 8); }},
        {"Collider51", 5, &G::check1, [](G& g) { g.advance(8, 9); }},
        {"Collider52", 5, &G::check2,
         [](G& g) {
             g.destroyStop(9);
             g.finish(5, false);
         }},
        {"Collider6", 6, &G::check, [](G& g) { g.advance(10, 11); }},
        {"Collider61", 6, &G::check1, [](G& g) { g.advance(11, 12); }},
        {"Collider62", 6, &G::check2, [](G& g) { g.advance(12, 13); }},
        {"Collider63", 6, &G::check3, [](G& g) { g.advance(13, 14); }},
        {"Collider65", 6, &G::check5, [](G& g) { g.finish(5, false); }},
        {"Collider7", 7, &G::check1, [](G& g) { g.advance(15, 16); }},
        {"Collider71", 7, &G::check, [](G& g) { g.advance(16, 17); }},
        {"Collider72", 7, &G::check2, [](G& g) { g.advance(17, 18); }},
        {"Collider73", 7, &G::check3, [](G& g) { g.advance(18, 19); }},
        {"Collider74", 7, &G::check4, [](G& g) { g.advance(19, 20); }},
        {"Collider75", 7, &G::check5, [](G& g) { g.finish(5, false); }},
        {"Collider8", 8, &G::check2, [](G& g) { g.advance(21, 22); }},
        {"Collider81", 8, &G::check, [](G& g) { g.advance(22, 23); }},
        {"Collider82", 8, &G::check1, [](G& g) { g.advance(23, 24); }},
        {"Collider83", 8, &G::check3, [](G& g) { g.advance(24, 25); }},
        {"Collider84", 8, &G::check4, [](G& g) { g.advance(25, 26); }},
        {"Collider85", 8, &G::check5, [](G& g) { g.advance(26, 27); }},
        {"Collider86", 8, &G::check6,
         [](G& g) {
             g.destroyStop(27);
             g.finish(5, false);
         }},
        {"Collider9", 9, &G::check2,
         [](G& g) {
             enableFollower(at(g.chart, 0));
             // Shows the second chart entry one step before "Collider91" enables its follower.
             game::setActive(at(g.chart, 1), true);
             g.advance(28, 29);
         }},
        {"Collider91", 9, &G::check,
         [](G& g) {
             enableFollower(at(g.chart, 1));
             g.advance(29, 30);
         }},
        {"Collider92", 9, &G::check1, [](G& g) { g.advance(30, 31); }},
        {"Collider93", 9, &G::check3,
         [](G& g) {
             g.destroyStop(31);
             g.finish(5, false);
         }},
        {"Collider10", 10, &G::check2, [](G& g) { g.advance(32, 33); }},
        {"Collider101", 10, &G::check1, [](G& g) { g.advance(33, 34); }},
        {"Collider102", 10, &G::check, [](G& g) { g.advance(34, 35); }},
        {"Collider103", 10, &G::check3, [](G& g) { g.advance(35, 36); }},
        {"Collider104", 10, &G::check4, [](G& g) { g.advance(36, 37); }},
        {"Collider105", 10, &G::check5, [](G& g) { g.advance(37, 38); }},
        {"Collider106", 10, &G::check6, [](G& g) { g.advance(38, 39); }},
        {"Collider107", 10, &G::check7,
         [](G& g) {
             g.destroyStop(39);
             g.finish(5, false);
         }},
        {"11", 11, &G::check1,
         [](G& g) {
             // These endings play a clip before the hand-over: winingani() runs after 3 s and
             // calls wait() 5 s later, so the outcome comes 8 s after the trigger.
             g.hide();
             game::setActive(g.carcamer.get(), true);
             gm().gamewin = true;
             gm().AddBonusSeconds(10);
             g.invoke("winingani", 3.0f);
         }},
        {"12", 12, &G::check3,
         [](G& g) {
             g.hide();
             game::setActive(g.carcamer.get(), true);
             gm().gamewin = true;
             gm().AddBonusSeconds(10);
             g.invoke("winingani", 3.0f);
         }},
        {"81complete", 8, &G::check1,
         [](G& g) { g.holdAndFade(5, true); }},
        {"9complete", 9, &G::check2,
         [](G& g) { g.holdAndFade(3, false); }},
        {"91complete", 9, &G::check1,
         [](G& g) { g.holdAndFade(5, true); }},
        {"10complete", 10, &G::check2,
         [](G& g) { g.holdAndFade(3, false); }},
        {"11complete", 10, &G::check1,
         [](G& g) { g.holdAndFade(5, true); }},
        {"11complete", 11, &G::check,
         [](G& g) {
             // Unlike holdAndFade(), this row starts the fade without looking at the game-over,
             // time-over and pause flags.
             g.craftKinematic(true);
             g.hide();
             gm().gamewin = true;
             gm().AddBonusSeconds(5);
             g.fadeOutStart();
         }},
        {"12complete", 12, &G::check3,
         [](G& g) {
             // This row leaves the win flag and the bonus alone; "13complete" sets both in the
             // same level.
             g.craftKinematic(true);
             game::destroyComponents(at(g.chart, 0), "MapIcon");
             game::destroyComponents(at(g.chart, 7), "MapIcon");
             g.hide();
             g.fadeOutStart();
         }},
        {"13complete", 12, &G::check,
         [](G& g) {
             g.hide();
             g.craftKinematic(true);
             gm().gamewin = true;
             gm().AddBonusSeconds(3);
             g.wait();
         }},
        {"Collider6", 6, &G::check2,
         [](G& g) {
             // An earlier row has the same name and level with `check`, so this one is reached
             // only on a later entry, once `check` is set and while check2 is still clear.
             g.truckStop();
             // The alphas go back to 0 and 1 before the fade starts, so a fade that ran earlier
             // does not leave its end values behind.
             g.resetAlphas();
             g.fadeOutStart();
         }},
        {"Finish Line", 7, &G::check1, [](G& g) { g.finishLine(); }},
        {"Collider4", 7, &G::check,
         [](G& g) {
             g.truckStop();
             g.fadeOutStart();
         }},
        {"Collider1", 8, &G::check1,
         [](G& g) {
             g.truckStop();
             g.fadeOutStart();
         }},
        {"Finish Line", 8, &G::check2, [](G& g) { g.finishLine(); }},
        {"Collider4", 8, &G::check3,
         [](G& g) {
             g.truckStop();
             g.resetAlphas();
             g.fadeOutStart();
         }},
        {"Collider8", 8, &G::check4,
         [](G& g) {
             g.truckStop();
             g.resetAlphas();
             g.fadeOutStart();
         }},
    };
    return table;
}

// Clears the step flags for a fresh run, overwriting any values given to the bound fields before
// start.
void CheckpointChain::start() { check = check1 = check2 = check3 = check4 = check5 = check6 = check7 = check8 = false; }

void CheckpointChain::onTriggerEnter(engine::GameObject& other) {
    GameManager& g = gm();
    // Happens before the tag test, so entering any trigger clears the dialog flag, not just a
    // mission one.
    g.b_IsDialogOpened = false;
    if (!other.compareTag("MissionCollider")) return;
    for (const Rule& r : rules()) {
        // Name, level and a clear flag must all hold. A used row is skipped rather than ending the
        // search, which lets a later row with the same name and level take its turn.
        if (other.name() != r.name || g.i_CurrentLevel != r.level || this->*r.flag) continue;
        // Set before the action runs, so the step already counts as taken if the action leads back
        // here.
        this->*r.flag = true;
        r.action(*this);
        // One entry fires at most one step, even if the action has just made another row eligible.
        return;
    }
}

// --- step actions -----------------------------------------------------------------------------

engine::GameObject* CheckpointChain::stop(int index) const { return at(stops, index); }

void CheckpointChain::destroyStop(int index) {
    if (auto* s = stop(index)) world().destroy(s);
}

void CheckpointChain::activateStop(int index) { game::setActive(stop(index), true); }

// Takes list indices, not step numbers: advance(10, 11) destroys stop 10 and shows stop 11. A
// missing stop on either side does not hold up the other.
void CheckpointChain::advance(int from, int to) {
    destroyStop(from);
    activateStop(to);
}

// The win flag and bonus are set before wait() so that they are in place when the hand-over runs.
// With waitNow that happens within this same call, otherwise half a second later.
void CheckpointChain::finish(float bonus, bool waitNow) {
    hide();
    gm().gamewin = true;
    gm().AddBonusSeconds(bonus);
    if (waitNow)
        wait();
    else
        invoke("wait", 0.5f);
}

// Holds back only the fade. In holdAndFade() the HUD is already hidden and the bonus credited by
// the time this is asked.
void CheckpointChain::fadeUnlessStopped() {
    const GameManager& g = gm();
    if (!g.gameover && !g.timeover && !g.pause) fadeOutStart();
}

// Finds the truck by object name on each call, so the scene object must keep the name
// "Model_Truck".
void CheckpointChain::truckStop() { game::setKinematic(game::findObject("Model_Truck"), true); }

void CheckpointChain::craftKinematic(bool on) { game::setKinematic(gameObjectPtr(), on); }

void CheckpointChain::finishLine() {
    hide();
    if (auto* s = stop(0)) {
        // Activated before its audio is played, since the stop may still be inactive at this
        // point.
        s->setActive(true);
        game::playAudio(s);
    }
    gm().gamewin = true;
    gm().AddBonusSeconds(6);
    // The finish-line camera set-up lives on `man` as a follow camera, switched on here.
    game::setBehaviourEnabled(man.get(), "FollowCamera", true);
    if (auto* cam = carcamer.get()) {
        engine::Vector3 p = cam->transform().localPosition();
        // Raises the camera by 3 in its parent's space; a local height of 2 becomes 5.
        cam->transform().setLocalPosition({p.x, p.y + 3, p.z});
        game::releaseFollowCamera(cam, 5);
    }
    // The craft spins about z until wait2() makes it kinematic one second later. The hand-over
    // follows at 6 s, leaving 5 s with the craft held.
    game::setAngularVelocity(gameObjectPtr(), {0, 0, 2});
    invoke("wait2", 1.0f);
    invoke("wait", 6.0f);
}

// --- HUD and hand-over -------------------------------------------------------------------------

void CheckpointChain::hide() {
    // Scaling to 0 hides the controls while their objects stay active, unlike the map and bar
    // below. unhide1() has to reverse both the scale and the mesh switches.
    for (int k = 0; k < 3; ++k) game::setLocalScale(at(controls, k), 0);
    game::setMeshesEnabled(at(controls, 1), false);
    game::setMeshesEnabled(at(controls, 2), false);
    game::setActive(map.get(), false);
    game::setActive(bar.get(), false);
    game::stopAudio(timer.get());
    game::setHudItemShown("TimerText", false, false);
    game::setHudItemShown("TimerBg", false, false);
    game::setHudItemShown("PauseBtn", false, false);
}

void CheckpointChain::wait() { game::completionHandOver(); }

void CheckpointChain::winingani() {
    // The craft is frozen first so that physics does not move it during the clip and the 5 s
    // before the hand-over.
    craftKinematic(true);
    game::playClip(boat.get(), "wining");
    invoke("wait", 5.0f);
}

// The finishes that fade: the craft held where it is, the HUD hidden, the bonus, the win flag
// where the finish sets it, and the fade unless a stop holds it.
void CheckpointChain::holdAndFade(float bonus, bool win) {
    craftKinematic(true);
    hide();
    // With `win` false the flag is left as it was, not cleared: "9complete" credits 3 s and claims
    // no win, while "91complete" credits 5 s and does.
    if (win) gm().gamewin = true;
    gm().AddBonusSeconds(bonus);
    fadeUnlessStopped();
}

void CheckpointChain::wait2() { craftKinematic(true); }

// --- the fade ----------------------------------------------------------------------------------

engine::Sequence CheckpointChain::fadeOut() {
    // The callback runs at the black end of the fade. Relocation comes before the fade back
    // starts, so the stops are moved before the picture returns.
    return fade_.toBlack(true, [this] {
        relocate();
        startSequence(fadeIn());
    });
}

engine::Sequence CheckpointChain::fadeIn() {
    // animation() is tied to the end of this fade, so the craft is lifted and the next delay
    // starts counting only then.
    return fade_.fromBlack("GameWin", "fade in done", [this] { animation(); });
}

// Sets the stop's height to a fixed local -5 and turns it about y only. It does not show the stop;
// animation() does that after the fade.
void CheckpointChain::place(int index, float x, float z, float yaw) {
    if (auto* s = stop(index)) {
        s->transform().setLocalPosition({x, -5, z});
        s->transform().setLocalRotation(engine::Quaternion::euler(0, yaw, 0));
    }
    // Outside the test above, so the follow camera is switched off even when the stop is missing.
    game::setBehaviourEnabled(carcamer.get(), "FollowCamera", false);
}

// The indices here and in animation() must agree: a stop placed here is the one shown there. Level
// 7, for example, places and shows stop 1 on its first fade and stop 3 on its second. Levels
// outside 1 to 10 change nothing.
void CheckpointChain::relocate() {
    const GameManager& g = gm();
    // True for the fade that ends a first stage. Once unhide1() has set `count` to 2, the same
    // level takes its else branch.
    const bool first = g.count == 1;
    switch (g.i_CurrentLevel) {
        case 1:
            game::setActive(stop(0), false);
            place(1, 422.84f, 527.43f, 90);
            break;
        case 2:
            game::setActive(stop(2), false);
            place(3, 377.75f, 467.5f, 90);
            break;
        case 3:
            if (first) {
                destroyStop(4);
                place(5, 373.5f, 465.5f, 270);
            } else {
                // Restores the starting alphas while the screen is black, just before fadeIn() is
                // started by the same callback.
                resetAlphas();
                game::setActive(stop(6), false);
                place(8, 288.63f, 458.75f, 180);
            }
            break;
        case 4:
            // No stop is placed in this level, so the camera switch that place() would make is
            // made here directly. The first fade of level 9 does the same.
            game::setBehaviourEnabled(carcamer.get(), "FollowCamera", false);
            game::setActive(stop(9), false);
            break;
        case 5:
            game::setActive(stop(11), false);
            place(1, 422.84f, 527.43f, 90);
            break;
        case 6:
            if (first) {
                destroyStop(12);
                place(8, 462, 386.2f, 90);
            } else {
                resetAlphas();
                game::setActive(stop(13), false);
                place(8, 602.6f, 524, 90);
            }
            break;
        case 7:
            if (first) {
                destroyStop(15);
                place(1, 422.84f, 527.43f, 90);
            } else {
                resetAlphas();
                game::setActive(stop(16), false);
                place(3, 377.75f, 467.5f, 90);
            }
            break;
        case 8:
            if (first) {
                destroyStop(18);
                place(8, 290, 400, 180);
            } else {
                resetAlphas();
                game::setActive(stop(19), false);
                place(8, 625, 416.23f, 0);
            }
            break;
        case 9:
            if (first) {
                destroyStop(21);
                game::setBehaviourEnabled(carcamer.get(), "FollowCamera", false);
            } else {
                resetAlphas();
                game::setActive(stop(23), false);
                place(1, 422.84f, 527.43f, 90);
            }
            break;
        case 10:
            if (first) {
                destroyStop(25);
                place(8, 575.3f, 600, 90);
            } else {
                resetAlphas();
                game::setActive(stop(26), false);
                place(8, 462, 386.2f, 90);
            }
            break;
        default:
            break;
    }
}

// Ends the fade by lifting the craft, showing the stop for the level and stage, and scheduling
// what comes next by name: "wait" hands the mission over, "unhide1" returns control to the player.
void CheckpointChain::animation() {
    const GameManager& g = gm();
    const int level = g.i_CurrentLevel;
    // Levels 11 and 12 also fade, but they leave here without a lift, a stop or a delayed call.
    if (level < 1 || level > 10) return;
    engine::Transform& t = transform();
    engine::Vector3 p = t.position();
    // Keeps x and z and adds 50 to the height, so a craft at y 2 is given y 52. In the second
    // stages of levels 6 to 10, dropCraft() brings it back down.
    t.setLocalPosition({p.x, p.y + 50, p.z});
    const bool first = g.count == 1;
    switch (level) {
        case 1:
        case 5:
            activateStop(1);
            invoke("wait", 3);
            break;
        case 2:
            activateStop(3);
            invoke("wait", 3);
            break;
        case 3:
            activateStop(first ? 5 : 8);
            // With `count` at 1 this shows stop 5 and reopens the HUD after 3 s; otherwise it
            // shows stop 8 and hands over after 3 s.
            invoke(first ? "unhide1" : "wait", 3);
            break;
        case 4:
            activateStop(10);
            invoke("wait", 4);
            break;
        case 6:
        case 8:
        case 10:
            activateStop(8);
            invoke(first ? "unhide1" : "wait", 4);
            break;
        case 7:
            activateStop(first ? 1 : 3);
            if (first)
                invoke("unhide1", 3);
            else
                invoke("wait", 4);
            break;
        case 9:
            // Stop 22 appears where the scene put it, since relocate() places nothing on this
            // level's first fade; stop 1 has been placed for the second.
            activateStop(first ? 22 : 1);
            if (first)
                invoke("unhide1", 5);
            else
                invoke("wait", 3);
            break;
        default:
            break;
    }
}

// --- second stage ------------------------------------------------------------------------------

void CheckpointChain::dropCraft() {
    // Sets a fixed height instead of subtracting the 50 of animation(), so the result does not
    // depend on how high the craft was.
    engine::Vector3 p = transform().position();
    transform().setLocalPosition({p.x, -4.24f, p.z});
}

// Opens the second stage in a fixed order: HUD and controls return, the craft and stops are set
// for the level, and physics is released last. Levels without a case below get only the HUD part.
void CheckpointChain::unhide1() {
    game::setAudioPaused(false);
    // The first stage's fade has used both alphas, so they are reset for the one that closes the
    // second stage.
    resetAlphas();
    for (int k = 0; k < 3; ++k) game::setLocalScale(at(controls, k), 1);
    // hide() switched these meshes off; without this the second stage's buttons work unseen.
    game::setMeshesEnabled(at(controls, 1), true);
    game::setMeshesEnabled(at(controls, 2), true);
    game::playAudio(timer.get());
    game::setActive(map.get(), true);
    game::setHudItemShown("TimerText", true, false);
    game::setHudItemShown("TimerBg", true, false);
    game::setHudItemShown("PauseBtn", true, true);
    GameManager& g = gm();
    const int level = g.i_CurrentLevel;
    auto carCamera = [this] { game::setBehaviourEnabled(carcamer.get(), "FollowCamera", true); };
    switch (level) {
        case 5:
            game::setActive(at(camers, 0), false);
            activateStop(0);
            game::setActive(stop(2), false);
            activateStop(3);
            // The lift stage began with hide1 taking the craft 20 down onto the lift; the second
            // stage starts where the craft came from. Another 20 down would leave it 40 under the
            // water it entered from, to be thrown out of the sea once it is dynamic again.
            transform().translate({0, 20, 0});
            activateStop(4);
            activateStop(5);
            g.count = 2;
            break;
        case 6:
            game::setActive(stop(8), false);
            carCamera();
            dropCraft();
            // The first of the two stops shown here is the one relocate() hides on the closing
            // fade: 13 in this level, 16 in level 7, 19 in level 8, 23 in level 9 and 26 in level
            // 10. Change them together.
            activateStop(13);
            activateStop(14);
            // Moves the level to its second stage; relocate() and animation() read this on the
            // next fade and then finish with "wait".
            g.count = 2;
            break;
        case 7:
            game::setActive(man.get(), true);
            game::setActive(stop(1), false);
            carCamera();
            dropCraft();
            activateStop(16);
            activateStop(17);
            g.count = 2;
            break;
        case 8:
        case 10:
            game::setActive(stop(8), false);
            carCamera();
            dropCraft();
            // Both levels share the rest of the case: level 8 continues with stops 19 and 20,
            // level 10 with 26 and 27.
            activateStop(level == 8 ? 19 : 26);
            activateStop(level == 8 ? 20 : 27);
            g.count = 2;
            break;
        case 9:
            game::setActive(stop(22), false);
            carCamera();
            dropCraft();
            activateStop(23);
            activateStop(24);
            g.count = 2;
            break;
        default:
            break;
    }
    // Released only after the craft has been moved, so physics resumes from the new position and
    // not from the height of the fade.
    if (level >= 5 && level <= 10) craftKinematic(false);
}

// Hands control to the lift: the craft's controls and map go, and the lift's controls appear.
// Where the craft is put depends on `count`, which is read here and not changed.
void CheckpointChain::hide1() {
    GameManager& g = gm();
    g.i = 2;
    // Covers controls 0 to 3, one more than hide() does.
    for (int k = 0; k < 4; ++k) game::setLocalScale(at(controls, k), 0);
    engine::Transform& t = transform();
    switch (g.count) {
        case 1:
            // Relative to where the craft is, which is why unhide1() can undo it in level 5 with
            // 20 up. The other two cases set a fixed local position and yaw, so the place the
            // craft came from is not kept.
            t.translate({0, -20, 0});
            break;
        case 2:
            t.setLocalPosition({237.24f, 2.42f, 209.12f});
            t.setLocalRotation(engine::Quaternion::euler(0, 180, 0));
            break;
        case 3:
            t.setLocalPosition({250, 0.513f, 323.25f});
            t.setLocalRotation(engine::Quaternion::euler(0, 90, 0));
            break;
        default:
            break;
    }
    game::setActive(map.get(), false);
    game::setActive(liftcontrol.get(), true);
}
