/*
 * Checks how a countdown value becomes text and how GameController starts and finishes a level.
 * The LevelStart fixture builds a small world from named objects, and the level and mode go into
 * the shared GameManager before the first frame, in which the controller performs the level start.
 * Tests then read the results back from GameManager, from the active flags of the objects and from
 * the stored preferences. Because GameManager outlives a single test, its state is reset before a
 * test begins, and any value a test plants must be written after that reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"
#include "game/Game.h"
#include "game/level/GameController.h"
#include "game/level/TimeHandler.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"

namespace {

// Both parts are rounded down, never to the nearest: 59.99 stays 00:59 and 75.4 gives 01:15. There
// is no hour part, so 3600 reads 60:00, and the minutes grow past two digits when they need to, as
// in 100:00.
TEST(Countdown, ShowsWholeMinutesAndSeconds) {
    struct Case {
        float timer;
        const char* text;
    } cases[] = {
        {270.0f, "04:30"}, {75.4f, "01:15"}, {9.9f, "00:09"}, {59.99f, "00:59"}, {60.0f, "01:00"},
        {0.5f, "00:00"},   {430.0f, "07:10"}, {3600.0f, "60:00"}, {6000.0f, "100:00"},
        // Past zero both parts are negative and keep their sign.
        {-0.5f, "-01:-01"},
    };
    for (const Case& c : cases) {
        float m = 0, s = 0;
        TimeHandler::Split(c.timer, m, s);
        EXPECT_EQ(TimeHandler::Format(m, s), c.text) << "timer " << c.timer;
    }
}

// Zero is the border between the signs: 0.01 floors to 0 and 0, while -0.01 makes both parts
// negative. For -61 the minutes are floor(-61 / 60) = -2, and the seconds are the signed remainder
// -1, not 59.
TEST(Countdown, PartsAreFlooredAndNegativeOnlyPastZero) {
    float m = 0, s = 0;
    TimeHandler::Split(0.01f, m, s);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 0);
    TimeHandler::Split(-0.01f, m, s);
    EXPECT_LT(m, 0);
    EXPECT_LT(s, 0);
    TimeHandler::Split(-61.0f, m, s);
    EXPECT_EQ(m, -2);
    EXPECT_EQ(s, -1);
}

// A gameplay scene reduced to what the level start looks up by name.
struct LevelStart : ::testing::Test {
    engine::World world;
    GameController* controller = nullptr;
    // Filled in number order from 1, so the object for number n sits at index n - 1.
    std::vector<engine::GameObject*> groups, cameras, icons;

    // The reset undoes what an earlier test left in the shared GameManager. The preference store
    // belongs to this world, so stored values start anew with the fixture.
    void SetUp() override {
        engine::registerEngineTypes();
        game::registerGameTypes();
        game::resetGameState();
        world.makeCurrent();
        world.add<engine::PreferenceStore>();
    }

    // Order matters here: level and mode are set first, and the icons are handed to the controller
    // after addComponent but before the frame, because the level start runs in that frame and
    // reads them all. Values a test wants the start to see or overwrite must be in place before
    // this call.
    void build(int level, int mode = 1) {
        GameManager::Instance().i_CurrentLevel = level;
        GameManager::Instance().i_GameMode = mode;
        for (int n = 1; n <= 15; ++n) groups.push_back(world.createObject("Level" + std::to_string(n)));
        for (int n = 1; n <= 7; ++n) cameras.push_back(world.createObject("CameraLevel" + std::to_string(n)));
        world.createObject("TimerBg");
        world.createObject("planoCamera");
        world.createObject("DrivoMainCamera");
        engine::GameObject* gp = world.createObject("GamePlay");
        controller = gp->addComponent<GameController>();
        for (int n = 1; n <= 10; ++n) {
            engine::GameObject* icon = world.createObject("Icon" + std::to_string(n));
            icon->setActive(false);
            icons.push_back(icon);
            controller->mapicon.emplace_back(icon);
        }
        world.frame(1.0f / 60);
    }

    // Counts the objects' own active flags; the state of a parent would not change the result.
    int activeGroups() const {
        int n = 0;
        for (auto* g : groups) n += g->activeSelf() ? 1 : 0;
        return n;
    }
};

// What one level is expected to load: its countdown in seconds, and whether it has a map icon to
// switch on.
struct BudgetRow {
    int level;
    float budget;
    bool icon;
};

class LevelBudget : public LevelStart, public ::testing::WithParamInterface<BudgetRow> {};

// Combines a total with a lookup: exactly one group is active, and the group at level - 1 is
// active, so no other group can be. For level 12 that is groups[11], the object named Level12.
TEST_P(LevelBudget, LoadsBudgetGroupAndIcon) {
    const BudgetRow row = GetParam();
    build(row.level);
    GameManager& g = GameManager::Instance();
    EXPECT_FLOAT_EQ(g.timer, row.budget);
    EXPECT_EQ(activeGroups(), 1);
    EXPECT_TRUE(groups[static_cast<std::size_t>(row.level - 1)]->activeSelf());
    for (auto* c : cameras) EXPECT_FALSE(c->activeSelf());
    int iconsOn = 0;
    for (auto* i : icons) iconsOn += i->activeSelf() ? 1 : 0;
    EXPECT_EQ(iconsOn, row.icon ? 1 : 0);
    // The guard also keeps the index in range: there are ten icons, and the rows for levels 11 to
    // 15 expect none.
    if (row.icon) {
        EXPECT_TRUE(icons[static_cast<std::size_t>(row.level - 1)]->activeSelf());
    }
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.03f);
    EXPECT_EQ(GameController::instance.get(), controller);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelBudget,
                         ::testing::Values(BudgetRow{1, 270, true}, BudgetRow{2, 270, true}, BudgetRow{3, 270, true},
                                           BudgetRow{4, 310, true}, BudgetRow{5, 370, true}, BudgetRow{6, 310, true},
                                           BudgetRow{7, 310, true}, BudgetRow{8, 370, true}, BudgetRow{9, 320, true},
                                           BudgetRow{10, 430, true}, BudgetRow{11, 120, false},
                                           BudgetRow{12, 100, false}, BudgetRow{13, 110, false},
                                           BudgetRow{14, 110, false}, BudgetRow{15, 185, false}));

// The planted 42 matches no budget in the table, so finding it unchanged shows that nothing was
// loaded for level 16.
TEST_F(LevelStart, LevelOutsideTheTableKeepsTheCountdownAndShowsNoGroup) {
    GameManager::Instance().timer = 42;
    build(16);
    EXPECT_FLOAT_EQ(GameManager::Instance().timer, 42);
    EXPECT_EQ(activeGroups(), 0);
}

// Level 3 has a budget of 270 in mode 1, yet with mode 2 the planted 42 survives both the start
// and checking(). The hidden timer shows up as a failed lookup by name.
TEST_F(LevelStart, FreeModeAppliesNoBudgetAndCheckingHidesTheTimer) {
    GameManager::Instance().timer = 42;
    build(3, 2);
    EXPECT_FLOAT_EQ(GameManager::Instance().timer, 42);
    EXPECT_EQ(activeGroups(), 0);
    controller->checking();
    EXPECT_EQ(world.find("TimerBg"), nullptr);
    EXPECT_FLOAT_EQ(GameManager::Instance().timer, 42);
}

TEST_F(LevelStart, BudgetIsAppliedOnceUntilOkOrChecking) {
    build(12);
    GameManager& g = GameManager::Instance();
    // The level start has already loaded level 12's budget of 100. Writing 50 over it makes a
    // reload visible: 50 means the timer was left alone, 100 means the budget was applied again.
    g.timer = 50;
    controller->OnStartLevel();
    EXPECT_FLOAT_EQ(g.timer, 50);  // a second call re-activates the group only
    controller->okbtn();
    EXPECT_FLOAT_EQ(g.timer, 100);
    g.timer = 50;
    controller->checking();
    EXPECT_FLOAT_EQ(g.timer, 100);
}

// The planted values differ from the expected ones, so a field the start does not touch would be
// noticed. Here gamewin is the exception and must come through the start still set.
TEST_F(LevelStart, StartResetsThePerLevelState) {
    GameManager& g = GameManager::Instance();
    g.check1 = 2;
    g.popcheck = 1;
    g.lives = 0;
    g.i = 3;
    g.b_IsGameOver = true;
    g.gamewin = true;  // left to the navigation buttons
    build(2);
    EXPECT_EQ(g.check1, 0);
    EXPECT_EQ(g.popcheck, 0);
    EXPECT_EQ(g.lives, 3);
    EXPECT_EQ(g.i, 1);
    EXPECT_FALSE(g.b_IsGameOver);
    EXPECT_TRUE(g.gamewin);
    EXPECT_TRUE(g.first_time);
}

// The unlock rule as the level-complete dialog applies it.
TEST_F(LevelStart, LevelCompleteUnlocksTheNextLevel) {
    // The stored count is one less than the highest open level: with 2 stored, level 3 is the
    // highest, and completing it stores 3.
    struct Case {
        int level;
        int unlockedBefore;
        int unlockedAfter;
        bool nextLockWritten;
    } cases[] = {
        {3, 2, 3, true},                          // the highest unlocked level advances the count
        {1, 3, 3, true},                          // replaying an earlier level leaves it
        {10, 9, 10, true},                        // the game-complete dialog of level 10 still opens level 11
        {14, 13, 14, true}, {15, 14, 14, false},  // the last level: the game-complete dialog, no lock 16
    };
    for (const Case& c : cases) {
        // Clears the lock keys of the earlier rows, so a key found below was written by this row.
        engine::PreferenceStore::current()->deleteAll();
        Prefs::SetInt("LevelsUnlocked", c.unlockedBefore);
        // A bare controller: the dialog panels are missing, the rest of the operation still runs.
        GameController& gc = *world.createObject("GamePlay")->addComponent<GameController>();
        // No frame runs in this loop, so the level start cannot reset the values set here.
        GameManager::Instance().i_CurrentLevel = c.level;
        GameManager::Instance().b_IsGameOver = false;
        gc.ShowLevelCompleteDialog();
        EXPECT_EQ(Prefs::GetInt("LevelsUnlocked"), c.unlockedAfter) << "level " << c.level;
        EXPECT_EQ(Prefs::HasKey(AppConstants::LevelLockKey(c.level + 1)), c.nextLockWritten) << "level " << c.level;
        EXPECT_TRUE(gc.win);
        // A second call does not unlock again.
        Prefs::SetInt("LevelsUnlocked", 0);
        // The count was put back to 0, so a repeated unlock would show as a higher number.
        gc.ShowLevelCompleteDialog();
        EXPECT_EQ(Prefs::GetInt("LevelsUnlocked"), 0);
    }
}

// With the game already over, winning is still recorded in win, but the key for level 4 + 1 stays
// absent.
TEST_F(LevelStart, LevelCompleteAfterTheCountdownRanOutWritesNoLock) {
    GameController& gc = *world.createObject("GamePlay")->addComponent<GameController>();
    GameManager::Instance().i_CurrentLevel = 4;
    GameManager::Instance().b_IsGameOver = true;
    gc.ShowLevelCompleteDialog();
    EXPECT_FALSE(Prefs::HasKey("LEVEL_5_LOCKED"));
    EXPECT_TRUE(gc.win);
}

// Completion animations: level 8 runs three stages, the third ends in the dialog.
TEST_F(LevelStart, LevelEightCompletesOnItsThirdAnimation) {
    build(8);
    GameManager& g = GameManager::Instance();
    // Advances whole frames at 60 per second: 3.9 seconds are 234 frames and 0.2 seconds are 12.
    auto run = [&](float seconds) {
        for (int k = 0; k < static_cast<int>(seconds * 60); ++k) world.frame(1.0f / 60);
    };
    struct Stage {
        int i;
        int camera;  // CameraLevelN shown during the animation
        int nextStage;
        bool dialog;
    } stages[] = {{1, 6, 2, false}, {2, 4, 3, false}, {3, 3, 3, true}};
    for (const Stage& st : stages) {
        // The stages build on one another, so a wrong starting stage ends the test instead of
        // failing all later checks.
        ASSERT_EQ(g.i, st.i);
        // Cleared first, so that finding it true afterwards proves the end of the animation set
        // it.
        g.b_IsTimeEnable = false;
        controller->ShowAnimation();
        EXPECT_TRUE(cameras[static_cast<std::size_t>(st.camera - 1)]->activeSelf()) << "stage " << st.i;
        EXPECT_EQ(world.find("DrivoMainCamera"), nullptr) << "stage " << st.i;
        // The two runs bracket the end of the animation, which must fall after 3.9 seconds and no
        // later than 4.1.
        run(3.9f);
        EXPECT_FALSE(controller->win);
        run(0.2f);
        EXPECT_EQ(g.i, st.nextStage);
        EXPECT_EQ(controller->win, st.dialog) << "stage " << st.i;
        // Between stages play resumes: the countdown runs again.
        if (!st.dialog) {
            EXPECT_TRUE(g.b_IsTimeEnable);
        }
        // The first stage ends by hiding the level's own group, Level8 at index 7.
        if (st.i == 1) {
            EXPECT_FALSE(groups[7]->activeSelf());
        }
    }
}

// The count of running sequences shows that none was started, and 600 frames, ten seconds, leave
// time for any late effect to appear.
TEST_F(LevelStart, AnimationOutsideLevelsOneToTenDoesNothing) {
    build(12);
    std::size_t before = world.runningSequences();
    controller->ShowAnimation();
    EXPECT_EQ(world.runningSequences(), before);
    for (int k = 0; k < 600; ++k) world.frame(1.0f / 60);
    EXPECT_FALSE(controller->win);
    EXPECT_NE(world.find("DrivoMainCamera"), nullptr);
}

class MilkAnimation : public LevelStart, public ::testing::WithParamInterface<int> {};

// Levels 9 and 10 end in the dialog only when the game state's `check` is set, which nothing sets.
TEST_P(MilkAnimation, WaitsForAFlagNothingSets) {
    build(GetParam());
    controller->ShowAnimation();
    // Seven seconds is well past the roughly four that a level 8 animation takes, so a dialog on a
    // similar delay would have opened by now.
    for (int k = 0; k < 7 * 60; ++k) world.frame(1.0f / 60);
    EXPECT_FALSE(controller->win);
    EXPECT_NE(world.find("DrivoMainCamera"), nullptr);
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, MilkAnimation, ::testing::Values(9, 10));

}  // namespace
