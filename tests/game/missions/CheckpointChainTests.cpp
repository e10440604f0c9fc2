/*
 * Drives CheckpointChain in a small scene and checks what trigger contacts do to the markers,
 * timer, HUD, camera, fade and closing dialog. Chain builds that scene, and its helpers deliver a
 * named contact on a chosen level or step the world in frames of 1/60 s, so a delayed call is seen
 * by running past its time. Some tests start from a contact, while others call a later stage such
 * as wait, relocate, animation or unhide1 directly. The stages share their state through the
 * GameManager singleton, which is why every Chain resets the game state before it builds anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToolkitButton.h"
#include "game/Game.h"
#include "game/craft/CompanionFollower.h"
#include "game/missions/CheckpointChain.h"
#include "game/state/GameManager.h"

namespace {

// Stands in for the level controller on "GamePlay": records which dialog was asked for.
class DialogRecorder : public engine::Behaviour {
public:
    ENGINE_TYPE(DialogRecorder, engine::Behaviour, "DialogRecorder")
    std::vector<std::string> calls;
    // Each request is appended, so comparing the list with a single entry also proves that the
    // dialog was not asked for twice.
    void ShowLevelCompleteDialog() { calls.push_back("complete"); }
    void ShowTimeOver() { calls.push_back("timeover"); }
    // The chain can't know this test type, so the methods are registered under the names by which
    // it asks for the dialogs. Renaming either string would cut the recorder off.
    static void bind(engine::TypeBuilder<DialogRecorder>& t) {
        t.method("ShowLevelCompleteDialog", &DialogRecorder::ShowLevelCompleteDialog);
        t.method("ShowTimeOver", &DialogRecorder::ShowTimeOver);
    }
};

constexpr float kDt = 1.0f / 60.0f;

// A gameplay scene reduced to what the chain touches: the craft with CheckpointChain, 41 markers, the
// HUD items, the dialog recorder, a fade image, a follow camera, a truck and one trigger per
// rule name.
struct Chain {
    engine::World w;
    // Points at the process-wide singleton, not at something this scene owns; its values last
    // until the next reset.
    GameManager* gm = nullptr;
    CheckpointChain* win = nullptr;
    engine::GameObject* craft = nullptr;
    engine::Rigidbody* body = nullptr;
    DialogRecorder* dialogs = nullptr;
    engine::GameObject* fade = nullptr;
    engine::GameObject* carcamer = nullptr;
    engine::GameObject* truck = nullptr;
    // References, not pointers: a destroyed stop is freed at the end of its frame and reads empty.
    std::vector<engine::Ref<engine::GameObject>> stops;
    // Holds the same objects in the same order as win->controls, so an index means the same
    // control in both.
    std::vector<engine::GameObject*> controls;

    Chain() {
        // The order matters: types are registered before components of those types are added, and
        // the game state is reset before the start hooks run, so no flag from an earlier scene is
        // seen.
        engine::registerEngineTypes();
        game::registerGameTypes();
        engine::TypeRegistry::instance().add<DialogRecorder>();
        game::resetGameState();
        gm = &GameManager::Instance();
        w.makeCurrent();

        dialogs = w.createObject("GamePlay")->addComponent<DialogRecorder>();
        w.createObject("TimerText")->addComponent<engine::TextMesh>();
        w.createObject("TimerBg")->addComponent<engine::MeshRenderer>();
        engine::GameObject* pause = w.createObject("PauseBtn");
        pause->addComponent<engine::MeshRenderer>();
        pause->addComponent<engine::ToolkitButton>();
        fade = w.createObject("FadeImage");
        fade->addComponent<engine::Image>();
        // Starts inactive, so an active image later means that a fade has begun.
        fade->setActive(false);
        carcamer = w.createObject("CarCamera");
        carcamer->addComponent<engine::FollowCamera>();
        truck = w.createObject("Model_Truck");
        truck->addComponent<engine::Rigidbody>();

        craft = w.createObject("JetSki");
        // The height of 0.5 is the base of later checks: a lift of 50 must end at 50.5.
        craft->transform().setPosition({10, 0.5f, 20});
        body = craft->addComponent<engine::Rigidbody>();
        win = craft->addComponent<CheckpointChain>();
        // The references are filled in before the first frame, so they are already in place when
        // the start hooks run.
        win->fadeImg.reset(fade);
        win->carcamer.reset(carcamer);
        for (int i = 0; i < 4; ++i) {
            controls.push_back(w.createObject("Control" + std::to_string(i)));
            win->controls.emplace_back(controls.back());
        }
        // The index is the stop number used by all the tables below. All stops start inactive, so
        // one that is active later was switched on by the chain or by the test itself.
        for (int i = 0; i < 41; ++i) {
            stops.push_back(w.createObject("Stop" + std::to_string(i)));
            stops.back()->setActive(false);
            win->stops.emplace_back(stops.back());
        }
        w.frame(kDt);  // start hooks
    }

    // Reuses an object only if both name and tag match, so repeated contacts come from the same
    // trigger, while the same name with another tag gets an object of its own.
    engine::GameObject* trigger(const std::string& name, const std::string& tag = "MissionCollider") {
        for (engine::GameObject* go : w.allObjects())
            if (go->name() == name && go->tag() == tag) return go;
        engine::GameObject* t = w.createObject(name);
        t->setTag(tag);
        return t;
    }
    // Overwrites the current level and then hands the contact straight to the craft. No physics
    // step is involved, so the rule has already acted when this returns, apart from its delayed
    // calls.
    void enter(const std::string& name, int level) {
        gm->i_CurrentLevel = level;
        craft->sendTriggerEnter(*trigger(name));
    }
    // Rounds up to whole frames, so at least the asked time passes: 0.02 s is 1.2 frames and runs
    // 2.
    void run(float seconds) {
        for (int n = static_cast<int>(std::ceil(seconds / kDt)); n > 0; --n) w.frame(kDt);
    }
    // Destroyed (freed, so the reference is empty) or queued for destruction at the frame's end.
    bool gone(int i) const {
        const auto& s = stops[static_cast<std::size_t>(i)];
        return !s || s->isPendingDestroy();
    }
    // A destroyed stop has an empty reference and counts as not shown, so callers need no check of
    // their own.
    bool shown(int i) const {
        const auto& s = stops[static_cast<std::size_t>(i)];
        return s && s->activeSelf();
    }
};

// A new Chain is built for each test, and its members and helpers can be used without a prefix.
struct ChainScene : ::testing::Test, Chain {};

// --- the step rules, one row per rule of every level --------------------------------------------

enum class Kind { Advance, FinishNow, FinishLater, Fade, FadeNoWin, Wining, FinishLine, TruckFade };

// The meaning of a and b depends on kind: an Advance needs both, a finish uses only a, and -1
// means that there is no marker to check. The bonus is in the units of gm->timer.
struct RuleCase {
    const char* name;
    int level;
    Kind kind;
    int a = -1, b = -1;  // advance a -> b; for finishes a marker destroyed (or -1)
    float bonus = 0;
};

// The name alone doesn't choose a rule. "Collider4" advances on level 4 but stops the truck on
// level 7, and "11complete" has a row for level 10 and another for level 11, so name and level
// have to be read together.
const RuleCase kRules[] = {
    {"Collider1", 1, Kind::FinishNow, 40, -1, 5},
    {"Collider2", 2, Kind::Advance, 0, 1},
    {"Collider21", 2, Kind::FinishNow, 1, -1, 5},
    {"Collider3", 3, Kind::Advance, 2, 3},
    {"Collider31", 3, Kind::FinishLater, -1, -1, 5},
    {"Collider4", 4, Kind::Advance, 4, 5},
    {"Collider41", 4, Kind::Advance, 5, 6},
    {"Collider42", 4, Kind::FinishLater, -1, -1, 5},
    {"Collider5", 5, Kind::Advance, 7, 8},
    {"Collider51", 5, Kind::Advance, 8, 9},
    {"Collider52", 5, Kind::FinishLater, 9, -1, 5},
    {"Collider6", 6, Kind::Advance, 10, 11},
    {"Collider61", 6, Kind::Advance, 11, 12},
    {"Collider62", 6, Kind::Advance, 12, 13},
    {"Collider63", 6, Kind::Advance, 13, 14},
    {"Collider65", 6, Kind::FinishLater, -1, -1, 5},
    {"Collider7", 7, Kind::Advance, 15, 16},
    {"Collider71", 7, Kind::Advance, 16, 17},
    {"Collider72", 7, Kind::Advance, 17, 18},
    {"Collider73", 7, Kind::Advance, 18, 19},
    {"Collider74", 7, Kind::Advance, 19, 20},
    {"Collider75", 7, Kind::FinishLater, -1, -1, 5},
    {"Collider8", 8, Kind::Advance, 21, 22},
    {"Collider81", 8, Kind::Advance, 22, 23},
    {"Collider82", 8, Kind::Advance, 23, 24},
    {"Collider83", 8, Kind::Advance, 24, 25},
    {"Collider84", 8, Kind::Advance, 25, 26},
    {"Collider85", 8, Kind::Advance, 26, 27},
    {"Collider86", 8, Kind::FinishLater, 27, -1, 5},
    {"Collider9", 9, Kind::Advance, 28, 29},
    {"Collider91", 9, Kind::Advance, 29, 30},
    {"Collider92", 9, Kind::Advance, 30, 31},
    {"Collider93", 9, Kind::FinishLater, 31, -1, 5},
    {"Collider10", 10, Kind::Advance, 32, 33},
    {"Collider101", 10, Kind::Advance, 33, 34},
    {"Collider102", 10, Kind::Advance, 34, 35},
    {"Collider103", 10, Kind::Advance, 35, 36},
    {"Collider104", 10, Kind::Advance, 36, 37},
    {"Collider105", 10, Kind::Advance, 37, 38},
    {"Collider106", 10, Kind::Advance, 38, 39},
    {"Collider107", 10, Kind::FinishLater, 39, -1, 5},
    {"11", 11, Kind::Wining, -1, -1, 10},
    {"12", 12, Kind::Wining, -1, -1, 10},
    {"81complete", 8, Kind::Fade, -1, -1, 5},
    {"9complete", 9, Kind::FadeNoWin, -1, -1, 3},
    {"91complete", 9, Kind::Fade, -1, -1, 5},
    {"10complete", 10, Kind::FadeNoWin, -1, -1, 3},
    {"11complete", 10, Kind::Fade, -1, -1, 5},
    {"11complete", 11, Kind::Fade, -1, -1, 5},
    {"12complete", 12, Kind::FadeNoWin, -1, -1, 0},
    {"13complete", 12, Kind::FinishNow, -1, -1, 3},
    {"Finish Line", 7, Kind::FinishLine, -1, -1, 6},
    {"Collider4", 7, Kind::TruckFade},
    {"Collider1", 8, Kind::TruckFade},
    {"Finish Line", 8, Kind::FinishLine, -1, -1, 6},
};

TEST(GameWinRules, EveryRuleDoesItsAction) {
    // Each row in a scene of its own: the flags of one rule must not leak into the next.
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(std::string(c.name) + " on level " + std::to_string(c.level));
        Chain s;
        // A known start turns the bonus into a plain difference: a timer of 105 after the contact
        // means a bonus of 5.
        s.gm->timer = 100;
        s.enter(c.name, c.level);
        const float bonus = s.gm->timer - 100;
        switch (c.kind) {
            case Kind::Advance:
                // The old marker is only queued for destruction by the contact; the frame lets
                // that finish.
                s.w.frame(kDt);
                EXPECT_TRUE(s.gone(c.a));
                EXPECT_TRUE(s.shown(c.b));
                EXPECT_FALSE(s.gm->gamewin);
                EXPECT_FLOAT_EQ(bonus, 0);
                break;
            case Kind::FinishNow:
                EXPECT_TRUE(s.gm->gamewin);
                EXPECT_FLOAT_EQ(bonus, c.bonus);
                // Checked before any frame is run, which is what separates this kind from
                // FinishLater.
                EXPECT_EQ(s.dialogs->calls, std::vector<std::string>{"complete"});
                if (c.a >= 0) {
                    s.w.frame(kDt);
                    EXPECT_TRUE(s.gone(c.a));
                }
                // The controls are hidden by scaling them to zero; the objects themselves stay
                // active.
                EXPECT_EQ(s.controls[0]->transform().localScale(), engine::Vector3(0, 0, 0));
                break;
            case Kind::FinishLater:
                EXPECT_TRUE(s.gm->gamewin);
                EXPECT_FLOAT_EQ(bonus, c.bonus);
                EXPECT_TRUE(s.dialogs->calls.empty());
                // Brackets the delay from both sides: nothing has been asked for after 0.45 s, and
                // the dialog has been asked for by 0.55 s.
                s.run(0.45f);
                EXPECT_TRUE(s.dialogs->calls.empty());
                s.run(0.1f);
                EXPECT_EQ(s.dialogs->calls, std::vector<std::string>{"complete"});
                if (c.a >= 0) {
                    EXPECT_TRUE(s.gone(c.a));
                }
                break;
            case Kind::Fade:
            case Kind::FadeNoWin:
                // One comparison serves both kinds. "9complete" adds 3 to the timer and fades
                // without winning, while "91complete" adds 5 and wins.
                EXPECT_EQ(s.gm->gamewin, c.kind == Kind::Fade);
                EXPECT_FLOAT_EQ(bonus, c.bonus);
                EXPECT_TRUE(s.body->isKinematic);
                EXPECT_TRUE(s.fade->activeSelf());
                break;
            case Kind::Wining:
                EXPECT_TRUE(s.gm->gamewin);
                EXPECT_FLOAT_EQ(bonus, c.bonus);
                EXPECT_TRUE(s.carcamer->activeSelf());
                // The contact only schedules the next step by name. About 3 s later that step
                // freezes the craft and schedules wait, which makes the hand-over, so the two
                // checks around the run follow the chain of delayed calls.
                EXPECT_TRUE(s.win->isInvoking("winingani"));
                s.run(3.05f);
                EXPECT_TRUE(s.body->isKinematic);
                EXPECT_TRUE(s.win->isInvoking("wait"));
                break;
            case Kind::FinishLine:
                EXPECT_TRUE(s.gm->gamewin);
                EXPECT_FLOAT_EQ(bonus, c.bonus);
                // This finish switches stop 0 on, whichever of its levels it is reached on.
                EXPECT_TRUE(s.shown(0));
                EXPECT_FLOAT_EQ(s.carcamer->transform().localPosition().y, 3);
                EXPECT_FLOAT_EQ(s.carcamer->getComponent<engine::FollowCamera>()->height, 5);
                // The camera must have let go of its target by the time the contact returns, along
                // with its new position and height.
                EXPECT_FALSE(s.carcamer->getComponent<engine::FollowCamera>()->target);
                // Two separate delays: the craft is frozen after about a second, but the dialog
                // must still be absent then and arrive within the next five seconds.
                s.run(1.05f);
                EXPECT_TRUE(s.body->isKinematic);
                EXPECT_TRUE(s.dialogs->calls.empty());
                s.run(5.0f);
                EXPECT_EQ(s.dialogs->calls, std::vector<std::string>{"complete"});
                break;
            case Kind::TruckFade:
                // Here it is the truck's body that must be frozen, and the fade starts without
                // counting as a win.
                EXPECT_TRUE(s.truck->getComponent<engine::Rigidbody>()->isKinematic);
                EXPECT_TRUE(s.fade->activeSelf());
                EXPECT_FALSE(s.gm->gamewin);
                break;
        }
    }
}

TEST_F(ChainScene, TriggersThatDoNothing) {
    struct Case {
        const char* what;
        std::function<void(ChainScene&)> act;
    } cases[] = {
        {"a matching name without the tag",
         [](ChainScene& s) {
             // Sets the level by hand because enter() uses the mission tag. Name and level both
             // fit a rule here, so the tag alone keeps it from firing.
             s.gm->i_CurrentLevel = 1;
             s.craft->sendTriggerEnter(*s.trigger("Collider1", "Untagged"));
         }},
        {"the right name on another level", [](ChainScene& s) { s.enter("Collider1", 2); }},
        {"an unknown name", [](ChainScene& s) { s.enter("Collider99", 1); }},
        {"a level outside 1..15", [](ChainScene& s) { s.enter("Collider1", 0); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        gm->gamewin = false;
        // Raised before every contact so that finding it cleared proves the contact was handled.
        // Without this the other checks would also pass if nothing had been delivered.
        gm->b_IsDialogOpened = true;
        c.act(*this);
        w.frame(kDt);
        EXPECT_FALSE(gm->gamewin);
        // Stop 40 is the marker that "Collider1" destroys on level 1, so it would be the first to
        // show a rule firing by mistake.
        EXPECT_FALSE(gone(40));
        EXPECT_TRUE(dialogs->calls.empty());
        EXPECT_FALSE(gm->b_IsDialogOpened);  // every contact clears it first
    }
}

TEST_F(ChainScene, AFiredStepDoesNotFireAgain) {
    gm->timer = 100;
    enter("Collider1", 1);
    enter("Collider1", 1);
    // One bonus of 5 on 100; a second firing would give 110 and a second dialog.
    EXPECT_FLOAT_EQ(gm->timer, 105);
    EXPECT_EQ(dialogs->calls.size(), 1u);
}

TEST_F(ChainScene, StepsThatShareAFlagBlockEachOther) {
    // Level 8: "Collider82", "81complete" and "Collider1" all use check1.
    enter("Collider82", 8);
    // On a fresh scene this contact wins and fades, and the next one freezes the truck, as their
    // rows in kRules show. Here the first contact has spent the shared flag, so neither may act.
    enter("81complete", 8);
    enter("Collider1", 8);
    EXPECT_FALSE(gm->gamewin);
    EXPECT_FALSE(fade->activeSelf());
    EXPECT_FALSE(truck->getComponent<engine::Rigidbody>()->isKinematic);
}

// The two rules of one name keep separate flags. The first contact spends the flag of the advance,
// so the second one passes over that rule and reaches the truck stop.
TEST_F(ChainScene, ASecondContactCanMatchALaterRuleOfTheSameName) {
    // Level 6: "Collider6" advances first; the second contact is the truck stop with a fade.
    enter("Collider6", 6);
    w.frame(kDt);
    EXPECT_TRUE(gone(10));
    EXPECT_FALSE(fade->activeSelf());
    // A value that is neither the start nor the end of a fade, so the zero checked below can only
    // come from the second contact.
    win->tranparancy = 0.5f;
    enter("Collider6", 6);
    EXPECT_TRUE(truck->getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(fade->activeSelf());
    EXPECT_FLOAT_EQ(win->tranparancy, 0);  // the alphas are reset before this fade
    // ...and that blocks "Collider62", which shares check2.
    stops[12]->setActive(true);
    // Unblocked, this contact would destroy stop 12 and show stop 13, so stop 12 surviving is the
    // proof that the flag was taken.
    enter("Collider62", 6);
    w.frame(kDt);
    EXPECT_FALSE(gone(12));
}

TEST_F(ChainScene, ASecondContactOnLevel8FadesAndBlocksItsFlagSharer) {
    // "Collider8" advances, then fades as the truck stop and blocks "Collider84" (check4).
    enter("Collider8", 8);
    w.frame(kDt);
    EXPECT_TRUE(gone(21));
    enter("Collider8", 8);
    // Set by the second contact, the truck stop. "Collider84" would otherwise destroy stop 25,
    // which must survive below.
    EXPECT_TRUE(win->check4);
    enter("Collider84", 8);
    w.frame(kDt);
    EXPECT_FALSE(gone(25));
}

TEST_F(ChainScene, FinishingHidesTheHudAndTheSecondStageShowsItAgain) {
    // True only if every renderer and graphic on the object is enabled, so one part left on or off
    // by mistake is noticed. Inside this test the lambda takes the place of the shown(int) helper.
    auto shown = [this](const char* name) {
        engine::GameObject* go = w.find(name);
        bool on = true;
        for (auto* r : go->getComponents<engine::Renderer>()) on = on && r->enabled();
        for (auto* g : go->getComponents<engine::Graphic>()) on = on && g->enabled();
        return on;
    };
    // The fixture leaves the map reference empty, so the other tests run the chain without one;
    // only here is a map hidden and shown.
    engine::GameObject* map = w.createObject("Map");
    win->map.reset(map);
    // Gives one control something to draw, to show that hiding disables renderers as well as
    // scaling the controls to zero.
    controls[1]->addComponent<engine::MeshRenderer>();
    enter("Collider1", 1);
    for (const char* n : {"TimerText", "TimerBg", "PauseBtn"}) EXPECT_FALSE(shown(n)) << n;
    EXPECT_FALSE(w.find("PauseBtn")->getComponent<engine::ToolkitButton>()->enabled());
    EXPECT_FALSE(controls[1]->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(map->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(controls[i]->transform().localScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(controls[3]->transform().localScale(), engine::Vector3(1, 1, 1));  // hide() leaves the fourth

    // Called directly, without waiting for a fade. Only the HUD is looked at here; what the call
    // does to the stage on each level is covered by SecondStageByLevel.
    win->unhide1();
    for (const char* n : {"TimerText", "TimerBg", "PauseBtn"}) EXPECT_TRUE(shown(n)) << n;
    EXPECT_TRUE(controls[1]->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(w.find("PauseBtn")->getComponent<engine::ToolkitButton>()->enabled());
    EXPECT_TRUE(map->activeSelf());
}

TEST_F(ChainScene, OrderOfMarkersIsNotEnforced) {
    // This is the second step of level 3. It wins although "Collider3" was never touched, so a
    // player who misses a marker can still finish.
    enter("Collider31", 3);
    EXPECT_TRUE(gm->gamewin);
}

TEST_F(ChainScene, FadeUnlessStoppedDoesNotFadeWhenPausedOrOver) {
    for (int which = 0; which < 2; ++which) {
        gm->pause = which == 0;
        gm->gameover = which == 1;
        // "81complete" uses check1, so without clearing it the second round would be blocked by
        // the first.
        win->check1 = false;
        fade->setActive(false);
        enter("81complete", 8);
        EXPECT_TRUE(gm->gamewin);
        EXPECT_FALSE(fade->activeSelf());
    }
    // The level-11 finish fades whatever the state.
    enter("11complete", 11);
    // gameover is still set from the last round of the loop, so this fade has started in spite of
    // it.
    EXPECT_TRUE(fade->activeSelf());
}

// --- the completion hand-over ---------------------------------------------------------------------

TEST_F(ChainScene, HandOver) {
    // How the rows read: in play, wait asks for "complete" and leaves check1 alone. If the level
    // is paused, timed out or over, a check1 of 0 becomes 2 and still gives "complete", while a 1
    // gives "timeover" and stays 1.
    struct Case {
        const char* what;
        bool gameover, time, pause;
        // This is the number in GameManager, not the check1 flag of the chain that blocks repeated
        // steps.
        int check1;
        const char* dialog;
        int check1After;
    } cases[] = {
        {"a level in play", false, false, false, 0, "complete", 0},
        {"paused", false, false, true, 0, "complete", 2},
        {"timed out, time-over not shown", false, true, false, 0, "complete", 2},
        {"game over", true, false, false, 0, "complete", 2},
        {"time-over already shown", false, true, false, 1, "timeover", 1},
        {"paused with time-over shown", false, false, true, 1, "timeover", 1},
        {"check1 = 1 in play is ignored", false, false, false, 1, "complete", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->calls.clear();
        gm->gameover = c.gameover;
        gm->time = c.time;
        gm->pause = c.pause;
        gm->check1 = c.check1;
        // Called directly, so each row tests the choice of dialog without its usual delay.
        win->wait();
        EXPECT_EQ(dialogs->calls, std::vector<std::string>{c.dialog});
        EXPECT_EQ(gm->check1, c.check1After);
    }
}

TEST_F(ChainScene, FinishingWhilePausedStillWinsAndHandsOverLater) {
    gm->pause = true;
    gm->timer = 50;
    enter("Collider42", 4);
    EXPECT_TRUE(gm->gamewin);
    EXPECT_FLOAT_EQ(gm->timer, 55);
    run(0.55f);
    // The delayed call still runs while paused. It finds check1 at 0 and takes the paused path,
    // which leaves a 2 behind.
    EXPECT_EQ(gm->check1, 2);
    EXPECT_EQ(dialogs->calls, std::vector<std::string>{"complete"});
}

// --- the fade --------------------------------------------------------------------------------------

TEST_F(ChainScene, FadeToBlackInTenStepsThenBackAndLift) {
    gm->i_CurrentLevel = 4;
    gm->FadeProcess = true;  // not the first fade of the process: no extra reset
    stops[9]->setActive(true);
    win->fadeOutStart();
    w.frame(kDt);
    EXPECT_TRUE(fade->activeSelf());
    // Steps come 0.15 s apart and each adds 0.1, so five of them give an alpha of 0.5, and the
    // image has to carry the same value.
    run(0.15f * 5);
    EXPECT_EQ(win->fadeOutSteps, 5);
    EXPECT_NEAR(win->tranparancy, 0.5f, 1e-4);
    EXPECT_NEAR(fade->getComponent<engine::Image>()->color.a, 0.5f, 1e-4);
    // The extra 0.02 s is a small margin that lets the tenth step land despite rounding to whole
    // frames.
    run(0.15f * 5 + 0.02f);
    EXPECT_EQ(win->fadeOutSteps, 10);
    // Compared with >= because ten additions of 0.1 in floating point need not give exactly 1.
    EXPECT_GE(win->tranparancy, 1.0f);
    // Black for a second, then the level-4 relocation.
    run(0.9f);
    EXPECT_TRUE(stops[9]->activeSelf());
    // Crosses the end of the black second. Stop 9 goes off and the follow camera is disabled while
    // the screen is black, so the player doesn't see the jump.
    run(0.15f);
    EXPECT_FALSE(stops[9]->activeSelf());
    EXPECT_FALSE(carcamer->getComponent<engine::FollowCamera>()->enabled());
    // Back in ten steps of 0.1 s, then the lift and level 4's delayed hand-over.
    run(1.05f);
    EXPECT_EQ(win->fadeInSteps, 10);
    EXPECT_FALSE(fade->activeSelf());
    // The lift adds 50 to the starting height of 0.5.
    EXPECT_NEAR(craft->transform().position().y, 50.5f, 1e-3);
    EXPECT_TRUE(stops[10]->activeSelf());
    EXPECT_TRUE(win->isInvoking("wait"));
    EXPECT_EQ(win->fadeOutSteps, 10);  // nothing more
}

TEST_F(ChainScene, TheFirstFadeOfTheProcessResetsTheAlphas) {
    gm->i_CurrentLevel = 4;
    // The rest of the test depends on the fixture having cleared this flag; if it were already
    // set, the reset being tested would not happen.
    ASSERT_FALSE(gm->FadeProcess);
    win->fadeOutStart();
    // Long enough for the whole fade: ten steps of 0.15 s, one black second and ten steps of 0.1 s
    // take 3.5 s.
    run(4.0f);
    EXPECT_TRUE(gm->FadeProcess);
    EXPECT_FLOAT_EQ(win->tranparancy, 0);
    EXPECT_FLOAT_EQ(win->tranparancy1, 1);
    // A later fade keeps its spent alphas: it is black at once and clear at once.
    win->tranparancy = 1;
    win->tranparancy1 = 0;
    // The step counters keep growing from one fade to the next, so the later fade has to be
    // measured as a difference.
    int before = win->fadeOutSteps;
    int beforeIn = win->fadeInSteps;
    win->fadeOutStart();
    run(2.0f);
    EXPECT_EQ(win->fadeOutSteps - before, 1);
    EXPECT_EQ(win->fadeInSteps - beforeIn, 1);
}

// Where a stop must stand after a relocation: local x and z, and a yaw in degrees. The height is
// not listed because it is -5 in every row.
struct Placement {
    int stop;
    float x, z, yaw;
};

// One call of relocate, chosen by level and by count, the stage. In these rows the alphas are
// reset exactly when count is 2, so that the second fade of a level starts fresh.
struct RelocationCase {
    int level, count;
    std::vector<int> deactivated, destroyed;
    std::vector<Placement> placed;
    bool alphasReset;
};

TEST_F(ChainScene, RelocationByLevelAndStage) {
    const RelocationCase cases[] = {
        {1, 1, {0}, {}, {{1, 422.84f, 527.43f, 90}}, false},
        {2, 1, {2}, {}, {{3, 377.75f, 467.5f, 90}}, false},
        {3, 1, {}, {4}, {{5, 373.5f, 465.5f, 270}}, false},
        {3, 2, {6}, {}, {{8, 288.63f, 458.75f, 180}}, true},
        {4, 1, {9}, {}, {}, false},
        {5, 1, {11}, {}, {{1, 422.84f, 527.43f, 90}}, false},
        {6, 1, {}, {12}, {{8, 462, 386.2f, 90}}, false},
        {6, 2, {13}, {}, {{8, 602.6f, 524, 90}}, true},
        {7, 1, {}, {15}, {{1, 422.84f, 527.43f, 90}}, false},
        {7, 2, {16}, {}, {{3, 377.75f, 467.5f, 90}}, true},
        {8, 1, {}, {18}, {{8, 290, 400, 180}}, false},
        {8, 2, {19}, {}, {{8, 625, 416.23f, 0}}, true},
        {9, 1, {}, {21}, {}, false},
        {9, 2, {23}, {}, {{1, 422.84f, 527.43f, 90}}, true},
        {10, 1, {}, {25}, {{8, 575.3f, 600, 90}}, false},
        {10, 2, {26}, {}, {{8, 462, 386.2f, 90}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " stage " + std::to_string(c.count));
        // Every row starts with all stops active and at the origin, so nothing that an earlier row
        // hid or moved can satisfy this one.
        for (auto& s : stops) {
            s->setActive(true);
            s->transform().setLocalPosition({0, 0, 0});
        }
        auto* cam = carcamer->getComponent<engine::FollowCamera>();
        cam->setEnabled(true);
        gm->i_CurrentLevel = c.level;
        gm->count = c.count;
        // Values that no fade starts from, so the check below can tell a reset (0) from an alpha
        // left alone (0.7).
        win->tranparancy = 0.7f;
        win->tranparancy1 = 0.3f;
        win->relocate();
        for (int i : c.deactivated) EXPECT_FALSE(stops[static_cast<std::size_t>(i)]->activeSelf()) << "stop " << i;
        for (int i : c.destroyed) EXPECT_TRUE(gone(i)) << "stop " << i;
        for (const auto& p : c.placed) {
            engine::Transform& t = stops[static_cast<std::size_t>(p.stop)]->transform();
            EXPECT_NEAR(t.localPosition().x, p.x, 1e-3);
            EXPECT_NEAR(t.localPosition().y, -5, 1e-3);
            EXPECT_NEAR(t.localPosition().z, p.z, 1e-3);
            EXPECT_NEAR(t.localEulerAngles().y, p.yaw, 1e-2);
        }
        // Every row that places a marker, and levels 4 and 9's first stage, leave the car camera off.
        bool camOff = !c.placed.empty() || c.level == 4 || (c.level == 9 && c.count == 1);
        EXPECT_EQ(cam->enabled(), !camOff);
        EXPECT_FLOAT_EQ(win->tranparancy, c.alphasReset ? 0.0f : 0.7f);
        // Markers destroyed in this row must not linger for the next one.
        w.frame(kDt);
        // The destroyed stop leaves an empty reference both in this fixture and in the chain's own
        // list, so the replacement has to go into both or the next row would work on a missing
        // stop.
        for (int i : c.destroyed) {
            auto* fresh = w.createObject("Stop" + std::to_string(i));
            stops[static_cast<std::size_t>(i)] = fresh;
            win->stops[static_cast<std::size_t>(i)].reset(fresh);
        }
    }
    // Levels without a fade change nothing.
    gm->i_CurrentLevel = 11;
    for (auto& s : stops) s->setActive(true);
    // Level 11 has no relocation, so every stop just switched on must still be on.
    win->relocate();
    for (auto& s : stops) EXPECT_TRUE(s->activeSelf());
}

// Checks what follows the fade-in: the craft is lifted, one stop is shown and the next step is
// scheduled by name. First stages that lead into a second one schedule unhide1, the others
// schedule wait.
TEST_F(ChainScene, AfterTheFadeLiftAndContinueByLevel) {
    struct Case {
        int level, count, stop;
        const char* call;
        float delay;
    } cases[] = {
        {1, 1, 1, "wait", 3},     {5, 2, 1, "wait", 3},    {2, 1, 3, "wait", 3},    {3, 1, 5, "unhide1", 3},
        {3, 2, 8, "wait", 3},     {4, 1, 10, "wait", 4},   {6, 1, 8, "unhide1", 4}, {8, 2, 8, "wait", 4},
        {10, 1, 8, "unhide1", 4}, {7, 1, 1, "unhide1", 3}, {7, 2, 3, "wait", 4},    {9, 1, 22, "unhide1", 5},
        {9, 2, 1, "wait", 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " stage " + std::to_string(c.count));
        // A call left pending by the previous row would make isInvoking true for the wrong reason.
        win->cancelInvoke();
        for (auto& s : stops) s->setActive(false);
        // The lift is relative, so without this the craft would climb another 50 with every row.
        craft->transform().setPosition({10, 0.5f, 20});
        gm->i_CurrentLevel = c.level;
        gm->count = c.count;
        win->animation();
        EXPECT_NEAR(craft->transform().position().y, 50.5f, 1e-3);
        EXPECT_TRUE(stops[static_cast<std::size_t>(c.stop)]->activeSelf());
        EXPECT_TRUE(win->isInvoking(c.call));
        // Stops 0.05 s short of the delay, so a call due after 3 s must still be pending at 2.95
        // s. This catches a delay that has become too short.
        run(c.delay - 0.05f);
        EXPECT_TRUE(win->isInvoking(c.call));
    }
    // Outside 1..10: no lift at all.
    craft->transform().setPosition({10, 0.5f, 20});
    gm->i_CurrentLevel = 12;
    win->animation();
    EXPECT_NEAR(craft->transform().position().y, 0.5f, 1e-3);
}

TEST_F(ChainScene, SecondStageByLevel) {
    // dropped tells the two ways of placing the craft apart: true expects the fixed height of
    // -4.24 and the follow camera back on, false expects a move relative to where the craft was.
    struct Case {
        int level;
        std::vector<int> shown, hidden;
        bool dropped;
    } cases[] = {
        {6, {13, 14}, {8}, true},  {7, {16, 17}, {1}, true},  {8, {19, 20}, {8}, true},
        {9, {23, 24}, {22}, true}, {10, {26, 27}, {8}, true}, {5, {0, 3, 4, 5}, {2}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        for (auto& s : stops) s->setActive(!s->activeSelf() || true);
        // These are switched off first, so the call has to switch them on itself.
        for (int i : c.shown) stops[static_cast<std::size_t>(i)]->setActive(false);
        // Starting at 30 keeps the two results apart: a dropped craft ends at -4.24, and on level
        // 5 it ends at 30 + 20 = 50.
        craft->transform().setPosition({10, 30, 20});
        // Frozen beforehand, so that the call can be seen releasing it.
        body->isKinematic = true;
        auto* cam = carcamer->getComponent<engine::FollowCamera>();
        cam->setEnabled(false);
        gm->i_CurrentLevel = c.level;
        gm->count = 1;
        win->unhide1();
        EXPECT_EQ(gm->count, 2);
        for (int i : c.shown) EXPECT_TRUE(stops[static_cast<std::size_t>(i)]->activeSelf()) << i;
        for (int i : c.hidden) EXPECT_FALSE(stops[static_cast<std::size_t>(i)]->activeSelf()) << i;
        if (c.dropped) {
            EXPECT_NEAR(craft->transform().position().y, -4.24f, 1e-3);
            EXPECT_TRUE(cam->enabled());
        } else {
            EXPECT_NEAR(craft->transform().position().y, 50, 1e-3);  // level 5: back up the 20 of hide1
        }
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(controls[0]->transform().localScale(), engine::Vector3(1, 1, 1));
    }
    // Other levels: HUD back, no stage change, the craft stays kinematic.
    gm->i_CurrentLevel = 2;
    gm->count = 1;
    body->isKinematic = true;
    win->unhide1();
    // The HUD part of unhide1 runs on any level, but only levels with a second stage count up and
    // release the craft.
    EXPECT_EQ(gm->count, 1);
    EXPECT_TRUE(body->isKinematic);
}

// hide1 chooses by count: 2 and 3 put the craft at a fixed place and heading, while 1 moves it
// down by 20 from wherever it is.
TEST_F(ChainScene, LiftStageSwitch) {
    struct Case {
        int count;
        engine::Vector3 pos;
        float yaw;
    } cases[] = {{2, {237.24f, 2.42f, 209.12f}, 180}, {3, {250, 0.513f, 323.25f}, 90}};
    for (auto& c : cases) {
        gm->count = c.count;
        win->hide1();
        EXPECT_EQ(gm->i, 2);
        EXPECT_NEAR(engine::Vector3::distance(craft->transform().localPosition(), c.pos), 0, 1e-3);
        EXPECT_NEAR(craft->transform().localEulerAngles().y, c.yaw, 1e-2);
        // All four controls are scaled to zero here, unlike hide(), which leaves the fourth as it
        // was.
        for (auto* ctl : controls) EXPECT_EQ(ctl->transform().localScale(), engine::Vector3(0, 0, 0));
    }
    craft->transform().setPosition({0, 0, 0});
    gm->count = 1;
    win->hide1();
    // From 0 down to -20; this is the drop that unhide1 makes up for on level 5.
    EXPECT_NEAR(craft->transform().position().y, -20, 1e-3);
}

TEST_F(ChainScene, CompanionStartsFollowing) {
    engine::GameObject* man = w.createObject("Companion");
    auto* follow = man->addComponent<CompanionFollower>();
    // Starts disabled, so only the contact can have switched it on. The other tests leave man
    // empty, and there the same rule just advances from stop 0 to stop 1.
    follow->setEnabled(false);
    win->man.reset(man);
    enter("Collider2", 2);
    EXPECT_TRUE(follow->enabled());
}

}  // namespace
