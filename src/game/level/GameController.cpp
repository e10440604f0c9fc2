/*
 * Runs one gameplay level by writing shared state into GameManager and switching scene objects
 * that are mostly looked up by name. start() resets the counters, collects the level objects,
 * hides them and, in game mode 1, activates the current one; update() then turns an expired timer
 * or a recorded win into an outcome dialog. Dialogs slide in through moveDialog, which names a
 * bound method to run on arrival: ads or ads1 freezes time, and the resume, replay, next and menu
 * buttons set it running again. Boolean latches keep repeated openings from repeating sounds, ads
 * and reports.
 */
#include "game/level/GameController.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Focus.h"
#include "game/SceneOps.h"
#include "game/level/FailureReason.h"
#include "game/level/Loading.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/SoundManager.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"

using engine::GameObject;
using engine::Log;
namespace ops = game;

engine::Ref<GameController> GameController::instance;
bool GameController::gameover = false;
bool GameController::levelcomplet = false;

namespace {

constexpr const char* kTag = "GameController";

GameManager& gm() { return GameManager::Instance(); }

// Analytics value for the current level, read at the moment of the call: level 7 gives "=7". It
// has to be built before anything advances i_CurrentLevel.
std::string levelText() { return "=" + std::to_string(GameManager::Instance().i_CurrentLevel); }

// An index past the end gives null instead of reading out of bounds, so the lists filled from
// scene data may be shorter than the code expects.
GameObject* at(const std::vector<engine::Ref<GameObject>>& v, std::size_t i) { return i < v.size() ? v[i].get() : nullptr; }

GameObject* get(const engine::Ref<GameObject>& r) { return r.get(); }

// The vibration depends on the sound manager too: without one, neither the cue nor the vibration
// happens.
void soundWithVibration(SoundsLocation cue) {
    if (SoundManager* s = SoundManager::instance.get()) {
        s->Play_Sound(cue);
        s->PlayVibration();
    }
}

void clickCue() { PlaySoundIfAny(SoundsLocation::ButtonSound); }

void interstitial() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowInterstitial();
}

// An ad event is reported with the interstitial request, only when an ad manager exists.
void interstitialWithEvent(const char* text) {
    if (AdManager* ads = AdManager::instance.get()) {
        ads->ShowInterstitial();
        AnalyticsReporter::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::Interstitial, text);
    }
}

}  // namespace

bool GameController::EndsTheGame(int level) { return level == 10 || level == kLastLevel; }

float GameController::TimeBudget(int level) {
    // Indexed by level - 1, so level 4 reads entry 3 and gets 310, and level 15 reads the last
    // entry, 185. The range check below guards the array; a new level needs both a new entry and a
    // wider check.
    static const float budgets[15] = {270, 270, 270, 310, 370, 310, 310, 370, 320, 430, 120, 100, 110, 110, 185};
    return level >= 1 && level <= 15 ? budgets[level - 1] : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Level start

void GameController::start() {
    // Published before the rest of the set-up, so code reached from here on already finds this
    // controller through the static reference.
    instance = this;
    if (AdManager* ads = AdManager::instance.get()) ads->showBanner();

    // These values live in GameManager, not in this component, so each level start has to put them
    // back itself. The flags pause, gamewin, gameover, time and b_IsTimeEnable are not among them:
    // the replay, next and menu buttons clear those before they load a scene.
    GameManager& g = gm();
    g.totalbottel = 0;
    g.remainbottel = 0;
    g.waterparticels = false;
    g.collision = false;
    g.first_time = true;
    g.playerhealth = 1.0f;
    g.shootcheck = false;
    g.shoot = 15;
    g.enemy = 0;
    g.down = false;
    g.blink = false;
    g.firsttimetag = true;
    g.up = false;
    g.falling = false;
    g.barfilling = 1.0f;
    g.rings_collected = 0;
    g.popcheck = 0;
    g.cars = 0;
    g.count = 1;
    g.check1 = 0;
    adscheck = false;
    g.i = 1;
    g.indicate = 1;
    g.lives = 3;

    const int level = g.i_CurrentLevel;
    Log::debug(kTag, "Current level " + std::to_string(level));
    // The icon list counts from 0 and covers levels 1 to 10 only, so level 3 shows icon 2 and
    // levels 11 to 15 show none.
    if (level >= 1 && level <= 10) ops::setActive(at(mapicon, static_cast<std::size_t>(level - 1)), true);

    g.b_IsDialogOpened = false;
    g.b_GearBoxFlag1 = false;
    g.b_GearBoxFlag2 = false;
    g.b_HeadLightStatus = false;
    g.i_AcceleratorValue = 0;
    g.b_IsGameOver = false;

    // The order matters: GetLevels stores the references that SetLevels then deactivates, and
    // OnStartLevel has to follow both, or the group it activates would be hidden again.
    GetLevels();
    SetLevels();
    // Lets the OnStartLevel call below apply the time budget. In a mode other than 1 that call is
    // skipped, so no level group is activated here and the timer keeps its value.
    start_ = false;
    world().time().fixedDeltaTime = 0.03f;
    if (g.i_GameMode == 1) OnStartLevel();
    // The level's music plays however the level was entered (the scene load only chooses it).
    PlaySoundIfAny(SoundsLocation::GamePlayMusic);

    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GamePlayStartWithLevel, levelText());
}

