/*
 * Turns sound cues into playback and keeps the music, sound and vibration choices in step between
 * Prefs, the audio listener, the mixer and the settings widgets. The first SoundManager to wake
 * becomes the shared instance and survives scene loads; start applies the stored settings, and
 * onSceneLoaded selects the track for later scenes. Music cues pass through OnMusicSource, which
 * obeys the Music setting, while effects play directly and are muted through the listener's
 * volume. The water trigger zone swaps the above-water and underwater sounds through the same cues
 * and switches the joystick's drag sound.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/Joystick.h"
#include "engine/services/Device.h"
#include "engine/ui/Button.h"
#include "game/state/Prefs.h"

engine::Ref<SoundManager> SoundManager::instance;
engine::Ref<PersistentBackgroundSound> PersistentBackgroundSound::Instance;

namespace {
// The position is the cue's numeric value, used by soundsLocationName and cueFromArg. A new cue
// needs its name at the matching position here and in the type registration.
const char* const kCueNames[] = {"MainMenu",   "GamePlayMusic", "Pause",    "LevelComplete", "LevelFail",  "pickup",
                                 "ButtonSound", "PlayBtnSoun",  "N_P_BtnSoun", "Resume",     "UnderWater", "UperWater",
                                 "LevelTap",   "DiveIn",        "NextBtn",  "upWater",       "downWater",  "Swimming"};
constexpr int kCueCount = static_cast<int>(sizeof(kCueNames) / sizeof(kCueNames[0]));

// Playing always restarts the source from its beginning.
void playSource(const engine::Ref<engine::AudioSource>& s) {
    if (engine::AudioSource* a = s.get()) a->play();
}
void pauseSource(const engine::Ref<engine::AudioSource>& s) {
    if (engine::AudioSource* a = s.get()) a->pause();
}
void stopSource(const engine::Ref<engine::AudioSource>& s) {
    if (engine::AudioSource* a = s.get()) a->stop();
}
// Music resumes where a pause left it; a stopped track starts over; a playing one carries on.
void resumeMusic(const engine::Ref<engine::AudioSource>& s) {
    engine::AudioSource* m = s.get();
    // Calling play on a running track would restart it, so repeated music cues must stop here.
    if (!m || m->isPlaying()) return;
    // A source that reports paused but has voice 0 takes the play branch and begins again.
    if (m->isPaused() && m->voice() != 0) m->unPause();
    else m->play();
}
// Exempts a source from the listener's pause, which keeps button clicks audible while the rest of
// the game is silent.
void setIgnorePause(const engine::Ref<engine::AudioSource>& s, bool on) {
    if (engine::AudioSource* a = s.get()) {
        a->ignoreListenerPause = on;
        a->refresh();
    }
}
void setToggle(const engine::Ref<engine::Toggle>& t, bool on) {
    // Without notifying: showing a stored setting must not write it back or vibrate.
    if (engine::Toggle* tg = t.get()) tg->setIsOnWithoutNotify(on);
}
// A missing toggle reads as off, so callers that store the result must check for the toggle first.
bool toggleOn(const engine::Ref<engine::Toggle>& t) {
    engine::Toggle* tg = t.get();
    return tg && tg->isOn();
}
}  // namespace

const char* soundsLocationName(SoundsLocation v) {
    int i = static_cast<int>(v);
    return i >= 0 && i < kCueCount ? kCueNames[i] : "";
}

void SoundManager::awake() {
    world().dontDestroyOnLoad(gameObject());
    if (instance && instance.get() != this) {
        // A copy met in a later scene: the first manager's references stay in force.
        world().destroy(&gameObject());
        return;
    }
    instance.reset(this);
    // start and onSceneLoaded test this flag, so a rejected copy whose hooks still run changes
    // neither the settings nor the music.
    isInstance_ = true;
}

void SoundManager::start() {
    if (!isInstance_) return;
    started_ = true;
    std::string scene = world().activeSceneName();
    engine::Log::debug("SoundsManager", "Start Function   " + scene);
    // Chosen before MusicBehaviour below, which plays or pauses whatever MusicSource points to. In
    // a scene with another name, MusicSource keeps its current value.
    if (scene == "MainMenu") MusicSource = MainMenuMusic;
    else if (scene == "Gameplay") MusicSource = GamePlayMusic;
    setIgnorePause(ButtonSound, false);
    // SoundBehaviour mutes effects by setting the listener's volume to 0. Music ignores that
    // volume so that it depends on its own setting alone.
    if (engine::AudioSource* m = MusicSource.get()) m->ignoreListenerVolume = true;

    // Switches all three settings on once, then stores the marker so later starts keep the
    // player's choices. It has to come before the three Behaviour calls, which read these keys.
    if (Prefs::GetInt("FirstTime") == 0) {
        Prefs::SetInt("Music", 1);
        Prefs::SetInt("Sound", 1);
        Prefs::SetInt("Vibration", 1);
        Prefs::SetInt("FirstTime", 1);
    }
    MusicBehaviour();
    SoundBehaviour();
    VibrationBehaviour();
    ApplyStoredVolumes();
}

void SoundManager::ApplyStoredVolumes() {
    // The volumes the player chose last time; absent keys keep the scene's slider values.
    auto apply = [](const char* key, engine::Slider* slider, engine::AudioMixer* mixer, const char* parameter) {
        if (!Prefs::HasKey(key)) return;
        float v = Prefs::GetFloat(key);
        // With a slider present, the mixer receives the clamped value: for a slider from -80 to 0,
        // a stored -90 reaches the mixer as -80. Without a slider the stored number is passed on
        // as it is.
        if (slider) {
            slider->setValueWithoutNotify(v);
            v = slider->value();  // clamped to the slider's range
        }
        if (mixer) mixer->setFloat(parameter, v);
    };
    // The key and mixer parameter pairs must match those in SetSoundsLevel and SetMusicLevel. The
    // "Music" here is a mixer parameter, not the on/off preference of the same name.
    apply("G_Sound", SoundsSlider.get(), Audio_Mixer.get(), "BG_Sound");
    apply("G_Music", MusicSlider.get(), Audio_Mixer.get(), "Music");
}

void SoundManager::onSceneLoaded(int) {
    // The started_ test leaves the first scene to start, which also loads the settings.
    if (!isInstance_ || !started_) return;
    std::string scene = world().activeSceneName();
    if (scene == "MainMenu") {
        MusicSource = MainMenuMusic;
        // Stopped rather than paused, so the track starts from its beginning on the next visit.
        // The newly selected track is not started here; a music cue or MusicBehaviour does that.
        stopSource(GamePlayMusic);
    } else if (scene == "Gameplay") {
        MusicSource = GamePlayMusic;
        stopSource(MainMenuMusic);
    }
    setIgnorePause(ButtonSound, false);
    if (engine::AudioSource* m = MusicSource.get()) m->ignoreListenerVolume = true;
}

// Dispatches one cue. Music cues respect the Music setting, effect cues restart their source, and
// Pause and Resume also switch the listener for the whole game.
void SoundManager::Play_Sound(SoundsLocation Soundss) {
    switch (Soundss) {
    // Both cues act on the track selected for the current scene, so GamePlayMusic sent in the main
    // menu resumes the menu music.
    case SoundsLocation::MainMenu:
    case SoundsLocation::GamePlayMusic:
        OnMusicSource(true);
        break;
    case SoundsLocation::Pause:
        OnMusicSource(false);
        // Without this exemption the pause menu's button clicks would be held by the listener
        // pause that follows.
        setIgnorePause(ButtonSound, true);
        engine::AudioListener::setPause(true);
        break;
    // The listener keeps running here so that the result sound can be heard; just the music is
    // paused. The button exemption stays set until Resume, SettingsPanelOk or a scene load clears
    // it.
    case SoundsLocation::LevelComplete:
        playSource(LevelComplete_DS);
        setIgnorePause(ButtonSound, true);
        OnMusicSource(false);
        PlayVibration();
        break;
    case SoundsLocation::LevelFail:
        playSource(LevelFail_DS);
        setIgnorePause(ButtonSound, true);
        OnMusicSource(false);
        PlayVibration();
        break;
    case SoundsLocation::pickup: playSource(PickupSound); break;
    case SoundsLocation::ButtonSound: playSource(ButtonSound); break;
    case SoundsLocation::PlayBtnSoun: playSource(PlayButtonSound); break;
    case SoundsLocation::N_P_BtnSoun: playSource(N_P_ButtonSound); break;
    // Undoes the Pause cue. OnMusicSource still checks the setting, so music the player turned off
    // stays silent.
    case SoundsLocation::Resume:
        setIgnorePause(ButtonSound, false);
        OnMusicSource(true);
        engine::AudioListener::setPause(false);
        break;
    case SoundsLocation::UnderWater:
        playSource(UnderWater1);
        playSource(UnderWater2);
        break;
    case SoundsLocation::UperWater:
        playSource(UperWater1);
        playSource(UperWater2);
        break;
    case SoundsLocation::LevelTap: playSource(LevelTap); break;
    case SoundsLocation::DiveIn: playSource(DiveIn); break;
    case SoundsLocation::NextBtn: playSource(NextBtn); break;
    case SoundsLocation::upWater: playSource(upWater); break;
    case SoundsLocation::downWater: playSource(downWater); break;
    case SoundsLocation::Swimming: playSource(Swimming); break;
    default: break;  // not a cue: nothing
    }
}

// Handles the two water cues, each made of a pair of sources. Other cues are ignored, and music is
// paused through OnMusicSource instead.
void SoundManager::Pause_Sound(SoundsLocation Soundss) {
    if (Soundss == SoundsLocation::UperWater) {
        pauseSource(UperWater1);
        pauseSource(UperWater2);
    } else if (Soundss == SoundsLocation::UnderWater) {
        pauseSource(UnderWater1);
        pauseSource(UnderWater2);
    }
}

// A request to play counts only when the stored setting is 1. With Music at 0 and IsPlay true, the
// first two branches are skipped and the last line pauses the track; with Music at 1 and IsPlay
// false, the second branch pauses it.
void SoundManager::OnMusicSource(bool IsPlay) {
    int music = Prefs::GetInt("Music");
    if (music == 1 && IsPlay) resumeMusic(MusicSource);
    else if (!IsPlay) pauseSource(MusicSource);
    if (music == 0) pauseSource(MusicSource);
}

void SoundManager::PlayVibration() {
    if (Prefs::GetInt("Vibration") == 1) engine::Device::handheldVibrate();
}

// Silences the game through the listener and leaves the music source's own state alone, so
// SettingsPanelOk needs no separate music resume.
void SoundManager::SettingsPanel() {
    if (engine::GameObject* s = Settings.get()) s->setActive(true);
    setIgnorePause(ButtonSound, true);
    engine::AudioListener::setPause(true);
}

void SoundManager::SettingsPanelOk() {
    setIgnorePause(ButtonSound, false);
    if (engine::GameObject* s = Settings.get()) s->setActive(false);
    // Must come before the click below: the button sound has just lost its exemption and would be
    // held by a paused listener.
    engine::AudioListener::setPause(false);
    playSource(ButtonSound);
}

void SoundManager::MusicController() {
    // Without a toggle the else branch would run and store 0, so a missing toggle leaves the
    // setting unchanged.
    if (!MusicToggle) return;
    if (toggleOn(MusicToggle)) {
        Prefs::SetInt("Music", 1);
        resumeMusic(MusicSource);
    } else {
        Prefs::SetInt("Music", 0);
        pauseSource(MusicSource);
    }
}

void SoundManager::SoundController() {
    if (!SoundToggle) return;
    if (toggleOn(SoundToggle)) {
        // Acts on the listener, so it covers the effects together; the selected music ignores this
        // volume and keeps playing.
        engine::AudioListener::setVolume(1);
        Prefs::SetInt("Sound", 1);
    } else {
        engine::AudioListener::setVolume(0);
        Prefs::SetInt("Sound", 0);
    }
}

void SoundManager::VibrationController() {
    if (!VibrationToggle) return;
    if (toggleOn(VibrationToggle)) {
        // Calls the device directly because PlayVibration reads the preference, which may still
        // hold 0 until the next line.
        engine::Device::handheldVibrate();  // feedback
        Prefs::SetInt("Vibration", 1);
    } else {
        Prefs::SetInt("Vibration", 0);
    }
}

// The argument goes to the mixer, while the slider's own value is what gets stored for
// ApplyStoredVolumes. With no slider the level changes but is not remembered.
void SoundManager::SetSoundsLevel(float SoundsLevel) {
    if (engine::AudioMixer* m = Audio_Mixer.get()) m->setFloat("BG_Sound", SoundsLevel);
    if (engine::Slider* s = SoundsSlider.get()) Prefs::SetFloat("G_Sound", s->value());
}

// Changes the level alone; the on/off choice stays in the "Music" preference, so raising the level
// does not start music that is switched off.
void SoundManager::SetMusicLevel(float MusicLevel) {
    if (engine::AudioMixer* m = Audio_Mixer.get()) m->setFloat("Music", MusicLevel);
    if (engine::Slider* s = MusicSlider.get()) Prefs::SetFloat("G_Music", s->value());
}

// Brings playback and the toggle in line with the stored setting. A value other than 0 or 1 leaves
// both untouched.
void SoundManager::MusicBehaviour() {
    int v = Prefs::GetInt("Music");
    if (v == 1) {
        resumeMusic(MusicSource);
        setToggle(MusicToggle, true);
    } else if (v == 0) {
        pauseSource(MusicSource);
        setToggle(MusicToggle, false);
    }
}

// Restores the listener volume at start, since the preference outlives the session but the
// listener's volume has to be set again.
void SoundManager::SoundBehaviour() {
    int v = Prefs::GetInt("Sound");
    if (v == 1) {
        engine::AudioListener::setVolume(1);
        setToggle(SoundToggle, true);
    } else if (v == 0) {
        engine::AudioListener::setVolume(0);
        setToggle(SoundToggle, false);
    }
}

void SoundManager::VibrationBehaviour() {
    int v = Prefs::GetInt("Vibration");
    if (v == 1) setToggle(VibrationToggle, true);
    else if (v == 0) setToggle(VibrationToggle, false);
}

namespace {
// Cues by number or by name, for buttons and scenario calls.
bool cueFromArg(const engine::MethodArg& a, SoundsLocation& out) {
    // Numbers are not range-checked here: an unknown one reaches Play_Sound's default case or
    // matches no branch in Pause_Sound, so nothing plays or pauses.
    if (auto* i = std::get_if<int>(&a)) {
        out = static_cast<SoundsLocation>(*i);
        return true;
    }
    if (auto* f = std::get_if<float>(&a)) {
        // The fraction is dropped, so 10.9 selects cue 10, UnderWater.
        out = static_cast<SoundsLocation>(static_cast<int>(*f));
        return true;
    }
    if (auto* s = std::get_if<std::string>(&a)) {
        // Names must match exactly, including case: "upWater" is cue 15, while "UperWater" is cue
        // 11.
        for (int k = 0; k < kCueCount; ++k)
            if (*s == kCueNames[k]) {
                out = static_cast<SoundsLocation>(k);
                return true;
            }
        engine::Log::warning("SoundsManager", "no sound cue named \"" + *s + "\"");
    }
    // The output is left unset on failure, so callers may use the cue only after a true result.
    return false;
}
}  // namespace

void SoundManager::bind(engine::TypeBuilder<SoundManager>& t) {
    t.field("Settings", &SoundManager::Settings);
    t.field("SoundsSlider", &SoundManager::SoundsSlider);
    t.field("MusicSlider", &SoundManager::MusicSlider);
    t.field("Audio_Mixer", &SoundManager::Audio_Mixer);
    t.field("MainMenuMusic", &SoundManager::MainMenuMusic);
    t.field("GamePlayMusic", &SoundManager::GamePlayMusic);
    t.field("MusicSource", &SoundManager::MusicSource);
    t.field("ButtonSound", &SoundManager::ButtonSound);
    t.field("PlayButtonSound", &SoundManager::PlayButtonSound);
    t.field("N_P_ButtonSound", &SoundManager::N_P_ButtonSound);
    t.field("LevelComplete_DS", &SoundManager::LevelComplete_DS);
    t.field("LevelFail_DS", &SoundManager::LevelFail_DS);
    t.field("PickupSound", &SoundManager::PickupSound);
    t.field("UnderWater1", &SoundManager::UnderWater1);
    t.field("UnderWater2", &SoundManager::UnderWater2);
    t.field("UperWater1", &SoundManager::UperWater1);
    t.field("UperWater2", &SoundManager::UperWater2);
    t.field("LevelTap", &SoundManager::LevelTap);
    t.field("DiveIn", &SoundManager::DiveIn);
    t.field("NextBtn", &SoundManager::NextBtn);
    t.field("upWater", &SoundManager::upWater);
    t.field("downWater", &SoundManager::downWater);
    t.field("Swimming", &SoundManager::Swimming);
    t.field("MusicToggle", &SoundManager::MusicToggle);
    t.field("SoundToggle", &SoundManager::SoundToggle);
    t.field("VibrationToggle", &SoundManager::VibrationToggle);

    // Read-only views of what the manager controls, for scenarios and tests.
    t.property<bool>(
        "listenerPaused", [](const SoundManager&) { return engine::AudioListener::pause(); },
        [](SoundManager&, const bool&) {});
    t.property<float>(
        "listenerVolume", [](const SoundManager&) { return engine::AudioListener::volume(); },
        [](SoundManager&, const float&) {});
    t.property<bool>(
        "musicPlaying",
        [](const SoundManager& m) {
            engine::AudioSource* s = m.MusicSource.get();
            return s && s->isPlaying();
        },
        [](SoundManager&, const bool&) {});
    // The mixer's two volumes in decibels (0 when never set).
    auto mixerLevel = [](const SoundManager& m, const char* name) {
        float v = 0;
        if (engine::AudioMixer* mx = m.Audio_Mixer.get()) mx->getFloat(name, v);
        return v;
    };
    // mixerLevel is captured by copy because the getters are called after bind has returned and
    // its local variables are gone.
    t.property<float>(
        "soundLevel", [mixerLevel](const SoundManager& m) { return mixerLevel(m, "BG_Sound"); },
        [](SoundManager&, const float&) {});
    t.property<float>(
        "musicLevel", [mixerLevel](const SoundManager& m) { return mixerLevel(m, "Music"); },
        [](SoundManager&, const float&) {});
    // Reads 0 when there is no current device.
    t.property<int>(
        "vibrations",
        [](const SoundManager&) {
            engine::Device* d = engine::Device::current();
            return d ? d->vibrationCount() : 0;
        },
        [](SoundManager&, const int&) {});

    // Wrapped rather than bound directly so that a button or scenario can pass the cue as an int,
    // a float or a name.
    t.method(
        "Play_Sound",
        [](SoundManager& m, const engine::MethodArg& a) {
            SoundsLocation cue;
            if (cueFromArg(a, cue)) m.Play_Sound(cue);
        },
        "int");
    t.method(
        "Pause_Sound",
        [](SoundManager& m, const engine::MethodArg& a) {
            SoundsLocation cue;
            if (cueFromArg(a, cue)) m.Pause_Sound(cue);
        },
        "int");
    t.method("OnMusicSource", &SoundManager::OnMusicSource);
    t.method("PlayVibration", &SoundManager::PlayVibration);
    t.method("SettingsPanel", &SoundManager::SettingsPanel);
    t.method("SettingsPanelOk", &SoundManager::SettingsPanelOk);
    t.method("MusicController", &SoundManager::MusicController);
    t.method("SoundController", &SoundManager::SoundController);
    t.method("VibrationController", &SoundManager::VibrationController);
    t.method("SetSoundsLevel", &SoundManager::SetSoundsLevel);
    t.method("SetMusicLevel", &SoundManager::SetMusicLevel);
    t.method("MusicBehaviour", &SoundManager::MusicBehaviour);
    t.method("SoundBehaviour", &SoundManager::SoundBehaviour);
    t.method("VibrationBehaviour", &SoundManager::VibrationBehaviour);
}

// Lets callers request a cue without checking for a manager; with none present the request is
// dropped.
void PlaySoundIfAny(SoundsLocation cue) {
    if (SoundManager* sm = SoundManager::instance.get()) sm->Play_Sound(cue);
}

void SetJoystickSwimming(bool on) {
    if (engine::Joystick* j = engine::Joystick::current()) j->dragSoundOn = on;
}

// --- PersistentBackgroundSound ---

void PersistentBackgroundSound::awake() {
    // A copy from a reloaded scene removes itself before it is made persistent, so the first
    // object keeps playing alone.
    if (Instance && Instance.get() != this) {
        world().destroy(&gameObject());
        return;
    }
    Instance.reset(this);
    world().dontDestroyOnLoad(gameObject());
}

void PersistentBackgroundSound::bind(engine::TypeBuilder<PersistentBackgroundSound>&) {}

// --- AboveWaterSoundZone ---

void AboveWaterSoundZone::onTriggerEnter(engine::GameObject& other) {
    if (!other.compareTag("Player")) return;
    SoundManager* sm = SoundManager::instance.get();
    // An entry outside the Gameplay scene, or without a manager, is not counted and does not
    // switch the joystick sound on.
    if (!sm || world().activeSceneName() != "Gameplay") return;
    sm->Play_Sound(SoundsLocation::UperWater);
    // Tested before the increment. Starting from 0, the first two entries play just the
    // above-water pair, and the third, with the counter at 2, adds upWater.
    if (soundPlayCounter > 1) sm->Play_Sound(SoundsLocation::upWater);
    sm->Pause_Sound(SoundsLocation::UnderWater);
    ++soundPlayCounter;
    SetJoystickSwimming(true);
}

void AboveWaterSoundZone::onTriggerExit(engine::GameObject& other) {
    if (!other.compareTag("Player")) return;
    // Done before the manager and scene checks, so leaving the zone switches the joystick sound
    // off even when the cues below are skipped.
    SetJoystickSwimming(false);
    SoundManager* sm = SoundManager::instance.get();
    if (!sm || world().activeSceneName() != "Gameplay") return;
    sm->Play_Sound(SoundsLocation::UnderWater);
    sm->Play_Sound(SoundsLocation::downWater);
    // Mirrors the entry: the underwater pair starts and the above-water pair is paused, so the two
    // do not sound together.
    sm->Pause_Sound(SoundsLocation::UperWater);
}

void AboveWaterSoundZone::bind(engine::TypeBuilder<AboveWaterSoundZone>& t) {
    // Exposed by name so that a scene can set the starting count; a start of 2 makes upWater play
    // on the first entry.
    t.field("soundPlayCounter", &AboveWaterSoundZone::soundPlayCounter);
}
