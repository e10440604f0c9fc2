/*
 * Checks how often the gameplay dialogs give their cues: sounds, vibrations, analytics events and
 * interstitial requests, plus the store link opened for rating. The fixture builds a world with a
 * sound manager, an ad manager and a controller, then the tests drive it by setting GameManager's
 * shared flags and running frames, or by calling the controller's dialog methods directly. Results
 * are read back from the logs that the engine's services keep, so counts add up over the whole
 * test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"
#include "game/Game.h"
#include "game/level/GameController.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"
#include "support/GameWorld.h"

namespace {

// A gameplay controller with a sound manager and an ad manager, on the engine's services.
struct DialogCues : ::testing::Test {
    engine::World world;
    GameController* gc = nullptr;

    void SetUp() override {
        setUpGameWorld(world);
        Prefs::SetInt("Vibration", 1);

        engine::GameObject* sm = world.createObject("SoundManager");
        auto* fail = world.createObject("LevelFail_DS", &sm->transform())->addComponent<engine::AudioSource>();
        fail->clip = "LevelFail";
        // Must stay off: a clip that started by itself could add to the log that played() counts,
        // and a test expects exactly one.
        fail->playOnAwake = false;
        auto* done = world.createObject("LevelComplete_DS", &sm->transform())->addComponent<engine::AudioSource>();
        done->clip = "LevelComplete";
        done->playOnAwake = false;
        auto* sounds = sm->addComponent<SoundManager>();
        sounds->LevelFail_DS = fail;
        sounds->LevelComplete_DS = done;
        world.createObject("AdManager")->addComponent<AdManager>();

        // The level-complete test depends on this number: it looks at the key for level 4, the one
        // after it.
        GameManager::Instance().i_CurrentLevel = 3;
        gc = world.createObject("GamePlay")->addComponent<GameController>();
        // Whatever the new components do in their first frame is over before a test body sets its
        // own state.
        world.frame(1.0f / 60);
    }
    void TearDown() override {
        // The managers of this world must not reach the next test.
        SoundManager::instance.reset();
        AdManager::instance.reset();
    }

    int played(const std::string& clip) const {
        int n = 0;
        for (auto& p : world.get<engine::AudioSystem>()->played()) n += p.clip == clip ? 1 : 0;
        return n;
    }
    int events(const std::string& key) const {
        int n = 0;
        // Looks for the parameter's key, not the event's name or the value, so an event counts
        // once however many parameters it carries.
        for (auto& e : world.get<engine::Analytics>()->events()) n += e.params.count(key) ? 1 : 0;
        return n;
    }
    int adEvents(const std::string& text) const {
        int n = 0;
        for (auto& e : world.get<engine::Analytics>()->events()) {
            auto it = e.params.find("Interstitial");
            // The conditional binds looser than &&, so this adds 1 when the parameter exists and
            // matches the text, else 0.
            n += it != e.params.end() && it->second == text ? 1 : 0;
        }
        return n;
    }
    int vibrations() const { return world.get<engine::Device>()->vibrationCount(); }
};

TEST_F(DialogCues, OrdinaryTimeOutCuesOnce) {
    GameManager& g = GameManager::Instance();
    g.b_IsTimeEnable = true;
    // Still above zero after a frame of 1/60 s, yet the time-out is expected within that single
    // frame.
    g.timer = 0.5f;
    // Taken as a baseline, so vibrations from the setup don't count.
    int vib = vibrations();
    world.frame(1.0f / 60);
    EXPECT_TRUE(g.time);
    EXPECT_FALSE(g.b_IsTimeEnable);
    EXPECT_EQ(played("LevelFail"), 1);
    EXPECT_EQ(vibrations() - vib, 2);  // the cue's own and the dialog's
}

TEST_F(DialogCues, RepeatedLevelCompleteFromTheTimeCheckCuesOnce) {
    GameManager& g = GameManager::Instance();
    g.gamewin = true;
    g.check1 = 2;
    // Half a second of frames with the win flags left set, giving the dialog many chances to open
    // again.
    for (int k = 0; k < 30; ++k) world.frame(1.0f / 60);
    EXPECT_TRUE(gc->win);
    EXPECT_EQ(played("LevelComplete"), 1);
    EXPECT_EQ(events("LevelCompleted"), 1);
    EXPECT_EQ(adEvents("Level Complete"), 1);
}

TEST_F(DialogCues, EachFailureDialogCuesOncePerOpening) {
    gc->ShowGameOverDialog();
    gc->ShowGameOverDialog();
    EXPECT_EQ(played("LevelFail"), 1);
    EXPECT_EQ(events("LevelFailed"), 1);
    EXPECT_EQ(adEvents("Level_Failed"), 1);
    // A different dialog is a new opening with its own cues.
    gc->ShowLevelOverDialog();
    gc->ShowLevelOverDialog();
    // The total for both dialogs: one from the first, one from this one, though four calls were
    // made.
    EXPECT_EQ(played("LevelFail"), 2);
}

TEST_F(DialogCues, LevelCompleteAfterTheCountdownRanOutStillCues) {
    GameManager::Instance().b_IsGameOver = true;
    gc->ShowLevelCompleteDialog();
    EXPECT_EQ(played("LevelComplete"), 1);
    EXPECT_EQ(events("LevelCompleted"), 1);
    EXPECT_FALSE(Prefs::HasKey("LEVEL_4_LOCKED"));
}

TEST_F(DialogCues, PauseAsksForAnAdEvenAfterAGameOver) {
    GameManager::Instance().gameover = true;
    gc->PauseBtnUp();
    EXPECT_FALSE(GameManager::Instance().pause);
    EXPECT_EQ(adEvents("Pause"), 1);
    GameManager::Instance().gameover = false;
    gc->PauseBtnUp();
    EXPECT_TRUE(GameManager::Instance().pause);
    // The count includes the earlier press, which asked for an ad without pausing.
    EXPECT_EQ(adEvents("Pause"), 2);
}

TEST_F(DialogCues, RateOpensTheStorePageOfThisApp) {
    auto* settings = engine::Settings::current();
    ASSERT_NE(settings, nullptr);
    settings->set("store_host", "play.example.com");
    gc->rateus();
    auto* opener = engine::UrlOpener::current();
    ASSERT_NE(opener, nullptr);
    ASSERT_FALSE(opener->opened().empty());
    const std::string url = opener->opened().back().url;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the identifier that follows is left open.
    EXPECT_EQ(url.rfind("https://play.example.com/store/apps/details?id=", 0), 0u) << url;
    // The identifier is one URL parameter, encoded: it cannot add parameters of its own.
    auto* app = engine::Application::current();
    ASSERT_NE(app, nullptr);
    app->setIdentifier("com.x&y=1");
    gc->rateus();
    EXPECT_EQ(opener->opened().back().url, "https://play.example.com/store/apps/details?id=com.x%26y%3D1");
}

}  // namespace