void GameController::GetLevels() {
    GameManager& g = gm();
    g.charCamera = ops::findObject("M_Camera");
    // levelGroup(n) points at the slot inside GameManager, so the assignment stores the found
    // object there for later calls. The scene objects must be named "Level1" to "Level15" exactly.
    for (int n = 1; n <= 15; ++n) *g.levelGroup(n) = ops::findObject("Level" + std::to_string(n));
    g.go_SpeedText = ops::findObject("BusSpeed");
    g.go_Mission = ops::findObject("CurrentMission");
    g.go_MissionImage = ops::findObject("BgMission");
    g.go_MainCamera = ops::findObject("DrivoMainCamera");
    // Only seven numbered cameras exist, so callers must keep the argument of levelCamera within 1
    // to 7; ShowLevelCompleteDialog maps higher levels onto that range.
    for (int n = 1; n <= 7; ++n) *g.levelCamera(n) = ops::findObject("CameraLevel" + std::to_string(n));
    g.go_PlanoCamera = ops::findObject("planoCamera");
    g.go_Timer = ops::findObject("TimerBg");
}

void GameController::SetLevels() {
    GameManager& g = gm();
    for (int n = 1; n <= 15; ++n) ops::setActive(g.levelGroup(n)->get(), false);
    for (int n = 1; n <= 7; ++n) ops::setActive(g.levelCamera(n)->get(), false);
}

void GameController::OnStartLevel() {
    GameManager& g = gm();
    const int level = g.i_CurrentLevel;
    const bool known = level >= 1 && level <= 15;
    // The budget is applied once per clearing of start_. A second call with start_ still true
    // leaves a timer of, say, 42 running on and only activates the level group again. An unknown
    // level still sets start_ but leaves the timer alone.
    if (!start_) {
        if (known) g.timer = TimeBudget(level);
        g.b_IsDialogOpened = false;
        start_ = true;
        andHandBrake = false;
    }
    if (!known) return;
    Log::debug(kTag, "Starting level " + std::to_string(level));
    ops::setActive(g.levelGroup(level)->get(), true);
}

void GameController::checking() {
    GameManager& g = gm();
    if (g.i_GameMode != 1) {
        ops::setActive(get(g.go_Timer), false);
        return;
    }
    // Clearing start_ makes OnStartLevel refill the timer, so calling this in the middle of a
    // level begins the countdown again from the full budget.
    start_ = false;
    ops::setKinematic(get(position), false);
    OnStartLevel();
}

void GameController::okbtn() {
    GameManager& g = gm();
    ops::setActive(get(panel), false);
    const int level = g.i_CurrentLevel;
    if (level >= 1 && level <= 10) ops::setActive(at(mapicon, static_cast<std::size_t>(level - 1)), true);
    if (g.i_GameMode == 1) {
        // As in checking(), the countdown is refilled here, so time that ran off while the
        // instruction panel was open is given back.
        start_ = false;
        ops::setActive(get(panel), false);
        OnStartLevel();
    }
}

void GameController::indicat() { ops::setActive(get(indicate), false); }

// Adds to whatever is left, with no upper limit: level 12 starts at 100, so a call right at the
// start gives 110.
void GameController::timeing() { gm().timer += 10.0f; }

void GameController::resetcar() {
    GameObject* p = get(position);
    if (!p) return;
    engine::Transform& t = p->transform();
    // Only the heading is kept; pitch and roll become 0, which sets an overturned craft upright.
    // It is then moved by 1 in x and 2 in y, so (10, 0, 5) becomes (11, 2, 5). The sideways step
    // follows the x axis, not the craft's heading.
    t.setRotation(engine::Quaternion::euler(0, t.eulerAngles().y, 0));
    t.setPosition(t.position() + engine::Vector3(1, 2, 0));
}

