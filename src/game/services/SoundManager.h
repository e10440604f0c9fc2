#pragma once
// The game's sound, music and vibration service. One instance survives every scene change;
// callers reach it through `SoundManager::instance` and skip their request when it is empty.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class AudioMixer;
class Slider;
class Toggle;
}  // namespace engine

// Sound cues. Each cue's clip carries the cue's name (assets/audio/<Name>.json).
enum class SoundsLocation {
    MainMenu = 0,
    GamePlayMusic = 1,
    Pause = 2,
    LevelComplete = 3,
    LevelFail = 4,
    pickup = 5,
    ButtonSound = 6,
    PlayBtnSoun = 7,
    N_P_BtnSoun = 8,
    Resume = 9,
    UnderWater = 10,
    UperWater = 11,
    LevelTap = 12,
    DiveIn = 13,
    NextBtn = 14,
    upWater = 15,
    downWater = 16,
    Swimming = 17,
};

const char* soundsLocationName(SoundsLocation v);  // "" outside 0..17

class SoundManager : public engine::Behaviour {
public:
    ENGINE_TYPE(SoundManager, engine::Behaviour, "SoundsManager",
                "persistent sound, music and vibration service with the settings toggles and sliders")

    static engine::Ref<SoundManager> instance;

    engine::Ref<engine::GameObject> Settings;  // the settings panel, hidden until opened
    engine::Ref<engine::Slider> SoundsSlider;
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::AudioMixer> Audio_Mixer;  // exposes "BG_Sound" and "Music"
    engine::Ref<engine::AudioSource> MainMenuMusic;
    engine::Ref<engine::AudioSource> GamePlayMusic;
    engine::Ref<engine::AudioSource> MusicSource;  // one of the two tracks, chosen by scene name
    engine::Ref<engine::AudioSource> ButtonSound;
    engine::Ref<engine::AudioSource> PlayButtonSound;
    engine::Ref<engine::AudioSource> N_P_ButtonSound;
    engine::Ref<engine::AudioSource> LevelComplete_DS;
    engine::Ref<engine::AudioSource> LevelFail_DS;
    engine::Ref<engine::AudioSource> PickupSound;
    engine::Ref<engine::AudioSource> UnderWater1, UnderWater2;
    engine::Ref<engine::AudioSource> UperWater1, UperWater2;
    engine::Ref<engine::AudioSource> LevelTap;
    engine::Ref<engine::AudioSource> DiveIn;
    engine::Ref<engine::AudioSource> NextBtn;
    engine::Ref<engine::AudioSource> upWater;
    engine::Ref<engine::AudioSource> downWater;
    engine::Ref<engine::AudioSource> Swimming;
    engine::Ref<engine::Toggle> MusicToggle, SoundToggle, VibrationToggle;

    void awake() override;
    void start() override;
    void onSceneLoaded(int buildIndex) override;

    // Plays a cue; values outside the enumeration do nothing. Sources restart from the beginning.
    void Play_Sound(SoundsLocation Soundss);
    // Only the two ambience cues pause anything.
    void Pause_Sound(SoundsLocation Soundss);
    // Resumes or pauses the current music, respecting the "Music" setting.
    void OnMusicSource(bool IsPlay);
    // One device vibration when "Vibration" is 1.
    void PlayVibration();

    // The settings panel: opening it pauses every sound but the button click.
    void SettingsPanel();
    void SettingsPanelOk();

    // Value-changed handlers of the three toggles and the two sliders.
    void MusicController();
    void SoundController();
    void VibrationController();
    void SetSoundsLevel(float SoundsLevel);
    void SetMusicLevel(float MusicLevel);

    // Apply a stored setting to the audio and to its toggle (values other than 0 and 1: nothing).
    void MusicBehaviour();
    void SoundBehaviour();
    void VibrationBehaviour();
    // The stored "G_Sound" and "G_Music" on the sliders and the mixer (at the first start).
    void ApplyStoredVolumes();

    static void bind(engine::TypeBuilder<SoundManager>& t);

private:
    bool isInstance_ = false;  // false on a later copy that is about to go
    bool started_ = false;     // the first start has run; later scene loads switch the track
};

// Plays a cue on the current sound manager, if there is one (the usual call of other components).
void PlaySoundIfAny(SoundsLocation cue);

// Sets the swimming-sound flag (`Sounds`) of the current on-screen joystick, when one exists;
// the joystick itself starts and pauses its sound on the flag's edges. Dialogs call it with false.
void SetJoystickSwimming(bool on);
inline void SilenceJoystickSwimming() { SetJoystickSwimming(false); }

// Keeps one background-sound object alive across scenes; later copies destroy their object.
class PersistentBackgroundSound : public engine::Behaviour {
public:
    ENGINE_TYPE(PersistentBackgroundSound, engine::Behaviour, "BgSoundController",
                "keeps one background-sound object alive across scenes and destroys later copies")
    static engine::Ref<PersistentBackgroundSound> Instance;
    void awake() override;
    static void bind(engine::TypeBuilder<PersistentBackgroundSound>& t);
};

// A trigger volume marking the space above the water: entering it switches the ambience to the
// above-water sounds, leaving it to the under-water ones; it also drives the swimming sound.
class AboveWaterSoundZone : public engine::Behaviour {
public:
    ENGINE_TYPE(AboveWaterSoundZone, engine::Behaviour, "SoundsBehaviours",
                "trigger above the water: swaps above- and under-water ambience and the swimming sound")
    int soundPlayCounter = 0;  // times the player has entered the volume
    void onTriggerEnter(engine::GameObject& other) override;
    void onTriggerExit(engine::GameObject& other) override;
    static void bind(engine::TypeBuilder<AboveWaterSoundZone>& t);
};
