/*
 * Loads numbered scenes into a test world and checks what the sound manager, the water volume and
 * the persistent background sound do there. Settings travel from the preference store into the
 * manager when a scene starts, and back into the store when a toggle or slider changes.
 * Preferences meant to shape start-up must therefore be written before scene(), while those that a
 * cue reads for itself are written after it. playedSince() reports the clips started since the
 * previous call, so a bare call with its result dropped clears the start-up sounds before a check.
 */
#include "ServicesFixture.h"
#include "engine/kits/Joystick.h"
#include "engine/ui/Button.h"

namespace {

using engine::AudioListener;

struct SoundsFixture : ServicesFixture {
    // Finds a source through the manager's reflected field instead of its resolved reference, so a
    // test can compare the two. The field reads as text with a path between a leading character
    // and a colon: for "/Audio/Menu:x" the colon is at 11, and substr(1, 10) gives "Audio/Menu". A
    // path that matches no object throws with the path in the message, which tells more than a
    // null dereference.
    engine::AudioSource& source(const char* field) {
        const engine::FieldInfo* f = sounds().typeInfo()->findField(field);
        std::string path = f->get(static_cast<const engine::Object*>(&sounds())).get<std::string>();
        engine::GameObject* go = world->findByPath(path.substr(1, path.find(':') - 1));
        if (!go) throw std::runtime_error("no source " + path);
        return *go->getComponent<engine::AudioSource>();
    }
    // Looks MusicSource up on each call, so after a track change it returns the new track. Tests
    // that follow one particular track keep their own pointer to it.
    engine::AudioSource& music() { return *sounds().MusicSource; }
};

// No preference is written before scene(0), so the manager sees an empty store and has to fill in
// the defaults itself.
TEST_F(SoundsFixture, FirstRunStoresTheDefaultsAndPlaysTheMenuMusic) {
    scene(0);
    EXPECT_EQ(prefs().getInt("FirstTime"), 1);
    EXPECT_EQ(prefs().getInt("Music"), 1);
    EXPECT_EQ(prefs().getInt("Sound"), 1);
    EXPECT_EQ(prefs().getInt("Vibration"), 1);
    EXPECT_EQ(sounds().MusicSource.get(), &source("MainMenuMusic"));
    EXPECT_TRUE(music().isPlaying());
    // This exemption keeps the music audible when the sound setting takes the listener volume to
    // 0.
    EXPECT_TRUE(music().ignoreListenerVolume);
    EXPECT_TRUE(sounds().MusicToggle->isOn());
    EXPECT_TRUE(sounds().SoundToggle->isOn());
    EXPECT_TRUE(sounds().VibrationToggle->isOn());
    EXPECT_FALSE(sounds().Settings->activeSelf());
    EXPECT_EQ(countOf(logSince(), "Start Function   MainMenu"), 1);
    // The toggles showing the stored values must not have fed back (no feedback vibration).
    EXPECT_EQ(device().vibrationCount(), 0);
}

// Each case stores its settings first and then starts the scene. With Music 1 and Sound 0, for
// example, the music still plays although the listener volume is 0, because the two settings act
// on different things.
TEST_F(SoundsFixture, StoredSettingsAreAppliedAndOddValuesChangeNothing) {
    struct Case {
        int music, sound;
        bool musicPlays, musicToggle;
        float volume;
        bool soundToggle;
    } cases[] = {
        {1, 1, true, true, 1, true},
        {0, 1, false, false, 1, true},
        {1, 0, true, true, 0, false},
        // 2 is neither on nor off: the toggles keep their scene value (on) and nothing plays.
        {2, 2, false, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Music " + std::to_string(c.music) + " Sound " + std::to_string(c.sound));
        // The fixture is rebuilt by hand because GoogleTest runs SetUp once per test, not once per
        // case. Without it a case would start with the manager and preferences of the one before.
        TearDown();
        SetUp();
        // Marks the first run as done. Otherwise start-up would store the defaults over the two
        // values written next.
        prefs().setInt("FirstTime", 1);
        prefs().setInt("Music", c.music);
        prefs().setInt("Sound", c.sound);
        scene(0);
        EXPECT_EQ(music().isPlaying(), c.musicPlays);
        EXPECT_EQ(sounds().MusicToggle->isOn(), c.musicToggle);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.volume);
        EXPECT_EQ(sounds().SoundToggle->isOn(), c.soundToggle);
    }
}

// Compares whole lists, so both the set of clips and their order matter. The two water cues start
// two layers each, and values outside the enum, 18 and -1, must play nothing.
TEST_F(SoundsFixture, EachCuePlaysItsSources) {
    scene(0);
    struct Case {
        SoundsLocation cue;
        std::vector<std::string> clips;
    } cases[] = {
        {SoundsLocation::pickup, {"pickup"}},
        {SoundsLocation::ButtonSound, {"ButtonSound"}},
        {SoundsLocation::PlayBtnSoun, {"PlayBtnSoun"}},
        {SoundsLocation::N_P_BtnSoun, {"N_P_BtnSoun"}},
        {SoundsLocation::UnderWater, {"UnderWater", "UnderWater2"}},
        {SoundsLocation::UperWater, {"UperWater", "UperWater2"}},
        {SoundsLocation::LevelTap, {"LevelTap"}},
        {SoundsLocation::DiveIn, {"DiveIn"}},
        {SoundsLocation::NextBtn, {"NextBtn"}},
        {SoundsLocation::upWater, {"upWater"}},
        {SoundsLocation::downWater, {"downWater"}},
        {SoundsLocation::Swimming, {"Swimming"}},
        {SoundsLocation::LevelComplete, {"LevelComplete"}},
        {SoundsLocation::LevelFail, {"LevelFail"}},
        {static_cast<SoundsLocation>(18), {}},
        {static_cast<SoundsLocation>(-1), {}},
    };
    // Drops what the scene start played, so that the first case sees just its own clip.
    playedSince();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cue));
        sounds().Play_Sound(c.cue);
        EXPECT_EQ(playedSince(), c.clips);
    }
}