void GameController::camercc() {
    ops::setActive(get(gm().go_Level4), true);
    if (GameObject* p = get(position)) p->transform().setLocalPosition({325.1f, -61.8f, 936.3f});
    ops::setKinematic(ops::findObject("HelicopterOH58(Clone)"), false);
}

// invoke finds its target by the string, so "waitg" must stay registered in bind; the completion
// dialog opens after a delay of 1.5.
void GameController::camer() { invoke("waitg", 1.5f); }
void GameController::camer11() { invoke("waitg", 1.5f); }
void GameController::waitg() { ShowLevelCompleteDialog(); }

void GameController::hideControls() {
    startSequence([]() -> engine::Sequence { co_await engine::seconds(0.2f); }());
}

void GameController::times1() { ops::setTimeScale(0); }

void GameController::times11() {
    ops::setTimeScale(1);
    Log::debug(kTag, "Time scale back to 1");
}

// ---------------------------------------------------------------------------------------------
// HUD

void GameController::collapseControls() {
    for (std::size_t k = 0; k < 3; ++k) ops::setLocalScale(at(controls, k), 0);
    ops::setMeshesEnabled(at(controls, 1), false);
    ops::setMeshesEnabled(at(controls, 2), false);
}

// Counterpart of collapseControls: both must treat the same three entries, or a control hidden for
// a dialog would not return. The first one has its own scale of 2 and no mesh switch in either
// direction.
void GameController::expandControls() {
    ops::setLocalScale(at(controls, 0), 2);
    ops::setLocalScale(at(controls, 1), 1);
    ops::setLocalScale(at(controls, 2), 1);
    ops::setMeshesEnabled(at(controls, 1), true);
    ops::setMeshesEnabled(at(controls, 2), true);
}

void GameController::setTimerHudShown(bool on) {
    ops::setHudItemShown("TimerText", on, on);
    ops::setHudItemShown("TimerBg", on, on);
    ops::setHudItemShown("PauseBtn", on, on);
    ops::setActive(get(WatchVideoBtn), on);
}

void GameController::HideHud() {
    // ShowHud tests the same value, so controls collapsed while i is 1 are expanded again only if
    // i is still 1 by then. Level 8 moves i on to 2 and 3 between its stages.
    if (gm().i == 1) collapseControls();
    setTimerHudShown(false);
}

void GameController::coverHud() {
    // Behind an outcome dialog nothing of the play screen stays drawn: the timer part and the
    // controls as the pause hides them, and the map, the bars, the readouts, the objective and
    // the HUDs of the level and its craft ("...Hud"; the target markers hide themselves with the
    // HUD). A replay reloads the scene and brings them back.
    HideHud();
    ops::setActive(get(map), false);
    ops::setActive(at(livebar, 0), false);
    // HUD children that the loop below must leave active. The timer items, the video button and
    // the controls have already been dealt with by HideHud in a way that ShowHud can reverse, and
    // the last three are panels of the rewarded continue, which keep their present state.
    static const char* const kept[] = {"TimerBg",  "TimerText",       "PauseBtn",      "WatchVideoBtn",
                                       "Controls", "PermissionForAd", "CheckInternet", "youAreRewarded"};
    auto endsWith = [](const std::string& s, const std::string& tail) {
        // The length test has to come first: for a name shorter than the tail the unsigned
        // subtraction would wrap round to a huge position and compare would throw.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (GameObject* hud = ops::findObject("HUD")) {
        for (int k = 0; k < hud->transform().childCount(); ++k) {
            GameObject& item = hud->transform().child(k)->gameObject();
            const std::string& name = item.name();
            // A child named "...Dialog" is skipped because the outcome dialog about to slide in
            // would otherwise be switched off together with the play screen.
            if (endsWith(name, "Dialog") || std::find(std::begin(kept), std::end(kept), name) != std::end(kept))
                continue;
            item.setActive(false);
        }
    }
    for (GameObject* go : world().allObjects(false))
        if (endsWith(go->name(), "Hud")) go->setActive(false);
}

void GameController::ShowHud() {
    if (gm().i == 1) expandControls();
    setTimerHudShown(true);
}

// ---------------------------------------------------------------------------------------------
// Per-frame time check

