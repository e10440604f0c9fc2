/*
 * Checks the guidance parts of the missions, first as plain functions and then inside a running
 * world. The heading and arrow tables call static rules directly, with no world needed. The
 * remaining tests build objects in the shared fixture, set fields on its game manager, advance
 * frames and then read back headings, log lines, recorded calls, animation state or agent
 * destinations. Most of them continue from the state their previous step left behind, so the steps
 * within a test cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/NavAgent.h"
#include "game/Game.h"
#include "game/missions/ArrowHandler.h"
#include "game/missions/Chasers.h"
#include "game/missions/Heading.h"
#include "game/missions/MissionCompleteTrigger.h"
#include "game/missions/Pointers.h"
#include "game/state/GameManager.h"
#include "game/world/WorldFixture.h"

namespace {


// --- heading arithmetic -------------------------------------------------------------------------

// The difference is the craft's yaw minus the zone's, both in [0, 360), never wrapped.
TEST(Heading, DifferenceIsNotWrappedAndSpansMinus360To360) {
    EXPECT_FLOAT_EQ(game::headingDifference(80, 0), 80);
    EXPECT_FLOAT_EQ(game::headingDifference(0, 280), -280) << "the same direction as 80, kept as -280";
    EXPECT_FLOAT_EQ(game::headingDifference(359.9f, 0), 359.9f);
    EXPECT_FLOAT_EQ(game::headingDifference(0, 359.9f), -359.9f);
    EXPECT_FLOAT_EQ(game::headingDifference(200, 200), 0);
}

// Both ends of each window count as inside, and the hundredths just beyond them pin that down. A
// difference of 100 separates the two windows: outside for level 3, inside for level 1. Since
// differences are not wrapped, level 2 rejects -280 although it is the same direction as 80, which
// level 12 accepts.
TEST(Heading, WindowOfLevel3Is0To95AndOfEveryOtherLevel80To185BoundsIncluded) {
    struct Case {
        int level;
        float difference;
        bool inside;
    };
    const Case cases[] = {
        {3, 0, true},     {3, 95, true},    {3, 47.5f, true}, {3, -0.01f, false}, {3, 95.01f, false},
        {3, 100, false},  {3, 80, true},    {3, 185, false},  {1, 80, true},      {1, 185, true},
        {1, 79.99f, false}, {1, 185.01f, false}, {1, 100, true}, {6, 130, true},   {9, 0, false},
        {2, -280, false}, {12, 80, true},   {0, 100, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::inHeadingWindow(c.level, c.difference), c.inside)
            << "level " << c.level << ", difference " << c.difference;
}

// --- guidance arrows ------------------------------------------------------------------------------

TEST(ArrowHandlerTable, TargetsByLevelControlSetAndSwitch) {
    // One row per choice: level, control set `i` and switch go in, and the arrow's name, its
    // target's name and the log line come out. A null `log` means that the choice writes no line.
    struct Case {
        int level, i;
        bool arrowSwitch;
        const char* arrow;
        const char* target;
        const char* log;
    };
    // The rows for level 8 with `i` 9 and level 9 with `i` 12 show that a control set past the
    // last known one falls back to the last target. On level 5 the switch changes the arrow, the
    // target and the log line together.
    const Case cases[] = {
        {1, 1, false, "1", "Collider1", "inside the level1"},
        {2, 1, false, "1", "Collider2", nullptr},
        {3, 2, false, "1", "Level3", nullptr},
        {5, 1, true, "Arrow", "Collider9", "7777"},
        {5, 1, false, "1", "Level5", "First Position"},
        {7, 3, false, "1", "Level7", "First Position"},
        {8, 1, false, "1", "Level8", "First Position"},
        {8, 2, false, "1", "Collider81", "000"},
        {8, 3, false, "1", "Collider82", nullptr},
        {8, 9, false, "1", "Collider82", nullptr},
        {9, 1, false, "Arrow", "Collider13", "First Position"},
        {9, 2, false, "Arrow", "Collider14", "000"},
        {9, 3, false, "Arrow", "Collider15", nullptr},
        {9, 4, false, "Arrow", "Collider16", "0001"},
        {9, 12, false, "Arrow", "Collider16", "0001"},
        {10, 1, false, "Arrow", "Collider17", "bbbb"},
    };
    for (const Case& c : cases) {
        ArrowHandler::Aim a = ArrowHandler::aimFor(c.level, c.i, c.arrowSwitch);
        // Ends the whole test when a level gives no arrow, since the comparisons below would then
        // say nothing useful.
        ASSERT_NE(a.arrow, nullptr) << "level " << c.level;
        EXPECT_STREQ(a.arrow, c.arrow) << "level " << c.level << " i " << c.i;
        EXPECT_STREQ(a.target, c.target) << "level " << c.level << " i " << c.i;
        if (c.log)
            EXPECT_STREQ(a.log, c.log) << "level " << c.level << " i " << c.i;
        else
            EXPECT_EQ(a.log, nullptr) << "level " << c.level << " i " << c.i;
    }
    // A null arrow is how `aimFor` says that a level has no guidance, so callers must check it
    // before using the rest.
    for (int level : {0, 11, 15, -1}) EXPECT_EQ(ArrowHandler::aimFor(level, 1, false).arrow, nullptr);
}

// The shared world fixture, with the arrow's heading read in world space.
struct GuidanceWorld : WorldTest {
    // In degrees about the vertical axis: 0 faces +z (north), 90 faces +x (east), 180 south and
    // 270 west. The expected headings below all use this scale.
    float yaw(engine::GameObject* g) { return g->transform().eulerAngles().y; }
};

// Level 8: the arrow "1" follows the control set in the frame it changes; with the countdown
// stopped it writes "999" each frame and turns nothing.
TEST_F(GuidanceWorld, Level8ArrowFollowsTheControlSetAndWaitsForTheCountdown) {
    engine::GameObject* arrow = at("1", {0, 3, 0});
    at("Level8", {0, 0, 50});
    at("Collider81", {50, 0, 0});
    at("Collider82", {0, 0, -50});
    w.createObject("Guide")->addComponent<ArrowHandler>()->arrow.reset(arrow);
    gm->i_CurrentLevel = 8;
    gm->b_IsTimeEnable = false;
    // Control set 2 aims east, so an arrow that turned in spite of the stopped countdown would
    // read 90 instead of 0.
    gm->i = 2;
    run(0.1f);
    EXPECT_NEAR(yaw(arrow), 0, 0.01f);
    // A lower bound rather than an exact count, so the test does not depend on how many frames fit
    // in a tenth of a second.
    EXPECT_GE(std::count(lines.begin(), lines.end(), "999"), 5);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "888"), 0);

    gm->b_IsTimeEnable = true;
    // A single frame, so the new heading and its log line must both come in the very frame that
    // sees the change.
    w.frame(kDt);
    EXPECT_NEAR(yaw(arrow), 90, 0.5f) << "i 2: Collider81, to the east";
    EXPECT_EQ(lines.back(), "000");
    gm->i = 3;
    w.frame(kDt);
    EXPECT_NEAR(yaw(arrow), 180, 0.5f) << "i 3: Collider82, to the south";
    gm->i = 1;
    w.frame(kDt);
    EXPECT_NEAR(std::fmod(yaw(arrow) + 360, 360), 0, 0.5f) << "i 1: the level group, to the north";

    // An inactive arrow, or a missing target, leaves the arrow as it was.
    gm->i = 2;
    // The arrow still faces north from control set 1; had it followed the inactive target it would
    // read 90.
    w.find("Collider81")->setActive(false);
    w.frame(kDt);
    EXPECT_NEAR(std::fmod(yaw(arrow) + 360, 360), 0, 0.5f);
}

TEST_F(GuidanceWorld, RingPointerLeavesTheArrowAfterTheLastRingAndPicksTheArrowInUse) {
    engine::GameObject* a1 = at("ArrowA", {0, 0, 0});
    engine::GameObject* a2 = at("ArrowB", {0, 0, 0});
    auto* p = w.createObject("Rings")->addComponent<RingPointer>();
    p->indicat = {engine::Ref<engine::GameObject>(a1), engine::Ref<engine::GameObject>(a2)};
    // Odd rings lie to the east and even ones to the west, so the heading alone tells which ring
    // was chosen. `rings_collected` serves as the index of the next ring: 16 is the last of the
    // seventeen.
    for (int k = 0; k < 17; ++k)
        p->arrows.emplace_back(at(("Ring" + std::to_string(k)).c_str(), {k % 2 ? 10.0f : -10.0f, 0, 0}));
    gm->indicate = 1;
    gm->rings_collected = 16;
    w.frame(kDt);
    EXPECT_NEAR(yaw(a1), 270, 0.5f) << "ring 16 lies to the west";
    gm->rings_collected = 17;
    // `indicate` counts from 1, so 2 selects the second entry of `indicat`, which has not been
    // turned yet and must stay at 0.
    gm->indicate = 2;
    w.frame(kDt);
    EXPECT_NEAR(yaw(a2), 0, 0.01f) << "17 rings: nothing left to point at";
    gm->rings_collected = 3;
    w.frame(kDt);
    EXPECT_NEAR(yaw(a2), 90, 0.5f) << "indicate 2 turns the second arrow";
    gm->indicate = 3;
    // Ring 4 lies to the west, so the second arrow would swing from 90 to 270 if it were still
    // being driven.
    gm->rings_collected = 4;
    w.frame(kDt);
    EXPECT_NEAR(yaw(a2), 90, 0.5f) << "indicate 3 is no arrow";
    EXPECT_NEAR(yaw(a1), 270, 0.5f);
}

// --- the mission trigger on the player -------------------------------------------------------------

class TriggerDialogs : public engine::Behaviour {
public:
    // Stands in for the dialog component and only records, in order, which of its two methods were
    // called.
    ENGINE_TYPE(TriggerDialogs, engine::Behaviour, "TriggerDialogs")
    std::vector<std::string> calls;
    // The methods are bound under the names the trigger calls, so renaming a string here breaks
    // the link without a compile error.
    static void bind(engine::TypeBuilder<TriggerDialogs>& t) {
        t.method("ShowAnimation", [](TriggerDialogs& d, const engine::MethodArg&) { d.calls.push_back("animation"); });
        t.method("ShowLevelCompleteDialog",
                 [](TriggerDialogs& d, const engine::MethodArg&) { d.calls.push_back("complete"); });
    }
};

TEST_F(GuidanceWorld, MissionTriggerActsOnlyOnItsOwnLevel) {
    engine::TypeRegistry::instance().add<TriggerDialogs>();
    auto* dialogs = w.createObject("GamePlay")->addComponent<TriggerDialogs>();
    engine::GameObject* level4 = w.createObject("Level4");
    engine::GameObject* level8 = w.createObject("Level8");
    gm->go_Level4.reset(level4);
    gm->go_Level8.reset(level8);
    engine::GameObject* player = w.createObject("Player");
    player->addComponent<MissionCompleteTrigger>();
    engine::GameObject* five = w.createObject("Collider5");
    five->setTag("MissionCollider");

    // "Collider5" on level 4: the two log lines, the dialog flag cleared, nothing else.
    gm->i_CurrentLevel = 4;
    // Set beforehand so that the trigger's clearing of the flag can be seen.
    gm->b_IsDialogOpened = true;
    lines.clear();
    player->sendTriggerEnter(*five);
    // Compares the whole log, so an extra line fails as well as a missing one.
    EXPECT_EQ(lines, (std::vector<std::string>{"BEFORE CONDITIOnCollider5", "Arrowhandler is false>>"}));
    EXPECT_FALSE(gm->b_IsDialogOpened);
    EXPECT_TRUE(dialogs->calls.empty());
    EXPECT_TRUE(level4->activeSelf());

    // Untagged: only the first line.
    engine::GameObject* plain = w.createObject("Collider4");
    lines.clear();
    player->sendTriggerEnter(*plain);
    EXPECT_EQ(lines, (std::vector<std::string>{"BEFORE CONDITIOnCollider4"}));
    EXPECT_TRUE(dialogs->calls.empty());

    // Its own level: the completion scene, and the level's group goes.
    plain->setTag("MissionCollider");
    // The same object that was ignored a moment ago now carries the tag, while the level is still
    // 4, so the tag alone makes the difference.
    player->sendTriggerEnter(*plain);
    EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"animation"}));
    EXPECT_FALSE(level4->activeSelf());

    // Level 8 opens the dialog instead.
    engine::GameObject* eight = w.createObject("Collider8");
    eight->setTag("MissionCollider");
    gm->i_CurrentLevel = 8;
    player->sendTriggerEnter(*eight);
    EXPECT_EQ(dialogs->calls.back(), "complete");
    EXPECT_FALSE(level8->activeSelf());
}

// --- the walker and the chasers ----------------------------------------------------------------------

TEST_F(GuidanceWorld, WalkerSetsOffWithin25StandsBeyond40AndKeepsItsStateBetween) {
    engine::GameObject* target = at("Target", {0, 0, 0});
    engine::GameObject* walker = at("Walker", {0, 0, 30});
    auto* anim = walker->addComponent<engine::Animation>();
    // The walker itself uses "walk" and "idleStand". "wave" belongs to neither state, so finding
    // it still playing proves that the walker made no choice. All three loop, so none runs out
    // during the longer runs.
    anim->clips = {engine::AnimationClip{}, engine::AnimationClip{}, engine::AnimationClip{}};
    anim->clips[0].name = "walk";
    anim->clips[0].length = 1;
    anim->clips[0].wrap = engine::WrapMode::Loop;
    anim->clips[1].name = "idleStand";
    anim->clips[1].length = 1;
    anim->clips[1].wrap = engine::WrapMode::Loop;
    anim->clips[2].name = "wave";
    anim->clips[2].length = 1;
    anim->clips[2].wrap = engine::WrapMode::Loop;
    auto* h = walker->addComponent<ProximityWalker>();
    h->target.reset(target);
    h->speed = 3;
    // One frame passes before "wave" starts, so nothing the walker does on its first update can
    // replace the clip later.
    w.frame(kDt);
    anim->play("wave");
    run(0.5f);
    EXPECT_TRUE(anim->isPlaying("wave")) << "first seen at 30: it keeps what it was given";
    EXPECT_NEAR(walker->transform().position().z, 30, 1e-4f);

    walker->transform().setPosition({0, 0, 24});
    w.frame(kDt);
    EXPECT_TRUE(anim->isPlaying("walk"));
    // From 24, one second at speed 3 leaves about 21, which `zDist` must report too; the tolerance
    // covers the extra frame above.
    run(1.0f);
    EXPECT_LT(walker->transform().position().z, 22) << "it walks towards the target, three units a second";
    EXPECT_NEAR(h->zDist, 21, 0.3f);

    walker->transform().setPosition({0, 0, 30});
    run(0.2f);
    EXPECT_TRUE(anim->isPlaying("walk")) << "between 25 and 40 the walk goes on";
    // Exactly 40 already counts as far, and the position check below shows that no step is taken
    // in the frame that stops the walk.
    walker->transform().setPosition({0, 0, 40});
    w.frame(kDt);
    EXPECT_TRUE(anim->isPlaying("idleStand"));
    EXPECT_NEAR(walker->transform().position().z, 40, 1e-4f);
}

TEST_F(GuidanceWorld, ChasersSendTheirAgentsAfterTheirTargets) {
    engine::GameObject* prey = at("Prey", {30, 0, 40});
    engine::GameObject* car = at("Car", {0, 0, 0});
    auto* carAgent = car->addComponent<engine::NavAgent>();
    // The two chasers are wired differently: the director sits on its own object and is given both
    // car and player, while `TargetChaser` sits on the agent it steers and needs only a target.
    auto* d = w.createObject("Chase")->addComponent<ChaserDirector>();
    d->car.reset(car);
    d->player.reset(prey);
    engine::GameObject* hound = at("Hound", {0, 0, 10});
    auto* houndAgent = hound->addComponent<engine::NavAgent>();
    hound->addComponent<TargetChaser>()->target.reset(prey);
    w.frame(kDt);
    EXPECT_TRUE(carAgent->hasPath());
    EXPECT_NEAR(carAgent->destination().x, 30, 1e-4f);
    EXPECT_NEAR(houndAgent->destination().z, 40, 1e-4f);
    // Moving the prey after a path exists shows that the destination is set again, not just once
    // at the start; one frame is enough for both agents.
    prey->transform().setPosition({-5, 0, 0});
    w.frame(kDt);
    EXPECT_NEAR(carAgent->destination().x, -5, 1e-4f) << "the destination follows the target each frame";
    EXPECT_NEAR(houndAgent->destination().x, -5, 1e-4f);
}

}  // namespace
