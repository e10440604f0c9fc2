/*
 * Checks that a lost level tells the player why and leaves the keyboard focus on the retry button.
 * The first tests attach FailureReason components to a bare object and set GameManager fields by
 * hand, to pin down when a reason fits and which one is picked. The ShippedGameplay tests load the
 * real scene from the assets folder, open the game-over or time-over dialog through
 * GameController, and read the message and the focus after the dialog has had time to settle.
 * Opening a level resets GameManager, so the state that explains a loss has to be set after
 * open().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Focus.h"
#include "engine/ui/TextMesh.h"
#include "game/level/FailureReason.h"
#include "game/level/GameController.h"
#include "game/state/GameManager.h"
#include "support/GameWorld.h"

namespace {

// A reason fits when its level is 0 or equals the current one and its condition holds; an empty
// condition holds by itself. With lives at 2, "lives <= 2" fits and "lives == 3" does not. An
// unknown field, a missing number or an unknown operator makes the reason not fit, even at level
// 0.
TEST(FailureReasons, ConditionsOnTheGameState) {
    engine::World world;
    setUpGameWorld(world);
    GameManager& g = GameManager::Instance();
    g.shoot = 0;
    g.lives = 2;
    g.falling = false;
    g.barfilling = -0.1f;
    struct Case {
        int level;
        const char* when;
        int currentLevel;
        bool fits;
    } cases[] = {
        {0, "", 7, true},  // any level, always
        {9, "", 9, true},
        {9, "", 10, false},  // another level's reason
        {2, "shoot < 1", 2, true},
        {2, "shoot > 0", 2, false},
        {4, "lives <= 2", 4, true},
        {4, "lives == 3", 4, false},
        {4, "lives != 3", 4, true},
        {4, "lives >= 2", 4, true},
        {14, "barfilling <= 0", 14, true},
        {14, "falling", 14, false},
        {14, "!falling", 14, true},
        // What cannot be read never holds.
        {0, "nosuchfield", 3, false},
        {0, "lives <", 3, false},
        {0, "lives ~ 2", 3, false},
    };
    // One component serves all rows, so fits() has to judge the level and condition as they stand
    // at the call.
    engine::GameObject* go = world.createObject("Message");
    auto* r = go->addComponent<FailureReason>();
    for (const Case& c : cases) {
        r->level = c.level;
        r->when = c.when;
        EXPECT_EQ(r->fits(c.currentLevel), c.fits) << c.level << " \"" << c.when << "\" on level " << c.currentLevel;
    }
}

// Reasons are tried in the order they were added. At first both the shells and the lives condition
// hold and the shells win; with shoot at 4 the lives reason speaks. The reason without a condition
// works as a fallback, so it must come last.
TEST(FailureReasons, TheFirstThatFitsSpeaks) {
    engine::World world;
    setUpGameWorld(world);
    engine::GameObject* go = world.createObject("Message");
    auto add = [&](int level, const char* when, const char* text) {
        auto* r = go->addComponent<FailureReason>();
        r->level = level;
        r->when = when;
        r->text = text;
    };
    add(10, "shoot < 1", "Out of shells");
    add(10, "lives < 1", "Wrecked on the rocks");
    add(10, "", "You rammed a ferry");
    GameManager& g = GameManager::Instance();
    g.shoot = 0;
    g.lives = -1;
    EXPECT_EQ(FailureReason::pick(*go, 10), "Out of shells");
    g.shoot = 4;
    EXPECT_EQ(FailureReason::pick(*go, 10), "Wrecked on the rocks");
    g.lives = 2;
    EXPECT_EQ(FailureReason::pick(*go, 10), "You rammed a ferry");
    // No reason is meant for level 11, and the result is then an empty text.
    EXPECT_EQ(FailureReason::pick(*go, 11), "");
}

// The shipped gameplay scene: a loss says what failed and puts the focus on RETRY.
struct ShippedGameplay : ::testing::Test {
    engine::World world;
    void SetUp() override {
        setUpGameWorld(world);
        // The two strings are joined by the compiler, so the macro has to expand to a string
        // literal.
        const std::filesystem::path assets = TIDEWATER_SOURCE_DIR "/assets";
        std::string error;
        engine::BuildList list = engine::BuildList::read(assets, error);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its scenes.
        ASSERT_TRUE(error.empty()) << error;
        engine::installScenes(world, assets, list);
    }
    void open(int level) {
        // As the replay button leaves a frozen dialog: the game state fresh, time running.
        game::resetGameState();
        // The level goes in after the reset, which would wipe it, and before the load, because the
        // scene's level start reads it.
        GameManager::Instance().i_CurrentLevel = level;
        world.setTimeScale(1);
        world.loadScene(2);
        world.frame(1.0f / 60);
        ASSERT_EQ(world.activeSceneIndex(), 2);
    }
    void run(float seconds) {
        for (int k = 0; k < static_cast<int>(seconds * 60); ++k) world.frame(1.0f / 60);
    }
    std::string message() {
        engine::GameObject* m = world.findByPath("HUD/GameOverDialog/Message");
        auto* t = m ? m->getComponent<engine::TextMesh>() : nullptr;
        // A missing object or text component yields a visible marker, so the comparison fails with
        // a readable message instead of a crash.
        return t ? t->text : "(none)";
    }
};

TEST_F(ShippedGameplay, LossesSayWhatFailedAndFocusRetry) {
    struct Case {
        int level;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*state)(GameManager&);
        const char* text;
    } cases[] = {
        {15, [](GameManager& g) { g.ammo = 0; }, "Out of shots"},
        {9, [](GameManager& g) { g.falling = true; }, "Caught by a shark"},
        {14, [](GameManager& g) { g.falling = true; }, "Thrown off into the water"},
        {14, [](GameManager&) {}, "Hit by a car"},
        {13, [](GameManager& g) { g.lives = -1; }, "Bitten by the barracudas"},
        {6, [](GameManager& g) { g.shoot = 0; }, "Out of shells"},
        {8, [](GameManager& g) { g.collision = true; }, "Ran aground on the sandbar"},
    };
    for (const Case& c : cases) {
        open(c.level);
        GameManager& g = GameManager::Instance();
        // Applied after open(), whose reset would otherwise erase the cause of the loss. Level 14
        // appears twice: with falling set its own reason speaks, and without it the fallback does.
        c.state(g);
        g.gameover = true;
        world.find("GamePlay")->getComponent<GameController>()->ShowGameOverDialog();
        EXPECT_EQ(message(), c.text) << "level " << c.level;
        // The message is there at once, but the focus is checked only after 72 frames, when the
        // dialog has opened.
        run(1.2f);
        engine::FocusNavigator* focus = engine::FocusNavigator::current();
        ASSERT_TRUE(focus);
        EXPECT_EQ(focus->focused(), world.findByPath("HUD/GameOverDialog/ReplayBtn")) << "level " << c.level;
        // The first key shows the focus where it is: on RETRY.
        focus->key("Down", true);
        focus->key("Down", false);
        ASSERT_TRUE(focus->focused());
        EXPECT_EQ(focus->focused()->path(), "HUD/GameOverDialog/ReplayBtn") << "level " << c.level;
    }
}

// Running out of time uses a separate dialog with its own retry button, so the expected path
// differs from the one for other losses.
TEST_F(ShippedGameplay, TimeOverFocusesRetry) {
    open(3);
    GameManager::Instance().time = true;
    world.find("GamePlay")->getComponent<GameController>()->ShowTimeOver();
    run(1.2f);
    engine::FocusNavigator* focus = engine::FocusNavigator::current();
    ASSERT_TRUE(focus && focus->focused());
    EXPECT_EQ(focus->focused()->path(), "HUD/TimeOverDialog/ReplayBtn");
}

}  // namespace