void GameController::update() {
    GameManager& g = gm();
    // This holds on every frame after a win, so ShowLevelCompleteDialog is called again and again;
    // its win and levelCompleteCued_ flags make the later calls harmless repeats.
    if (!g.pause && g.gamewin && g.check1 == 2) ShowLevelCompleteDialog();
    // Time counts as up below 1, not at 0: 1.0 still returns here, 0.9 goes on. b_IsTimeEnable is
    // cleared at the end of the method, so the expiry is handled once, until something such as
    // resumeLevel8Play switches the check on again.
    if (g.timer >= 1 || !g.b_IsTimeEnable) return;
    if (!g.pause) ShowTimeOver();
    if (!g.gamewin && !g.pause && !g.gameover) {
        g.time = true;
        ops::setButtonEnabled(ops::findObject("PauseBtn"), false);
        ShowTimeOver();
    } else if (g.check1 == 2) {
        ShowLevelCompleteDialog();
    } else if (!g.pause) {
        g.check1 = 1;
        ShowTimeOver();
    }
    g.blink = false;
    g.b_IsTimeEnable = false;
}

// ---------------------------------------------------------------------------------------------
// Outcome dialogs

void GameController::moveDialog(const char* name, char axis, float to, float time, const char* easing,
                                const char* completion) {
    // This object receives the completion call, so the name passed must be one registered in bind;
    // a null name means that nothing follows the move.
    ops::moveLocal(ops::findObject(name), axis, to, time, easing, &gameObject(), completion);
}

void GameController::ShowLevelCompleteDialog() {
    GameManager& g = gm();
    const int level = g.i_CurrentLevel;
    // The opening runs at most once, because win is set just after this block. That also keeps the
    // unlocking from being repeated by the per-frame calls.
    if (!win && !g.b_IsGameOver) {
        if (g.i == 1) collapseControls();
        // Indexed by the level itself, with entry 0 as a filler the range check never reads. Level
        // 3 switches off camera 3, while levels 6 to 9 all share camera 7. Levels from 10 on have
        // no entry and skip the step.
        static const int cameraOfLevel[10] = {0, 1, 2, 3, 4, 5, 7, 7, 7, 7};
        if (level >= 1 && level <= 9) ops::setActive(g.levelCamera(cameraOfLevel[level])->get(), false);
        ops::setActive(get(g.go_PlanoCamera), true);
        coverHud();
        // Level 10 ends the first campaign and the last level the game: both show the
        // game-complete dialog, which offers no next level. Level 10 still opens level 11.
        if (EndsTheGame(level))
            moveDialog("GameCompleteDialog", 'x', 0, 1, "easeOutBack", "ads1");
        else
            moveDialog("LevelCompleteDialog", 'x', 0, 1, "easeInOutElastic", "ads1");
        UnlockAfterCompleting(level);  // the last level has no next one: nothing is written
        Log::debug(kTag, "Level completed " + std::to_string(level));
    }
    win = true;
    ops::setActive(get(WatchVideoBtn), false);
    SilenceJoystickSwimming();
    // One set of cues per opening: the repeated calls of the time check stay silent.
    if (levelCompleteCued_) return;
    levelCompleteCued_ = true;
    soundWithVibration(SoundsLocation::LevelComplete);
    interstitialWithEvent("Level Complete");
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted, levelText());
}

void GameController::ShowGameOverDialog() {
    GameManager& g = gm();
    ops::setActive(get(map), false);
    ops::setActive(at(livebar, 0), false);
    coverHud();
    SilenceJoystickSwimming();
    moveDialog("GameOverDialog", 'y', 0, 1, "easeInExpo", "ads");
    // A repeated call hides the HUD and sends the dialog to its place again, but the text, the
    // cues, the ad request and the report below happen once. Nothing clears the latch, so it lasts
    // as long as this controller.
    if (gameOverOpen_) return;
    gameOverOpen_ = true;
    sayWhatFailed();
    soundWithVibration(SoundsLocation::LevelFail);
    interstitialWithEvent("Level_Failed");
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed,
                                   "=" + std::to_string(g.i_CurrentLevel));
}

void GameController::sayWhatFailed() {
    // The message's reasons are read as the dialog opens, while the game state still shows
    // what ended the level (shells spent, lives gone, the rider thrown).
    GameObject* dialog = ops::findObject("GameOverDialog");
    engine::Transform* child = dialog ? dialog->transform().find("Message") : nullptr;
    GameObject* message = child ? &child->gameObject() : nullptr;
    if (!message) return;
    const std::string reason = FailureReason::pick(*message, gm().i_CurrentLevel);
    // With no fitting reason the message keeps the text it already has.
    if (!reason.empty()) ops::setText(ops::textMeshOf(message), reason);
}

