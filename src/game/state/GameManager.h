#pragma once
// The game state every scene shares: the chosen level, the countdown, the outcome flags, the
// per-mission counters and the gameplay scene's level groups and cameras. Plain data, created
// on first use and alive until the process ends; components read and write it directly.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class GameManager {
public:
    static GameManager& Instance();
    // Back to the values of a fresh process (a new game in the scenario runner and tests).
    static void ResetForNewGame();

    // Adds bonus seconds to the countdown. The countdown recomputes f_Seconds from timer on
    // every tick, so a bonus written only to f_Seconds would vanish; every bonus goes through here.
    void AddBonusSeconds(float seconds);

    int totalbottel = 0;
    int remainbottel = 0;
    int ammo = 15;
    bool waterparticels = false;
    bool collision = false;
    int shoot = 15;
    bool shootcheck = false;
    int enemy = 0;
    bool water = false;
    int lives = 3;
    float playerhealth = 1.0f;
    float barfilling = 1.0f;
    bool blink = false;
    bool startinggame = false;
    bool distance = false;
    bool firsttimetag = true;
    bool showtag = true;
    bool playername = false;
    bool up = false;
    bool down = false;
    bool forwad = false;
    int rings_collected = 0;
    bool falling = false;
    bool selection = false;
    bool b_ExitDialogEnable = false;
    bool FadeProcess = false;
    int popcheck = 0;
    bool b_IsFirstTime = false;
    bool b_HeadLightStatus = false;
    bool b_GearBoxFlag1 = false;
    bool b_GearBoxFlag2 = false;
    bool b_IsDialogOpened = false;
    bool b_IsMenuDialogOpened = false;
    bool b_IsTimeEnable = false;
    bool b_IsGameOver = false;
    bool b_IsDialogEnabled = false;
    int a = 1;
    int count = 1;
    int check1 = 0;
    bool time = false;
    bool gamemanger = false;
    bool pause = false;
    bool timeover = false;
    bool check = false;
    int i_AcceleratorValue = 0;
    int i_CurrentLevel = 1;
    int i_GameMode = 1;
    bool ARROW = false;
    float f_Munites = 0;
    float f_Seconds = 0;
    float timer = 30.0f;
    float f_Miliseconds = 0;
    int i = 1;
    engine::Ref<engine::GameObject> go_SpeedText;
    engine::Ref<engine::GameObject> go_Level1, go_Level2, go_Level3, go_Level4, go_Level5, go_Level6, go_Level7,
        go_Level8, go_Level9, go_Level10, go_Level11, go_Level12, go_Level13, go_Level14, go_Level15;
    engine::Ref<engine::GameObject> go_Mission;
    engine::Ref<engine::GameObject> go_MissionImage;
    engine::Ref<engine::GameObject> go_MainCamera;
    engine::Ref<engine::GameObject> go_Timer;
    engine::Ref<engine::GameObject> charCamera;
    engine::Ref<engine::GameObject> go_Level1Camera, go_Level2Camera, go_Level3Camera, go_Level4Camera,
        go_Level5Camera, go_Level6Camera, go_Level7Camera, go_Level8Camera, go_Level9Camera, go_Level10Camera;
    engine::Ref<engine::GameObject> go_PlanoCamera;
    bool gamewin = false;
    bool gameover = false;
    int indicate = 1;
    int bus_Number = 0;
    int current_Color = 1;
    float f_Timer = 0;
    int cars = 0;
    bool level1 = false;
    bool level2 = false;
    bool first_time = false;

    // Level group 1..15 (nullptr-reading ref outside that range).
    engine::Ref<engine::GameObject>* levelGroup(int level);
    // Cut-scene camera 1..10.
    engine::Ref<engine::GameObject>* levelCamera(int n);

    static void bind(engine::TypeBuilder<GameManager>& t);

private:
    GameManager() = default;
    static GameManager* instance;
};