// The Vibration value 2 gives no vibration, so the test is for exactly 1 and not for any non-zero
// value.
TEST_F(SoundsFixture, JinglesPauseTheMusicAndVibrateOnlyWhenVibrationIsOn) {
    struct Case {
        SoundsLocation cue;
        int vibration;
        int vibrations;
    } cases[] = {
        {SoundsLocation::LevelComplete, 1, 1},
        {SoundsLocation::LevelFail, 1, 1},
        {SoundsLocation::LevelComplete, 0, 0},
        {SoundsLocation::LevelFail, 2, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        scene(0);
        // Written after scene(0), because the first run stores 1 at start-up. It also shows that
        // the setting is read when the cue plays.
        prefs().setInt("Vibration", c.vibration);
        sounds().Play_Sound(c.cue);
        EXPECT_FALSE(music().isPlaying());
        EXPECT_TRUE(sounds().ButtonSound->ignoreListenerPause);
        EXPECT_FALSE(AudioListener::pause());  // the jingles do not pause the listener
        EXPECT_EQ(device().vibrationCount(), c.vibrations);
    }
}

// Pause stops the whole listener but exempts the button source, so that menus shown during a pause
// can still click. Resume must undo both, or the click would stay exempt in later pauses.
TEST_F(SoundsFixture, PauseAndResumeCues) {
    scene(0);
    sounds().Play_Sound(SoundsLocation::Pause);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(music().isPlaying());
    EXPECT_TRUE(sounds().ButtonSound->ignoreListenerPause);
    // A gain above 0 while the listener is paused shows that the exemption really leaves the click
    // audible.
    EXPECT_TRUE(sounds().ButtonSound->effectiveGain() > 0);

    sounds().Play_Sound(SoundsLocation::Resume);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(sounds().ButtonSound->ignoreListenerPause);
}

// The cues that resume music look at the stored Music value first, so none of the three may bring
// it back while it is 0.
TEST_F(SoundsFixture, MusicOffKeepsTheMusicPausedWhateverResumesIt) {
    scene(0);
    prefs().setInt("Music", 0);
    sounds().OnMusicSource(false);
    for (SoundsLocation cue : {SoundsLocation::MainMenu, SoundsLocation::GamePlayMusic, SoundsLocation::Resume}) {
        sounds().Play_Sound(cue);
        EXPECT_FALSE(music().isPlaying()) << static_cast<int>(cue);
    }
    // Just the stored value changes here, with no call to the toggle handler. The next music cue
    // picks it up and starts the track.
    prefs().setInt("Music", 1);
    sounds().Play_Sound(SoundsLocation::MainMenu);
    EXPECT_TRUE(music().isPlaying());
}

// Sound 0 works through the listener volume. The button source obeys it and drops to a gain of 0,
// while the music ignores it.
TEST_F(SoundsFixture, SoundOffSilencesCuesButNotTheMusic) {
    prefs().setInt("FirstTime", 1);
    prefs().setInt("Music", 1);
    prefs().setInt("Sound", 0);
    prefs().setInt("Vibration", 1);
    scene(0);
    sounds().Play_Sound(SoundsLocation::ButtonSound);
    EXPECT_FLOAT_EQ(sounds().ButtonSound->effectiveGain(), 0);
    EXPECT_GT(music().effectiveGain(), 0);
}

TEST_F(SoundsFixture, SettingsPanelPausesEverythingButTheClick) {
    scene(0);
    sounds().SettingsPanel();
    EXPECT_TRUE(sounds().Settings->activeSelf());
    EXPECT_TRUE(AudioListener::pause());
    // Asks for the effective state, which includes a pause that comes from the listener and not
    // from the source itself.
    EXPECT_TRUE(music().effectivePaused());
    EXPECT_TRUE(sounds().ButtonSound->ignoreListenerPause);
    playedSince();

    sounds().SettingsPanelOk();
    EXPECT_FALSE(sounds().Settings->activeSelf());
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(music().effectivePaused());
    // The list holds the click alone: closing the panel lets the music continue and does not start
    // it as a new clip.
    EXPECT_EQ(playedSince(), std::vector<std::string>{"ButtonSound"});
}

// Each toggle has to do two things at once, store 0 or 1 and apply the effect immediately, so both
// are checked after every switch.
TEST_F(SoundsFixture, TogglesStoreTheirSettings) {
    scene(0);
    sounds().SettingsPanel();
    frames(1);
    sounds().MusicToggle->setIsOn(false);
    EXPECT_EQ(prefs().getInt("Music"), 0);
    EXPECT_FALSE(music().isPlaying());
    sounds().MusicToggle->setIsOn(true);
    EXPECT_EQ(prefs().getInt("Music"), 1);
    EXPECT_TRUE(music().isPlaying());

    sounds().SoundToggle->setIsOn(false);
    EXPECT_EQ(prefs().getInt("Sound"), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    sounds().SoundToggle->setIsOn(true);
    EXPECT_EQ(prefs().getInt("Sound"), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);

    sounds().VibrationToggle->setIsOn(false);
    EXPECT_EQ(prefs().getInt("Vibration"), 0);
    // Switching vibration off must stay silent. The count goes from 0 to 1 only on the way back
    // on.
    EXPECT_EQ(device().vibrationCount(), 0);
    sounds().VibrationToggle->setIsOn(true);
    EXPECT_EQ(prefs().getInt("Vibration"), 1);
    EXPECT_EQ(device().vibrationCount(), 1);  // feedback when switched on
}

// Slider values reach the mixer unchanged, but the mixer parameter and the preference key have
// different names: "BG_Sound" is kept as "G_Sound" and "Music" as "G_Music". The key "Music" is
// already taken by the on/off setting.
TEST_F(SoundsFixture, SlidersDriveTheMixerAndAreRemembered) {
    scene(0);
    sounds().SettingsPanel();
    frames(1);
    sounds().SoundsSlider->setValue(-20);
    sounds().MusicSlider->setValue(-35);
    float v = 0;
    // The assertion on the return value matters because v keeps its former content if the
    // parameter is not found.
    ASSERT_TRUE(sounds().Audio_Mixer->getFloat("BG_Sound", v));
    EXPECT_FLOAT_EQ(v, -20);
    ASSERT_TRUE(sounds().Audio_Mixer->getFloat("Music", v));
    EXPECT_FLOAT_EQ(v, -35);
    EXPECT_FLOAT_EQ(prefs().getFloat("G_Sound"), -20);
    EXPECT_FLOAT_EQ(prefs().getFloat("G_Music"), -35);
}

// The first manager outlives scene changes, so the raw pointers taken at the top stay usable
// through all four loads. Later copies remove themselves, and the survivor chooses the track for
// the new scene.
TEST_F(SoundsFixture, ALaterCopyGivesWayAndTheMusicFollowsTheScene) {
    scene(0);
    SoundManager* first = &sounds();
    engine::AudioSource* menuMusic = first->MainMenuMusic.get();
    EXPECT_TRUE(menuMusic->isPlaying());

    scene(1);  // level selection: a second copy, no track change
    EXPECT_EQ(&sounds(), first);
    EXPECT_EQ(world->findObjectsOfType<SoundManager>(true).size(), 1u);
    EXPECT_EQ(first->MusicSource.get(), menuMusic);
    EXPECT_EQ(countOf(logSince(), "Start Function   LevelSelection"), 0);

    scene(2);
    EXPECT_EQ(&sounds(), first);
    EXPECT_EQ(first->MusicSource.get(), first->GamePlayMusic.get());
    EXPECT_FALSE(menuMusic->isPlaying());
    EXPECT_FALSE(first->GamePlayMusic->isPlaying());  // starts at the next resume
    first->Play_Sound(SoundsLocation::GamePlayMusic);
    EXPECT_TRUE(first->GamePlayMusic->isPlaying());
    EXPECT_TRUE(first->GamePlayMusic->ignoreListenerVolume);

    // Going back selects the menu track again and stops the gameplay one, so the two never
    // overlap.
    scene(0);
    EXPECT_EQ(first->MusicSource.get(), menuMusic);
    EXPECT_FALSE(first->GamePlayMusic->isPlaying());
}

// Unlike arriving from the menu, where the gameplay track waits for a resume, starting directly in
// scene 2 plays it at once.
TEST_F(SoundsFixture, StartingInGameplayPicksTheGameplayTrack) {
    scene(2);
    EXPECT_EQ(sounds().MusicSource.get(), sounds().GamePlayMusic.get());
    EXPECT_TRUE(sounds().GamePlayMusic->isPlaying());
}

// Adds a tagged player, a trigger volume and a joystick to each scene that is loaded. The three
// pointers are null until scene() has run, and every further load replaces them.
struct WaterFixture : SoundsFixture {
    engine::GameObject* player = nullptr;
    engine::GameObject* volume = nullptr;
    engine::Joystick* stick = nullptr;
    void SetUp() override {
        SoundsFixture::SetUp();
        extraScene = [this](engine::World& w, int) {
            player = w.createObject("Player");
            player->setTag("Player");
            volume = w.createObject("WaterSurface");
            volume->addComponent<AboveWaterSoundZone>();
            engine::GameObject* j = w.createObject("Stick");
            stick = j->addComponent<engine::Joystick>();
        };
    }
};

// The splash "upWater" is held back for two entries and joins from the third, whereas "downWater"
// sounds on every exit.
TEST_F(WaterFixture, SurfacingSplashFromTheThirdEntryAndTheAmbienceSwitches) {
    scene(2);
    playedSince();
    std::vector<std::vector<std::string>> entries;
    for (int i = 0; i < 3; ++i) {
        // Trigger events are sent directly, so the test needs neither colliders nor movement.
        volume->sendTriggerEnter(*player);
        entries.push_back(playedSince());
        EXPECT_TRUE(stick->dragSoundOn);
        volume->sendTriggerExit(*player);
        EXPECT_FALSE(stick->dragSoundOn);
        EXPECT_EQ(playedSince(), (std::vector<std::string>{"UnderWater", "UnderWater2", "downWater"}));
    }
    EXPECT_EQ(entries[0], (std::vector<std::string>{"UperWater", "UperWater2"}));
    EXPECT_EQ(entries[1], (std::vector<std::string>{"UperWater", "UperWater2"}));
    EXPECT_EQ(entries[2], (std::vector<std::string>{"UperWater", "UperWater2", "upWater"}));
    // Three entries and three exits give 3, so exits are not counted.
    EXPECT_EQ(volume->getComponent<AboveWaterSoundZone>()->soundPlayCounter, 3);
    // Leaving paused the above-water layers; entering pauses the under-water ones.
    EXPECT_TRUE(sounds().UperWater1->isPaused());
    volume->sendTriggerEnter(*player);
    EXPECT_TRUE(sounds().UnderWater1->isPaused());
    EXPECT_FALSE(sounds().UperWater1->isPaused());
}

// Two separate conditions guard the volume: the tag of the object that enters and the current
// scene.
TEST_F(WaterFixture, OnlyThePlayerInTheGameplaySceneCounts) {
    scene(2);
    engine::GameObject* rock = world->createObject("Rock");
    playedSince();
    volume->sendTriggerEnter(*rock);
    EXPECT_TRUE(playedSince().empty());
    EXPECT_EQ(volume->getComponent<AboveWaterSoundZone>()->soundPlayCounter, 0);

    // Outside the gameplay scene the sounds are skipped, but leaving still silences the stick.
    scene(0);
    playedSince();
    // Set by hand, since entering outside the gameplay scene is not relied on to set it. The exit
    // below then has something to clear.
    stick->dragSoundOn = true;
    volume->sendTriggerEnter(*player);
    EXPECT_TRUE(playedSince().empty());
    volume->sendTriggerExit(*player);
    EXPECT_TRUE(playedSince().empty());
    EXPECT_FALSE(stick->dragSoundOn);
}

TEST_F(WaterFixture, WithoutASoundManagerTheVolumeOnlyDrivesTheStick) {
    scene(2);
    world->destroy(&sounds().gameObject());
    // The frame lets the destruction take effect before the instance is checked.
    frames(1);
    ASSERT_FALSE(SoundManager::instance);
    stick->dragSoundOn = false;
    volume->sendTriggerEnter(*player);
    EXPECT_FALSE(stick->dragSoundOn);  // entering needs the manager for every step
    stick->dragSoundOn = true;
    volume->sendTriggerExit(*player);
    EXPECT_FALSE(stick->dragSoundOn);
    PlaySoundIfAny(SoundsLocation::ButtonSound);  // skipped, no crash
}

// Both objects have the same name, so the survivor is told apart by its component pointer.
TEST_F(SoundsFixture, BackgroundSoundKeepsTheFirstCopy) {
    engine::GameObject* a = world->createObject("Bg");
    a->addComponent<PersistentBackgroundSound>();
    engine::GameObject* b = world->createObject("Bg");
    b->addComponent<PersistentBackgroundSound>();
    frames(1);
    EXPECT_EQ(PersistentBackgroundSound::Instance.get(), a->getComponent<PersistentBackgroundSound>());
    EXPECT_EQ(world->findObjectsOfType<PersistentBackgroundSound>().size(), 1u);
    // Scenes here are numbered from 0, so -1 puts the kept object outside each of them.
    EXPECT_EQ(a->sceneIndex(), -1);
}

}  // namespace