void GameController::ShowTimeOver() {
    ops::setActive(at(livebar, 0), false);
    ops::setActive(get(map), false);
    coverHud();
    moveDialog("TimeOverDialog", 'y', 0, 1, "easeInExpo", "ads");
    // update() can reach this method twice within one frame; the latch keeps the sound and the ad
    // request single. Unlike the game-over path, no analytics event is sent.
    if (!timeOverOpen_) {
        timeOverOpen_ = true;
        soundWithVibration(SoundsLocation::LevelFail);
        interstitial();
    }
    SilenceJoystickSwimming();
}

void GameController::ShowLevelOverDialog() {
    ops::setActive(at(livebar, 0), false);
    coverHud();
    // Remembered before the latch is set, since the log line comes before the dialog move and the
    // cues come after it.
    const bool first = !levelOverOpen_;
    if (first) Log::debug(kTag, "Level over");
    moveDialog("LevelOverDialog", 'y', 0, 1, "easeInExpo", "ads");
    SilenceJoystickSwimming();
    if (!first) return;
    levelOverOpen_ = true;
    soundWithVibration(SoundsLocation::LevelFail);
    interstitial();
}

void GameController::focusRetry() {
    // After a loss the obvious next step is another try: the keyboard and pad focus starts on
    // the arrived dialog's RETRY, not on whichever button the navigator's default would pick.
    engine::FocusNavigator* focus = engine::FocusNavigator::current();
    if (!focus) return;
    for (const char* name : {"GameOverDialog", "TimeOverDialog", "LevelOverDialog"}) {
        GameObject* dialog = ops::findObject(name);
        // A loss dialog counts as arrived when its local y is within 0.01 of 0, the target of its
        // move: 0.005 is accepted, 15 is passed over. The search ends at the first arrived dialog,
        // even if it has no "ReplayBtn" child.
        if (!dialog || std::fabs(dialog->transform().localPosition().y) > 0.01f) continue;
        if (engine::Transform* retry = dialog->transform().find("ReplayBtn")) focus->focus(&retry->gameObject());
        return;
    }
}

void GameController::ads() {
    // Done before the adscheck test, so a second dialog arriving after time was frozen still gets
    // the focus on its retry button.
    focusRetry();
    if (adscheck) return;
    adscheck = true;
    Log::debug(kTag, "Dialog shown, game frozen");
    ops::setTimeScale(0);
}

// Arrival of a completion dialog. It shares adscheck with ads(), so whichever dialog arrives first
// does the freezing, and it leaves the focus alone because focusRetry looks at the loss dialogs
// only.
void GameController::ads1() {
    if (adscheck) return;
    adscheck = true;
    Log::debug(kTag, "Completion dialog shown, game frozen");
    ops::setTimeScale(0);
}

void GameController::ShowAnimation() {
    GameManager& g = gm();
    const int level = g.i_CurrentLevel;
    if (level < 1 || level > 10) return;

    GameObject* camera = nullptr;
    const char* animationObject = level >= 9 ? "Milk Animation" : "Ice cream Cycle With Baby";
    switch (level) {
        case 1: case 2: case 3: case 4: case 5: case 6: camera = g.levelCamera(level)->get(); break;
        case 7: camera = get(g.go_Level2Camera); break;
        // Level 8 is played in stages counted by g.i, each with its own camera. For a value
        // outside 1 to 3 no camera is switched and no clip is played; only DialogTimer is started.
        case 8:
            if (g.i == 1) camera = get(g.go_Level6Camera);
            else if (g.i == 2) camera = get(g.go_Level4Camera);
            else if (g.i == 3) camera = get(g.go_Level3Camera);
            else {
                startSequence(DialogTimer());
                return;
            }
            break;
        case 9: camera = get(g.go_Level6Camera); break;
        case 10: camera = get(g.go_Level5Camera); break;
    }
    if (level == 1 || level == 4 || level == 5 || level == 6)
        Log::debug(kTag, "Completion animation of level " + std::to_string(level));
    if (level <= 3) ops::setTimeScale(1);
    ops::setActive(camera, true);
    ops::setActive(get(g.go_MainCamera), false);
    if (level >= 6) ops::setTimeScale(1);
    ops::playDefaultClip(ops::findObject(animationObject));
    startSequence(DialogTimer());
}

// Hands control back between the stages of level 8. Setting b_IsTimeEnable matters most: without
// it update() would return early and an expired timer would have no effect.
void GameController::resumeLevel8Play() {
    GameManager& g = gm();
    ops::setCanvasEnabled(ops::findObject("DrivoCanvas"), true);
    g.b_IsTimeEnable = true;
    GameObject* truck = ops::findObject("Model_Truck");
    ops::setBehaviourEnabled(truck, "ArrowHandler", true);
    ops::setKinematic(truck, false);
    ops::setActive(get(g.go_PlanoCamera), true);
}

