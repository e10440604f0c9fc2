#pragma once
// The game's analytics reporter: a (scene, event, text) triple becomes one custom event of the
// analytics service (event name = scene, one parameter: event name -> text), flushed at once.
#include <string>

#include "engine/core/Component.h"

// Member names are the strings sent to the service, letter for letter.
enum class analyticsScenes { MainMenu = 0, LevelsSelection = 1, GamePlay = 2, MiniGame = 3 };

enum class analyticsGameEvents {
    PlayButtonClicked = 0,
    LevelsSelected = 1,
    LevelFailed = 2,
    LevelCompleted = 3,
    PauseClicked = 4,
    ResumedFromPause = 5,
    ReturnToMenuFromPause = 6,
    LevelRestarted = 7,
    NextLevelClicked = 8,
    MovedToMainMenuFromLevelFail = 9,
    MovedToMainMenuFromLevelComplete = 10,
    QuitedGame = 11,
    GamePlayStartWithLevel = 12,
};

enum class analyticsAdsEvents { Banner = 0, Interstitial = 1, RewardedAdShown = 2, RewardGiven = 3 };

// The member name of each value ("" for a value outside the enumeration).
const char* analyticsName(analyticsScenes v);
const char* analyticsName(analyticsGameEvents v);
const char* analyticsName(analyticsAdsEvents v);

// Stateless; reports are fire-and-forget (a missing or failing service changes nothing).
class AnalyticsReporter {
public:
    // Logs whether the service initialises on start-up, then sends and flushes.
    static void EventReport(analyticsScenes scene, analyticsGameEvents eventType, const std::string& parametersRequired);
    static void EventReportAds(analyticsScenes scene, analyticsAdsEvents eventType, const std::string& parametersRequired);
    // Parameter text "None"; no log line.
    static void EventReport(analyticsScenes scene, analyticsGameEvents eventType);
};

// The same reports as argument-free operations, for button bindings.
class AnalyticsEventButtons : public engine::Behaviour {
public:
    ENGINE_TYPE(AnalyticsEventButtons, engine::Behaviour, "ReportEvents",
                "exposes the game's analytics reports as button-bindable operations, remembering the level")
    int levelNo = 0;  // the level last passed to LevelClicked

    void PlayClicked();
    void LevelClicked(int levelNoSelected);
    void PauseClicked();
    void ResumeClicked();
    void Levelfailed();
    void LevelCleared();
    void GameplayStarted();
    void GameQuited();

    static void bind(engine::TypeBuilder<AnalyticsEventButtons>& t);
};
