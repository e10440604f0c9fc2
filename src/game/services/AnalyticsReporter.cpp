/*
 * Turns each report into one custom analytics event named after the scene, with a single parameter
 * that maps the event's name to a text. Enum values become strings through name tables, and send
 * drops the report when there is no analytics service. The three-argument reports first write a
 * debug line about the startup setting. The button methods share levelNo: LevelClicked stores it
 * and the gameplay reports send it as text, so LevelClicked has to run first for them to carry the
 * chosen level.
 */
#include "game/services/AnalyticsReporter.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/Settings.h"

namespace {
// Indexed by the enum's value, so the order must match analyticsScenes: GamePlay is 2 and entry 2
// is "GamePlay". A reordered table would still compile but send the wrong names.
const char* const kScenes[] = {"MainMenu", "LevelsSelection", "GamePlay", "MiniGame"};
// Thirteen entries for the values 0 to 12. A value added to analyticsGameEvents without an entry
// here would be reported with an empty parameter name.
const char* const kGameEvents[] = {"PlayButtonClicked",
                                   "LevelsSelected",
                                   "LevelFailed",
                                   "LevelCompleted",
                                   "PauseClicked",
                                   "ResumedFromPause",
                                   "ReturnToMenuFromPause",
                                   "LevelRestarted",
                                   "NextLevelClicked",
                                   "MovedToMainMenuFromLevelFail",
                                   "MovedToMainMenuFromLevelComplete",
                                   "QuitedGame",
                                   "GamePlayStartWithLevel"};
const char* const kAdsEvents[] = {"Banner", "Interstitial", "RewardedAdShown", "RewardGiven"};

// N is deduced from the array, so the bound follows the table's length. For kAdsEvents N is 4, so
// 3 gives "RewardGiven", while 4 or -1 gives an empty string instead of a read outside the table.
template <std::size_t N>
const char* nameIn(const char* const (&names)[N], int v) {
    return v >= 0 && v < static_cast<int>(N) ? names[v] : "";
}

// The service initialises with the app unless the build turns it off.
bool initializesOnStartup() {
    // With no service the answer is no, whatever the build setting says.
    if (!engine::Analytics::current()) return false;
    engine::Settings* s = engine::Settings::current();
    // Missing settings count as on, matching the default of true passed for the key.
    return !s || s->getBool("analytics_initialize_on_startup", true);
}

// Purely informative: the answer goes to the log and does not decide whether the event is sent.
void logStartupSetting() {
    engine::Log::debug("Analytics", initializesOnStartup() ? "Initialize on Startup" : "Not Initialize on Startup");
}

// Fire and forget: with no service nothing is sent and the game carries on.
void send(const std::string& eventName, const std::string& key, const std::string& text) {
    engine::Analytics* a = engine::Analytics::current();
    if (!a) return;
    a->customEvent(eventName, {{key, text}});
    a->flush();
}
}  // namespace

const char* analyticsName(analyticsScenes v) { return nameIn(kScenes, static_cast<int>(v)); }
const char* analyticsName(analyticsGameEvents v) { return nameIn(kGameEvents, static_cast<int>(v)); }
const char* analyticsName(analyticsAdsEvents v) { return nameIn(kAdsEvents, static_cast<int>(v)); }

void AnalyticsReporter::EventReport(analyticsScenes scene, analyticsGameEvents eventType,
                                    const std::string& parametersRequired) {
    logStartupSetting();
    send(analyticsName(scene), analyticsName(eventType), parametersRequired);
}

void AnalyticsReporter::EventReportAds(analyticsScenes scene, analyticsAdsEvents eventType,
                                       const std::string& parametersRequired) {
    logStartupSetting();
    send(analyticsName(scene), analyticsName(eventType), parametersRequired);
}

void AnalyticsReporter::EventReport(analyticsScenes scene, analyticsGameEvents eventType) {
    send(analyticsName(scene), analyticsName(eventType), "None");
}

void AnalyticsEventButtons::PlayClicked() {
    // Passing "None" explicitly selects the three-argument overload, so this report also writes
    // the startup log line, which the two-argument overload leaves out.
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked, "None");
}
void AnalyticsEventButtons::LevelClicked(int levelNoSelected) {
    // Stored before reporting because the text below is built from the member, and the pause,
    // resume, fail, clear, start and quit reports reuse it later.
    levelNo = levelNoSelected;
    AnalyticsReporter::EventReport(analyticsScenes::LevelsSelection, analyticsGameEvents::LevelsSelected,
                                   std::to_string(levelNo));
}
void AnalyticsEventButtons::PauseClicked() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::PauseClicked,
                                   std::to_string(levelNo));
}
void AnalyticsEventButtons::ResumeClicked() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::ResumedFromPause,
                                   std::to_string(levelNo));
}
void AnalyticsEventButtons::Levelfailed() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed,
                                   std::to_string(levelNo));
}
void AnalyticsEventButtons::LevelCleared() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted,
                                   std::to_string(levelNo));
}
// Sends "0" when neither LevelClicked nor the bound field has set a level on this object. The
// number is held per object, so a second AnalyticsEventButtons would report its own.
void AnalyticsEventButtons::GameplayStarted() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GamePlayStartWithLevel,
                                   std::to_string(levelNo));
}
void AnalyticsEventButtons::GameQuited() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::QuitedGame, std::to_string(levelNo));
}

void AnalyticsEventButtons::bind(engine::TypeBuilder<AnalyticsEventButtons>& t) {
    // The strings here are the names used for binding and lookup, separate from the C++
    // identifiers. Renaming a method in code without keeping its string, such as "Levelfailed"
    // with its small f, would break callers that use the name.
    t.field("levelNo", &AnalyticsEventButtons::levelNo);
    t.method("PlayClicked", &AnalyticsEventButtons::PlayClicked);
    t.method("LevelClicked", &AnalyticsEventButtons::LevelClicked);
    t.method("PauseClicked", &AnalyticsEventButtons::PauseClicked);
    t.method("ResumeClicked", &AnalyticsEventButtons::ResumeClicked);
    t.method("Levelfailed", &AnalyticsEventButtons::Levelfailed);
    t.method("LevelCleared", &AnalyticsEventButtons::LevelCleared);
    t.method("GameplayStarted", &AnalyticsEventButtons::GameplayStarted);
    t.method("GameQuited", &AnalyticsEventButtons::GameQuited);
}
