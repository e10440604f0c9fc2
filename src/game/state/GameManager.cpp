/*
 * Holds the one shared GameManager: created on the first request, then kept at the same address
 * while a new game only overwrites its values. Level groups and cameras are reached by number
 * through pointers to the members themselves, so callers can read and assign them. bind publishes
 * the fields by name for reflection.
 */
#include "game/state/GameManager.h"

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (!instance) instance = new GameManager();
    return *instance;
}

// Overwrites the object in place, so references obtained earlier from Instance() stay valid; the
// level and camera refs return to empty too. With no instance there is nothing to do, since the
// first request builds one with the same defaults.
void GameManager::ResetForNewGame() {
    if (!instance) return;
    *instance = GameManager();
}

// Both fields move together: with timer at 30, a bonus of 10 makes it 40, and f_Seconds shows the
// gain before the next tick recomputes it.
void GameManager::AddBonusSeconds(float seconds) {
    f_Seconds += seconds;
    timer += seconds;
}

// Level 1 is entry 0 and level 15 entry 14. Outside 1..15 the returned pointer itself is null, so
// test it before dereferencing.
engine::Ref<engine::GameObject>* GameManager::levelGroup(int level) {
    engine::Ref<engine::GameObject>* groups[] = {&go_Level1,  &go_Level2,  &go_Level3,  &go_Level4,  &go_Level5,
                                                 &go_Level6,  &go_Level7,  &go_Level8,  &go_Level9,  &go_Level10,
                                                 &go_Level11, &go_Level12, &go_Level13, &go_Level14, &go_Level15};
    return level >= 1 && level <= 15 ? groups[level - 1] : nullptr;
}

// There are ten cameras against fifteen groups, so 11 to 15 give null here.
engine::Ref<engine::GameObject>* GameManager::levelCamera(int n) {
    engine::Ref<engine::GameObject>* cams[] = {&go_Level1Camera, &go_Level2Camera, &go_Level3Camera, &go_Level4Camera,
                                               &go_Level5Camera, &go_Level6Camera, &go_Level7Camera, &go_Level8Camera,
                                               &go_Level9Camera, &go_Level10Camera};
    return n >= 1 && n <= 10 ? cams[n - 1] : nullptr;
}

void GameManager::bind(engine::TypeBuilder<GameManager>& t) {
// #f turns the member's name into the registered name, so renaming a member also changes the name
// reflection knows it by.
#define GM_FIELD(f) t.field(#f, &GameManager::f)
    GM_FIELD(totalbottel); GM_FIELD(remainbottel); GM_FIELD(ammo); GM_FIELD(waterparticels); GM_FIELD(collision);
    GM_FIELD(shoot); GM_FIELD(shootcheck); GM_FIELD(enemy); GM_FIELD(water); GM_FIELD(lives);
    GM_FIELD(playerhealth); GM_FIELD(barfilling); GM_FIELD(blink); GM_FIELD(startinggame); GM_FIELD(distance);
    GM_FIELD(firsttimetag); GM_FIELD(showtag); GM_FIELD(playername); GM_FIELD(up); GM_FIELD(down);
    GM_FIELD(forwad); GM_FIELD(rings_collected); GM_FIELD(falling); GM_FIELD(selection);
    GM_FIELD(b_ExitDialogEnable); GM_FIELD(FadeProcess); GM_FIELD(popcheck); GM_FIELD(b_IsFirstTime);
    GM_FIELD(b_HeadLightStatus); GM_FIELD(b_GearBoxFlag1); GM_FIELD(b_GearBoxFlag2); GM_FIELD(b_IsDialogOpened);
    GM_FIELD(b_IsMenuDialogOpened); GM_FIELD(b_IsTimeEnable); GM_FIELD(b_IsGameOver); GM_FIELD(b_IsDialogEnabled);
    GM_FIELD(a); GM_FIELD(count); GM_FIELD(check1); GM_FIELD(time); GM_FIELD(gamemanger); GM_FIELD(pause);
    GM_FIELD(timeover); GM_FIELD(check); GM_FIELD(i_AcceleratorValue); GM_FIELD(i_CurrentLevel);
    GM_FIELD(i_GameMode); GM_FIELD(ARROW); GM_FIELD(f_Munites); GM_FIELD(f_Seconds); GM_FIELD(timer);
    GM_FIELD(f_Miliseconds); GM_FIELD(i); GM_FIELD(go_SpeedText);
    GM_FIELD(go_Level1); GM_FIELD(go_Level2); GM_FIELD(go_Level3); GM_FIELD(go_Level4); GM_FIELD(go_Level5);
    GM_FIELD(go_Level6); GM_FIELD(go_Level7); GM_FIELD(go_Level8); GM_FIELD(go_Level9); GM_FIELD(go_Level10);
    GM_FIELD(go_Level11); GM_FIELD(go_Level12); GM_FIELD(go_Level13); GM_FIELD(go_Level14); GM_FIELD(go_Level15);
    GM_FIELD(go_Mission); GM_FIELD(go_MissionImage); GM_FIELD(go_MainCamera); GM_FIELD(go_Timer);
    GM_FIELD(charCamera);
    GM_FIELD(go_Level1Camera); GM_FIELD(go_Level2Camera); GM_FIELD(go_Level3Camera); GM_FIELD(go_Level4Camera);
    GM_FIELD(go_Level5Camera); GM_FIELD(go_Level6Camera); GM_FIELD(go_Level7Camera); GM_FIELD(go_Level8Camera);
    GM_FIELD(go_Level9Camera); GM_FIELD(go_Level10Camera); GM_FIELD(go_PlanoCamera);
    GM_FIELD(gamewin); GM_FIELD(gameover); GM_FIELD(indicate); GM_FIELD(bus_Number); GM_FIELD(current_Color);
    GM_FIELD(f_Timer); GM_FIELD(cars); GM_FIELD(level1); GM_FIELD(level2); GM_FIELD(first_time);
#undef GM_FIELD
}