// Second half of ShowAnimation: it waits for 4, or 6.5 on levels 9 and 10, then ends the level or
// returns to play. The level is read before the wait, but g.i and g.check are read after it, so
// changes made meanwhile count. A level outside 1 to 10 ends at once.
engine::Sequence GameController::DialogTimer() {
    GameManager& g = gm();
    const int level = g.i_CurrentLevel;
    if (level >= 1 && level <= 8) co_await engine::seconds(4);
    else if (level == 9 || level == 10) co_await engine::seconds(6.5f);
    else co_return;

    if (level == 1) {
        ops::setActive(get(g.go_PlanoCamera), true);
        ShowLevelCompleteDialog();
    } else if (level <= 7) {
        ops::setTimeScale(1);
        ops::setActive(get(g.go_PlanoCamera), true);
        ShowLevelCompleteDialog();
    } else if (level == 8) {
        ops::setTimeScale(1);
        // Three runs finish this level: the first moves i from 1 to 2, the second from 2 to 3, and
        // the third opens the dialog. The branches must stay an else-if chain, because separate
        // tests would see the new value and run through all stages at once.
        if (g.i == 1) {
            ops::setActive(get(g.go_Level6Camera), false);
            ops::setActive(get(g.go_MainCamera), true);
            ops::setActive(get(g.go_Level8), false);
            g.i = 2;
            resumeLevel8Play();
        } else if (g.i == 2) {
            ops::setActive(get(g.go_Level4Camera), false);
            ops::setActive(get(g.go_MainCamera), true);
            g.i = 3;
            resumeLevel8Play();
        } else if (g.i == 3) {
            ops::setActive(get(g.go_PlanoCamera), true);
            ShowLevelCompleteDialog();
        }
    } else if (level == 9) {
        ops::setTimeScale(1);
        ops::setActive(get(g.go_Level6Camera), false);
        ops::setActive(get(g.go_MainCamera), true);
        ops::setKinematic(ops::findObject("Model_Trucks_Flatbed"), false);
        ops::setActive(get(g.go_PlanoCamera), true);
        // The dialog opens only if check is set by now; otherwise the main camera is back on and
        // play continues.
        if (g.check) {
            Log::debug(kTag, "Level 9 completion");
            ShowLevelCompleteDialog();
        }
    } else {
        // Only level 10 gets here, since levels outside 1 to 10 left before the wait.
        ops::setTimeScale(1);
        ops::setActive(get(g.go_Level5Camera), false);
        ops::setActive(get(g.go_MainCamera), true);
        if (g.check) {
            Log::debug(kTag, "Level 10 completion");
            ShowLevelCompleteDialog();
        }
    }
}

void GameController::ShowNewLevelInstructions() {
    GameManager& g = gm();
    const int level = g.i_CurrentLevel;
    // Swaps the groups inside the loaded scene: from level 4, group 4 goes off and group 5 on.
    // Level 10 has no follower here and is only hidden. The counter below rises in every case, as
    // it does in NextBtnActive, so using both for one completion would skip a level.
    if (level >= 1 && level <= 9) {
        ops::setActive(g.levelGroup(level)->get(), false);
        ops::setActive(g.levelGroup(level + 1)->get(), true);
    } else if (level == 10) {
        ops::setActive(get(g.go_Level10), false);
    }
    g.i_CurrentLevel += 1;
}

void GameController::NextBtnActive() {
    GameManager& g = gm();
    gameover = false;
    g.i = 1;
    g.a = 1;
    g.gameover = false;
    g.gamewin = false;
    g.pause = false;
    g.time = false;
    g.b_IsTimeEnable = false;
    ops::setTimeScale(1);
    // Must come before the load, because start() of the next gameplay scene picks its level from
    // this value.
    g.i_CurrentLevel += 1;
    Loading::Open(1, 4);
}

// ---------------------------------------------------------------------------------------------
// Pause and navigation

void GameController::PauseBtnUp() {
    GameManager& g = gm();
    // Once the game is over or the time is up, a press no longer pauses, yet the ad request and
    // its event below the block are still issued.
    if (!g.gameover && !g.timeover) {
        g.pause = true;
        ops::setActive(get(map), false);
        ops::setActive(at(livebar, 0), false);
        if (g.i == 1) collapseControls();
        g.b_IsDialogOpened = true;
        setTimerHudShown(false);
        // A move time of 0 puts the dialog in place without a slide; its completion then stops
        // time.
        moveDialog("PauseDialog", 'y', 0, 0, "easeOutBack", "EnableTimeScale");
    }
    interstitialWithEvent("Pause");
}

