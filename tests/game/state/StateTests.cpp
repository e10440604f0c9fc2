/*
 * Checks the shared game state and the saved-progress rules: booleans stored as integers, level
 * locks, the unlocked-level count and the jet ski locks. The tests write through the free
 * functions and then read back through them, all on the one preference store that the fixture adds
 * to its world. Lock keys hold true for locked, so a missing key reads as unlocked, and several
 * tests depend on that difference between missing and false.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/services/PreferenceStore.h"
#include "game/Game.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"

namespace {

// The game state is shared by the whole process, so it is reset before each test; otherwise a
// level set by one test would show up in the next. The world owns the store, and prefs just points
// to it.
struct StateFixture : ::testing::Test {
    engine::World world;
    engine::PreferenceStore* prefs = nullptr;
    void SetUp() override {
        engine::registerEngineTypes();
        game::registerGameTypes();
        game::resetGameState();
        prefs = &world.add<engine::PreferenceStore>();
    }
};

TEST_F(StateFixture, InstanceIsCreatedOnceWithItsDefaults) {
    GameManager& a = GameManager::Instance();
    a.i_CurrentLevel = 7;
    GameManager& b = GameManager::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.i_CurrentLevel, 7);  // a second read resets nothing
    // The reset works in place: b still refers to the same object and now shows the defaults.
    game::resetGameState();
    EXPECT_EQ(b.i_CurrentLevel, 1);
    EXPECT_EQ(b.ammo, 15);
    EXPECT_EQ(b.shoot, 15);
    EXPECT_EQ(b.lives, 3);
    EXPECT_FLOAT_EQ(b.timer, 30.0f);
    EXPECT_TRUE(b.firsttimetag);
    EXPECT_FALSE(b.gamewin);
}

// The bonus goes to both fields, 100 to 105 and 40 to 45, so that they stay in step.
TEST_F(StateFixture, BonusSecondsLengthenTheCountdown) {
    GameManager& gm = GameManager::Instance();
    gm.timer = 100;
    gm.f_Seconds = 40;
    gm.AddBonusSeconds(5);
    EXPECT_FLOAT_EQ(gm.timer, 105);
    EXPECT_FLOAT_EQ(gm.f_Seconds, 45);
}

// Only a stored 1 reads as true. The default counts solely for a missing key, which is why a
// stored 2 gives false even with a default of true.
TEST_F(StateFixture, BooleansAreOneOrNothing) {
    struct Case {
        const char* what;
        std::function<void()> store;
        bool plain, withDefaultTrue;
    } cases[] = {
        {"absent", [] {}, false, true},
        {"stored 1", [] { Prefs::SetInt("K", 1); }, true, true},
        {"stored 0", [] { Prefs::SetInt("K", 0); }, false, false},
        {"stored 2 reads as false", [] { Prefs::SetInt("K", 2); }, false, false},
        {"SetBool true", [] { SetBool("K", true); }, true, true},
        {"SetBool false", [] { SetBool("K", false); }, false, false},
    };
    for (auto& c : cases) {
        // Clears what the previous case stored, which the "absent" case could not do for itself.
        Prefs::DeleteKey("K");
        c.store();
        EXPECT_EQ(GetBool("K"), c.plain) << c.what;
        EXPECT_EQ(GetBool("K", true), c.withDefaultTrue) << c.what;
    }
}

TEST_F(StateFixture, FirstRunLockWriterLocksTwoToFifteenOnce) {
    EXPECT_FALSE(GetBool("LEVEL_5_LOCKED"));  // before the writer: everything reads unlocked
    auto* go = world.createObject("Locks");
    go->addComponent<FirstRunLevelLocks>();
    world.frame(1.0f / 60);
    EXPECT_FALSE(GetBool("LEVEL_1_LOCKED"));
    for (int n = 2; n <= 15; ++n) EXPECT_TRUE(GetBool(AppConstants::LevelLockKey(n))) << n;
    // This flag is what makes the writer run once; without it the second component would lock
    // level 2 again.
    EXPECT_TRUE(GetBool("first_time_lock_items"));
    // A second run changes nothing, even after a level was unlocked.
    SetBool("LEVEL_2_LOCKED", false);
    auto* again = world.createObject("Locks2");
    again->addComponent<FirstRunLevelLocks>();
    world.frame(1.0f / 60);
    EXPECT_FALSE(GetBool("LEVEL_2_LOCKED"));
}

// Completing level n clears the lock of level n + 1 and raises the count to n if it was lower.
// From a count of 3, completing 4 gives 4 and opens level 5, while completing 1 leaves 3.
TEST_F(StateFixture, UnlockRuleTable) {
    struct Case {
        int unlockedBefore;  // -1: absent
        int completed;
        int unlockedAfter;
        const char* newlyUnlockedKey;
    } cases[] = {
        {-1, 1, 1, "LEVEL_2_LOCKED"}, {0, 1, 1, "LEVEL_2_LOCKED"},    {2, 3, 3, "LEVEL_4_LOCKED"},
        {3, 1, 3, "LEVEL_2_LOCKED"},  // replaying an earlier level leaves the count alone
        {3, 4, 4, "LEVEL_5_LOCKED"},  {9, 10, 10, "LEVEL_11_LOCKED"}, {13, 14, 14, "LEVEL_15_LOCKED"},
    };
    for (auto& c : cases) {
        prefs->deleteAll();
        if (c.unlockedBefore >= 0) Prefs::SetInt("LevelsUnlocked", c.unlockedBefore);
        // Locks the level first, so the false read afterwards comes from the unlock and not from a
        // missing key.
        SetBool(c.newlyUnlockedKey, true);
        UnlockAfterCompleting(c.completed);
        EXPECT_EQ(Prefs::GetInt("LevelsUnlocked"), c.unlockedAfter) << "completed " << c.completed;
        EXPECT_FALSE(GetBool(c.newlyUnlockedKey)) << c.newlyUnlockedKey;
        // The lock is stored as false, not deleted.
        EXPECT_TRUE(Prefs::HasKey(c.newlyUnlockedKey));
    }
    // The last level has no next one: its completion writes nothing.
    prefs->deleteAll();
    Prefs::SetInt("LevelsUnlocked", 14);
    UnlockAfterCompleting(15);
    EXPECT_EQ(Prefs::GetInt("LevelsUnlocked"), 14);
    EXPECT_FALSE(Prefs::HasKey("LEVEL_16_LOCKED"));
}

// setFIRST locks jet skis 2 to 5 and the second world, leaving jet ski 1 free. Each unlock then
// touches its own entry.
TEST_F(StateFixture, JetSkiAndWorldLocks) {
    auto* go = world.createObject("P");
    auto* p = go->addComponent<JetSkiAndWorldLocks>();
    p->setFIRST();
    EXPECT_FALSE(p->check_jetski_locked(1));
    for (int i = 2; i <= 5; ++i) EXPECT_TRUE(p->check_jetski_locked(i));
    EXPECT_TRUE(p->check_world2());
    p->unlock_jetski(3);
    p->unlock_WORLD2();
    EXPECT_FALSE(p->check_jetski_locked(3));
    EXPECT_FALSE(p->check_world2());
    EXPECT_FALSE(p->check_jetski_locked(9));  // out of range: no crash, not locked
}

// Writes through the registry and reads through Instance(), which shows that both reach the same
// object.
TEST_F(StateFixture, GameStateReachableByReflection) {
    auto* g = engine::TypeRegistry::instance().global("GameManager");
    ASSERT_NE(g, nullptr);
    const engine::FieldInfo* f = g->type->findField("i_CurrentLevel");
    ASSERT_NE(f, nullptr);
    engine::FieldContext ctx;
    f->set(g->instance(), 5, ctx);
    EXPECT_EQ(GameManager::Instance().i_CurrentLevel, 5);
    EXPECT_EQ(g->type->findField("timer")->get(g->instance()), engine::Json(30));
}

}  // namespace
