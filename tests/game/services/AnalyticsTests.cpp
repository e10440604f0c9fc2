/*
 * Checks which events AnalyticsReporter hands to the analytics service, down to the exact texts,
 * and what it logs on the way. The reporter is called statically with no world passed in, so the
 * service and settings it uses are those of the current world the fixture sets up. Events are
 * compared as flattened strings, and the enum names are checked separately because they are the
 * texts that get sent. No scene is loaded: the one component needed is created directly.
 */
#include "ServicesFixture.h"
#include "game/services/AnalyticsReporter.h"

namespace {

struct AnalyticsFixture : ServicesFixture {
    // Joins the event name and its parameters as " key=value", so an event with a second parameter
    // or a changed key no longer matches the expected text.
    std::string describe(const engine::AnalyticsEvent& e) {
        std::string t = e.name;
        for (auto& [k, v] : e.params) t += " " + k + "=" + v;
        return t;
    }
};

TEST_F(AnalyticsFixture, EachReportIsOneFlushedEventWithOneParameter) {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted, "=7");
    AnalyticsReporter::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::Interstitial, "Level Complete");
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::QuitedGame);
    AnalyticsReporter::EventReport(analyticsScenes::LevelsSelection, analyticsGameEvents::LevelsSelected, "");
    ASSERT_EQ(analytics().events().size(), 4u);
    // The first equals sign is added by describe and the second belongs to the value: "=7" is sent
    // as given.
    EXPECT_EQ(describe(analytics().events()[0]), "GamePlay LevelCompleted==7");
    EXPECT_EQ(describe(analytics().events()[1]), "GamePlay Interstitial=Level Complete");
    // Leaving out the third argument sends the text None, whereas an empty string, as in the next
    // event, is sent empty.
    EXPECT_EQ(describe(analytics().events()[2]), "MainMenu QuitedGame=None");
    EXPECT_EQ(describe(analytics().events()[3]), "LevelsSelection LevelsSelected=");
    EXPECT_EQ(analytics().pending(), 0u);  // flushed at once
}

TEST_F(AnalyticsFixture, OnlyTheThreeArgumentReportsLogTheStartupSetting) {
    // Result unused: the call only moves the mark, so the counts below cover just these reports.
    logSince();
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed, "=2");
    AnalyticsReporter::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::Interstitial, "Pause");
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked);
    auto log = logSince();
    EXPECT_EQ(countOf(log, "Initialize on Startup"), 2);
    // countOf compares whole messages, so the shorter text is not also found inside the one
    // beginning with Not.
    EXPECT_EQ(countOf(log, "Not Initialize on Startup"), 0);

    world->get<engine::Settings>()->set("analytics_initialize_on_startup", false);
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed, "=2");
    log = logSince();
    EXPECT_EQ(countOf(log, "Not Initialize on Startup"), 1);
    EXPECT_EQ(countOf(log, "Initialize on Startup"), 0);
}

TEST_F(AnalyticsFixture, MemberNamesAreTheTextsSent) {
    std::vector<std::string> scenes, game, adsEvents;
    // Casting from integers fixes the numeric order as well as the spelling. A new enumerator
    // needs both the loop bound and the expected list extended.
    for (int i = 0; i <= 3; ++i) scenes.push_back(analyticsName(static_cast<analyticsScenes>(i)));
    for (int i = 0; i <= 12; ++i) game.push_back(analyticsName(static_cast<analyticsGameEvents>(i)));
    for (int i = 0; i <= 3; ++i) adsEvents.push_back(analyticsName(static_cast<analyticsAdsEvents>(i)));
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "LevelsSelection", "GamePlay", "MiniGame"}));
    EXPECT_EQ(game, (std::vector<std::string>{"PlayButtonClicked", "LevelsSelected", "LevelFailed", "LevelCompleted",
                                              "PauseClicked", "ResumedFromPause", "ReturnToMenuFromPause",
                                              "LevelRestarted", "NextLevelClicked", "MovedToMainMenuFromLevelFail",
                                              "MovedToMainMenuFromLevelComplete", "QuitedGame",
                                              "GamePlayStartWithLevel"}));
    EXPECT_EQ(adsEvents, (std::vector<std::string>{"Banner", "Interstitial", "RewardedAdShown", "RewardGiven"}));
    // 13 is one past the last event, and a value outside the enum must give an empty text, not a
    // null pointer.
    EXPECT_STREQ(analyticsName(static_cast<analyticsGameEvents>(13)), "");
}

TEST_F(AnalyticsFixture, ButtonReportsCarryTheLastClickedLevel) {
    engine::GameObject* go = world->createObject("Reports");
    auto* r = go->addComponent<AnalyticsEventButtons>();
    struct Case {
        const char* method;
        std::string expected;
    } cases[] = {
        {"PlayClicked", "MainMenu PlayButtonClicked=None"},
        {"PauseClicked", "GamePlay PauseClicked=0"},  // no level clicked yet
        {"LevelClicked", "LevelsSelection LevelsSelected=4"},
        {"PauseClicked", "GamePlay PauseClicked=4"},
        {"ResumeClicked", "GamePlay ResumedFromPause=4"},
        {"Levelfailed", "GamePlay LevelFailed=4"},
        {"LevelCleared", "GamePlay LevelCompleted=4"},
        {"GameplayStarted", "GamePlay GamePlayStartWithLevel=4"},
        {"GameQuited", "GamePlay QuitedGame=4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        std::size_t before = analytics().events().size();
        // Methods are called by name, as with a button's binding, so a renamed method fails here
        // at run time. Only LevelClicked takes an argument.
        ASSERT_TRUE(r->call(c.method, std::string(c.method) == "LevelClicked" ? engine::MethodArg{4} : engine::MethodArg{}));
        ASSERT_EQ(analytics().events().size(), before + 1);
        EXPECT_EQ(describe(analytics().events().back()), c.expected);
    }
    EXPECT_EQ(r->levelNo, 4);
}

TEST_F(AnalyticsFixture, WithoutAServiceReportsChangeNothing) {
    // Drops the fixture's world so that the bare one, which never gets installEngine and so has no
    // services, can become current. gtest calls TearDown again afterwards, which works because
    // resetting an empty pointer does nothing.
    TearDown();
    engine::registerEngineTypes();
    game::registerGameTypes();
    engine::World bare;
    bare.makeCurrent();
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed, "=1");
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed);
    // Nothing can be observed without a service, so the test passes if both forms of the report
    // simply return.
    SUCCEED();
}

}  // namespace