void GameController::ResumeBtnUp() {
    GameManager& g = gm();
    // Lets update() act on the timer and the win state again. The rest reverses PauseBtnUp item by
    // item, so anything newly hidden there needs its line here as well.
    g.pause = false;
    ops::setActive(at(livebar, 0), true);
    ops::setActive(get(map), true);
    if (g.i == 1) expandControls();
    setTimerHudShown(true);
    g.b_IsDialogOpened = false;
    moveDialog("PauseDialog", 'y', 15, 0.2f, "easeOutBack", nullptr);
    ops::setTimeScale(1);
    clickCue();
}

// The names read the other way round from the effect: EnableTimeScale stops time and
// DisableTimeScale lets it run.
void GameController::EnableTimeScale() { ops::setTimeScale(0); }
void GameController::DisableTimeScale() { ops::setTimeScale(1); }

void GameController::NextLevelBtnUp() {
    // The dialog already rests at x = 0 after its arrival, so this move covers no distance and
    // serves as a 0.2 delay before NextBtnActive advances the level.
    moveDialog("LevelCompleteDialog", 'x', 0, 0.2f, "easeInCubic", "NextBtnActive");
    ops::setTimeScale(1);
    clickCue();
}

// i_CurrentLevel is left unchanged, so the reloaded scene starts the same level with a full
// budget.
void GameController::ReplayBtnUp() {
    GameManager& g = gm();
    g.i = 1;
    g.gameover = false;
    g.gamewin = false;
    g.pause = false;
    g.time = false;
    g.a = 1;
    g.b_IsTimeEnable = false;
    g.check1 = 0;
    gameover = false;
    levelcomplet = false;
    ops::setTimeScale(1);
    clickCue();
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelRestarted, levelText());
    Loading::Open(2, 4);
}

void GameController::MenuBtnUp() {
    GameManager& g = gm();
    g.i = 1;
    clickCue();
    g.gameover = false;
    g.gamewin = false;
    g.pause = false;
    g.time = false;
    g.b_IsDialogOpened = false;
    g.a = 1;
    ops::setTimeScale(1);
    g.b_IsTimeEnable = false;
    Loading::Open(0, 4);
}

void GameController::FreeLevelUp() {
    // With a mode other than 1, start() does not call OnStartLevel, and checking() hides the timer
    // instead of beginning a countdown.
    gm().i_GameMode = 2;
    world().loadScene(2);
}

void GameController::rateus() { ops::openUrl(ops::storePageUrl()); }

void GameController::buttonSound() { clickCue(); }

// ---------------------------------------------------------------------------------------------
// Rewarded continue

void GameController::WatchVideo() {
    // First of two steps: this hands over the callbacks and panels and asks for permission with
    // time frozen; WatchVideo_yes then requests the video itself. The callback names must match
    // those in bind.
    if (AdManager* ads = AdManager::instance.get())
        ads->ShowRewardedAd(AdManager::Callback(*this, "RewardSuccessfull"), AdManager::Callback(*this, "RewardFailed"),
                            CheckInternet, PermissionForAd);
    ops::setActive(get(PermissionForAd), true);
    ops::setTimeScale(0);
    clickCue();
    if (gm().i == 1) collapseControls();
    setTimerHudShown(false);
}

void GameController::WatchVideo_yes() {
    if (ops::isOnline()) {
        if (AdManager* ads = AdManager::instance.get()) ads->ShowRewardedVideo();
    } else {
        // Offline, the question is replaced by the connection notice. Time stays frozen until its
        // button calls Ok_CheckInternet, which resumes play through WatchVideo_No.
        ops::setActive(get(CheckInternet), true);
        ops::setActive(get(PermissionForAd), false);
    }
    clickCue();
}

void GameController::RewardSuccessfull() {
    ops::setActive(get(PermissionForAd), false);
    // Time runs again from here, but the HUD stays collapsed until ok_RewardedPannel closes the
    // notice and calls ShowHud.
    AdReward();
    ops::setTimeScale(1);
}

void GameController::AdReward() {
    // Added to what is left, without a limit: 12.5 becomes 72.5.
    gm().timer += 60.0f;
    ops::setActive(get(youAreRewarded), true);
    IsRewardedBtn = false;
}

