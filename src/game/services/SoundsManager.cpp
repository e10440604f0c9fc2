/*
 * Holds the references to the current sound manager and background-sound object, and turns a cue
 * into its name. Other code requests a cue through PlaySoundIfAny, which passes it to the manager
 * in the shared reference and drops it when that reference is empty.
 */
#include "game/services/SoundsManager.h"

#include "engine/core/World.h"

engine::Ref<SoundsManager> SoundsManager::instance;
engine::Ref<BgSoundController> BgSoundController::Instance;

const char* soundsLocationName(SoundsLocation v) {
    // The position in this table is the cue's enum value, so the order must follow SoundsLocation
    // exactly; a swapped pair would give both cues the wrong name.
    static const char* const names[] = {"MainMenu",  "GamePlayMusic", "Pause",      "LevelComplete", "LevelFail",
                                        "pickup",    "ButtonSound",   "PlayBtnSoun", "N_P_BtnSoun",  "Resume",
                                        "UnderWater", "UperWater",    "LevelTap",   "DiveIn",        "NextBtn",
                                        "upWater",   "downWater",     "Swimming"};
    int i = static_cast<int>(v);
    // The range is tested before indexing because a cast enum can hold any integer: 9 gives
    // "Resume", while -1 and 18 give "". The 18 is written by hand and must grow with the table.
    return i >= 0 && i < 18 ? names[i] : "";
}

void SoundsManager::awake() {}
void SoundsManager::start() {}
void SoundsManager::onSceneLoaded(int) {}
void SoundsManager::Play_Sound(SoundsLocation) {}
void SoundsManager::Pause_Sound(SoundsLocation) {}
void SoundsManager::OnMusicSource(bool) {}
void SoundsManager::PlayVibration() {}
void SoundsManager::SettingsPanel() {}
void SoundsManager::SettingsPanelOk() {}
void SoundsManager::MusicController() {}
void SoundsManager::SoundController() {}
void SoundsManager::VibrationController() {}
void SoundsManager::SetSoundsLevel(float) {}
void SoundsManager::SetMusicLevel(float) {}
void SoundsManager::MusicBehaviour() {}
void SoundsManager::SoundBehaviour() {}
void SoundsManager::VibrationBehaviour() {}
void SoundsManager::applySceneMusic(const std::string&, bool) {}
void SoundsManager::bind(engine::TypeBuilder<SoundsManager>&) {}

void PlaySoundIfAny(SoundsLocation cue) {
    // The reference is read anew on each call, so callers need no check of their own.
    if (SoundsManager* sm = SoundsManager::instance.get()) sm->Play_Sound(cue);
}

void BgSoundController::awake() {}
void BgSoundController::bind(engine::TypeBuilder<BgSoundController>&) {}

void SoundsBehaviours::onTriggerEnter(engine::GameObject&) {}
void SoundsBehaviours::onTriggerExit(engine::GameObject&) {}
void SoundsBehaviours::bind(engine::TypeBuilder<SoundsBehaviours>& t) {
    t.field("soundPlayCounter", &SoundsBehaviours::soundPlayCounter);
}

void SetJoystickSwimming(bool on) {
    (void)on;
}
