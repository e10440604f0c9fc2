#pragma once
// The level controller of the gameplay scene (on the object "GamePlay"). It sets the level up
// when the scene starts, watches the countdown, opens the outcome dialogs, answers the pause
// and navigation buttons and runs the rewarded continue. Mission and hazard components reach it
// through `GameController::instance` or the object "GamePlay" and call the dialog operations.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Sequence.h"

class GameController : public engine::Behaviour {
public:
    ENGINE_TYPE(GameController, engine::Behaviour, "GameController",
                "runs a gameplay level: set-up, countdown, outcome dialogs, pause, rewarded continue")

    // The controller of the loaded gameplay scene (empty once that scene is gone).
    static engine::Ref<GameController> instance;
    // Cleared by the replay and next-level buttons; nothing else reads them.
    static bool gameover;
    static bool levelcomplet;

    bool adscheck = false;  // the first dialog arrival of this level has frozen time

    engine::Ref<engine::GameObject> position;  // the player craft
    engine::Ref<engine::GameObject> map;       // the mini-map panel of the HUD
    // Driving controls: [0] shown at scale 2, [1] and [2] at scale 1 with a visible mesh.
    std::vector<engine::Ref<engine::GameObject>> controls;
    std::vector<engine::Ref<engine::GameObject>> mapicon;  // one per level 1..10
    std::vector<engine::Ref<engine::GameObject>> livebar;  // [0] the health bar
    engine::Ref<engine::GameObject> panel;     // level instruction panel
    engine::Ref<engine::GameObject> indicate;  // hint marker
    engine::Ref<engine::GameObject> WatchVideoBtn;
    engine::Ref<engine::GameObject> CheckInternet;
    engine::Ref<engine::GameObject> PermissionForAd;
    engine::Ref<engine::GameObject> youAreRewarded;

    void start() override;
    void update() override;

    // --- level set-up ---
    void GetLevels();
    void SetLevels();
    void OnStartLevel();
    void checking();
    void okbtn();
    void indicat();
    void timeing();
    void resetcar();
    void camercc();
    void camer();
    void camer11();
    void waitg();
    void hideControls();
    void times1();
    void times11();

    // --- outcome dialogs ---
    void ShowLevelCompleteDialog();
    void ShowGameOverDialog();
    void ShowTimeOver();
    void ShowLevelOverDialog();
    void ShowAnimation();
    void ShowNewLevelInstructions();
    void DialogTimerStart() { startSequence(DialogTimer()); }
    engine::Sequence DialogTimer();
    void ads();
    void ads1();
    void NextBtnActive();

    // --- pause and navigation ---
    void PauseBtnUp();
    void ResumeBtnUp();
    void EnableTimeScale();
    void DisableTimeScale();
    void NextLevelBtnUp();
    void ReplayBtnUp();
    void MenuBtnUp();
    void FreeLevelUp();
    void rateus();
    void buttonSound();

    // --- rewarded continue ---
    void WatchVideo();
    void WatchVideo_yes();
    void WatchVideo_No();
    void Ok_CheckInternet();
    void ok_RewardedPannel();
    void RewardSuccessfull();
    void RewardFailed();

    // The HUD procedures shared by the dialogs, the pause and the rewarded continue.
    void HideHud();
    void ShowHud();
    // Everything of the play screen hidden behind an outcome dialog (the HUD, its readouts, the
    // level's own HUD and the markers).
    void coverHud();

    // Read by tests and scenario files.
    bool win = false;
    bool start_ = false;  // the time budget has been applied for this level
    bool IsRewardedBtn = true;
    bool andHandBrake = false;

    // The countdown budget of a level (0 outside 1..15: no budget).
    static float TimeBudget(int level);
    // Completing this level shows the game-complete dialog instead of the level-complete one.
    static bool EndsTheGame(int level);

    static void bind(engine::TypeBuilder<GameController>& t);

private:
    void AdReward();
    void collapseControls();
    void expandControls();
    void setTimerHudShown(bool on);
    void moveDialog(const char* name, char axis, float to, float time, const char* easing, const char* completion);
    void finishLevelCompleteOnce();
    void playFailCues();
    void sayWhatFailed();
    void focusRetry();
    void resumeLevel8Play();

    bool isChecked = true;
    bool ontime = true;
    // Which outcome dialogs have issued their cues in this level (one set of cues per opening).
    bool levelCompleteCued_ = false;
    bool gameOverOpen_ = false;
    bool timeOverOpen_ = false;
    bool levelOverOpen_ = false;
};