void GameController::RewardFailed() {
    ops::setActive(get(CheckInternet), true);
    ops::setTimeScale(0);
}

// Common way out of the rewarded continue without a reward. It closes both panels, whichever is
// open, so that declining and confirming the connection notice can share it.
void GameController::WatchVideo_No() {
    ops::setActive(get(PermissionForAd), false);
    ops::setActive(get(CheckInternet), false);
    ops::setTimeScale(1);
    clickCue();
    ShowHud();
}

void GameController::Ok_CheckInternet() { WatchVideo_No(); }

void GameController::ok_RewardedPannel() {
    ops::setActive(get(youAreRewarded), false);
    clickCue();
    ShowHud();
}

// ---------------------------------------------------------------------------------------------

void GameController::bind(engine::TypeBuilder<GameController>& t) {
    using G = GameController;
    // The strings are the names by which these members are reached from outside the type, so they
    // need not match the C++ names: "start" stands for start_, since start is already the method.
    t.field("adscheck", &G::adscheck)
        .field("position", &G::position)
        .field("map", &G::map)
        .field("controls", &G::controls)
        .field("mapicon", &G::mapicon)
        .field("livebar", &G::livebar)
        .field("panel", &G::panel)
        .field("indicate", &G::indicate)
        .field("WatchVideoBtn", &G::WatchVideoBtn)
        .field("CheckInternet", &G::CheckInternet)
        .field("PermissionForAd", &G::PermissionForAd)
        .field("youAreRewarded", &G::youAreRewarded)
        .field("win", &G::win)
        .field("start", &G::start_)
        .field("IsRewardedBtn", &G::IsRewardedBtn)
        .field("andHandBrake", &G::andHandBrake)
        .staticField("gameover", &G::gameover)
        .staticField("levelcomplet", &G::levelcomplet);
    // Several of these names are also used as plain strings above, such as "waitg", "ads", "ads1",
    // "NextBtnActive", "EnableTimeScale" and "RewardFailed". The compiler does not compare them,
    // so rename both places together. "DialogTimer" is bound to DialogTimerStart because the
    // coroutine itself has to be passed to startSequence.
    t.method("GetLevels", &G::GetLevels)
        .method("SetLevels", &G::SetLevels)
        .method("OnStartLevel", &G::OnStartLevel)
        .method("checking", &G::checking)
        .method("okbtn", &G::okbtn)
        .method("indicat", &G::indicat)
        .method("timeing", &G::timeing)
        .method("resetcar", &G::resetcar)
        .method("camercc", &G::camercc)
        .method("camer", &G::camer)
        .method("camer11", &G::camer11)
        .method("waitg", &G::waitg)
        .method("hideControls", &G::hideControls)
        .method("times1", &G::times1)
        .method("times11", &G::times11)
        .method("ShowLevelCompleteDialog", &G::ShowLevelCompleteDialog)
        .method("ShowGameOverDialog", &G::ShowGameOverDialog)
        .method("ShowTimeOver", &G::ShowTimeOver)
        .method("ShowLevelOverDialog", &G::ShowLevelOverDialog)
        .method("ShowAnimation", &G::ShowAnimation)
        .method("ShowNewLevelInstructions", &G::ShowNewLevelInstructions)
        .method("DialogTimer", &G::DialogTimerStart)
        .method("ads", &G::ads)
        .method("ads1", &G::ads1)
        .method("NextBtnActive", &G::NextBtnActive)
        .method("PauseBtnUp", &G::PauseBtnUp)
        .method("ResumeBtnUp", &G::ResumeBtnUp)
        .method("EnableTimeScale", &G::EnableTimeScale)
        .method("DisableTimeScale", &G::DisableTimeScale)
        .method("NextLevelBtnUp", &G::NextLevelBtnUp)
        .method("ReplayBtnUp", &G::ReplayBtnUp)
        .method("MenuBtnUp", &G::MenuBtnUp)
        .method("FreeLevelUp", &G::FreeLevelUp)
        .method("rateus", &G::rateus)
        .method("buttonSound", &G::buttonSound)
        .method("WatchVideo", &G::WatchVideo)
        .method("WatchVideo_yes", &G::WatchVideo_yes)
        .method("WatchVideo_No", &G::WatchVideo_No)
        .method("Ok_CheckInternet", &G::Ok_CheckInternet)
        .method("ok_RewardedPannel", &G::ok_RewardedPannel)
        .method("RewardSuccessfull", &G::RewardSuccessfull)
        .method("RewardFailed", &G::RewardFailed);
}
