/*
 * Plays short made-up clips through an AudioSystem whose null backend keeps its voices in memory,
 * so the tests can read gain, pause and position without a sound device. A source's play starts a
 * voice at once, while later changes to the listener, the mixer or the source reach the voice on
 * the next world.frame; that is why most checks follow a frame. The listener's pause and volume
 * are static and shared by all sources. The clip tests work without a world and check the
 * synthesiser and the WAV reader on their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The low rate of 1000 samples a second keeps clips small and lengths easy to work out: 0.1 s is
// 100 samples, 10 s is 10000.
std::shared_ptr<AudioClip> tone(const std::string& name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->samples.assign(static_cast<std::size_t>(seconds * 1000), 0.25f);
    return c;
}

struct AudioFixture : ::testing::Test {
    World world;
    AudioSystem* audio = nullptr;
    NullAudioBackend* backend = nullptr;
    void SetUp() override {
        registerEngineTypes();
        // Pause and volume belong to the AudioListener class, not to the world, so they outlive a
        // test. They are reset before and after each one, or a test that leaves the volume at 0.5
        // would change the gains of the next.
        AudioListener::reset();
        audio = &world.add<AudioSystem>();
        backend = audio->nullBackend();
        audio->addClip(tone("Music", 10));
        audio->addClip(tone("Click", 0.1f));
    }
    void TearDown() override { AudioListener::reset(); }
    AudioSource* source(const std::string& name, const std::string& clip, bool ignorePause = false) {
        GameObject* go = world.createObject(name);
        auto* s = go->addComponent<AudioSource>();
        s->clip = clip;
        s->ignoreListenerPause = ignorePause;
        return s;
    }
    // EXPECT_NE notes a missing voice but lets the function go on, and a reference has to refer to
    // something. The static default voice serves for that, so the test fails without reading
    // through null.
    const NullAudioBackend::Voice& voiceOf(const AudioSource* s) {
        const auto* v = backend->voice(s->voice());
        EXPECT_NE(v, nullptr);
        static NullAudioBackend::Voice none;
        return v ? *v : none;
    }
};
}  // namespace

TEST_F(AudioFixture, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    AudioSource* music = source("Music", "Music");
    // Uses the 10 s clip in spite of its name: the voice must still be running several frames
    // later, so that its position can be seen to move.
    AudioSource* menu = source("MenuClick", "Music", true);
    music->play();
    menu->play();
    world.frame(kDt);
    EXPECT_FALSE(voiceOf(music).params.paused);

    AudioListener::setPause(true);
    world.frame(kDt);
    EXPECT_TRUE(voiceOf(music).params.paused);
    EXPECT_FALSE(voiceOf(menu).params.paused);
    float musicAt = backend->position(music->voice());
    float menuAt = backend->position(menu->voice());
    world.frame(kDt);
    EXPECT_FLOAT_EQ(backend->position(music->voice()), musicAt);  // held
    EXPECT_GT(backend->position(menu->voice()), menuAt);          // still running
    EXPECT_TRUE(music->isPlaying());                              // a listener pause is not the source's own pause

    // Sources started during the pause start held, unless they ignore it.
    AudioSource* late = source("Late", "Click");
    AudioSource* lateUi = source("LateUi", "Click", true);
    late->play();
    lateUi->play();
    // Checked before any frame has run, so the pause has to be set when the voice starts. Were it
    // left to the next update, a held sound would be heard for a moment.
    EXPECT_TRUE(voiceOf(late).params.paused);
    EXPECT_FALSE(voiceOf(lateUi).params.paused);
    ASSERT_EQ(audio->played().size(), 4u);
    // Starts are recorded in the order of the play calls: music, menu, late, lateUi. Index 2 is
    // therefore the held click.
    EXPECT_TRUE(audio->played()[2].paused);

    AudioListener::setPause(false);
    world.frame(kDt);
    EXPECT_FALSE(voiceOf(music).params.paused);
    EXPECT_FALSE(voiceOf(late).params.paused);
}

TEST_F(AudioFixture, GainFoldsVolumeMuteListenerVolumeAndMixer) {
    GameObject* mixerObject = world.createObject("Mixer");
    auto* mixer = mixerObject->addComponent<AudioMixer>();
    mixer->exposedParameters = {"Music", "BG_Sound"};
    AudioSource* music = source("M", "Music");
    AudioSource* ui = source("U", "Click");
    music->volume = 0.5f;
    music->mixer = mixer;
    music->mixerParameter = "Music";
    ui->ignoreListenerVolume = true;
    music->play();
    ui->play();
    AudioListener::setVolume(0.5f);
    EXPECT_TRUE(mixer->setFloat("Music", -20));  // -20 dB = 0.1
    EXPECT_FALSE(mixer->setFloat("Nope", 0));
    world.frame(kDt);
    // Source volume 0.5, listener volume 0.5 and 10^(-20/20) = 0.1 multiply to 0.025. The other
    // source has no mixer and ignores the listener, so it stays at 1.
    EXPECT_NEAR(voiceOf(music).params.gain, 0.5f * 0.5f * 0.1f, 1e-5);
    EXPECT_NEAR(voiceOf(ui).params.gain, 1.0f, 1e-5);
    // Taken as a plain decibel value, -80 would still give 0.0001. The check below wants exactly
    // 0, so this level has to count as silence.
    mixer->setFloat("Music", -80);
    ui->mute = true;
    world.frame(kDt);
    EXPECT_EQ(voiceOf(music).params.gain, 0);
    EXPECT_EQ(voiceOf(ui).params.gain, 0);
}

TEST_F(AudioFixture, PlayRestartsAndVoicesEndWithTheirClip) {
    AudioSource* click = source("Btn", "Click");
    click->play();
    // The voice number is kept because play replaces it. Only with the old number can the test
    // show that the first voice is gone, not merely joined by a second.
    int first = click->voice();
    world.frame(kDt);
    click->play();
    EXPECT_NE(click->voice(), first);
    EXPECT_EQ(backend->voice(first), nullptr);  // the old voice was stopped
    EXPECT_TRUE(click->isPlaying());
    for (int i = 0; i < 10; ++i) world.frame(kDt);  // 0.1 s clip
    EXPECT_FALSE(click->isPlaying());

    click->loop = true;
    click->play();
    // 20 frames are about 0.33 s, more than three times the clip's length, so only a looping voice
    // can still be playing.
    for (int i = 0; i < 20; ++i) world.frame(kDt);
    EXPECT_TRUE(click->isPlaying());
    click->pause();
    // The source's own pause makes isPlaying false, unlike a pause of the listener, which leaves
    // it true.
    EXPECT_FALSE(click->isPlaying());
    click->unPause();
    EXPECT_TRUE(click->isPlaying());
    click->stop();
    EXPECT_FALSE(click->isPlaying());

    // Three calls to play give three records. Resuming with unPause goes on with the same voice
    // and is not counted as a start.
    ASSERT_EQ(audio->played().size(), 3u);
    EXPECT_EQ(audio->played()[0].clip, "Click");
    EXPECT_EQ(audio->played()[0].object, "Btn");
}

TEST_F(AudioFixture, DisabledSourcesAndMissingClipsPlayNothing) {
    AudioSource* s = source("S", "Click");
    // Otherwise enabling the source again below could start the clip by itself, and the empty
    // record would no longer speak for the play call alone.
    s->playOnAwake = false;
    s->setEnabled(false);
    s->play();
    s->setEnabled(true);
    s->clip = "NoSuchClip";
    s->play();
    EXPECT_TRUE(audio->played().empty());
    // One-shots play beside the main clip, and end with a stop.
    s->clip = "Music";
    s->play();
    s->playOneShot("Click", 0.5f);
    ASSERT_EQ(s->oneShotVoices().size(), 1u);
    EXPECT_NEAR(backend->voice(s->oneShotVoices()[0])->params.gain, 0.5f, 1e-6);
    // Deactivating the object stops everything it plays.
    s->gameObject().setActive(false);
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenEnabled) {
    GameObject* go = world.createObject("Bg");
    go->setActive(false);
    auto* s = go->addComponent<AudioSource>();
    // The clip is set while the object is still inactive, since activation starts the sound at
    // once, with no frame between, and needs the name by then.
    s->clip = "Music";
    EXPECT_TRUE(audio->played().empty());
    go->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioClipTest, RecipeClipsLastUntilTheirLastNoteEnds) {
    // Without "at" a note starts where the one before it ends, so 0.2 and 0.3 make 0.5 s. With
    // "at" it starts at that time: in the second case the noise ends at 0.5 s, inside the 1 s saw,
    // and in the third the last note ends at 1.5 + 0.5 = 2 s.
    struct Case {
        const char* json;
        float seconds;
    } cases[] = {
        {R"({"sampleRate": 22050, "notes": [{"wave": "sine", "freq": 440, "duration": 0.2},
                                            {"wave": "square", "freq": 220, "duration": 0.3}]})",
         0.5f},
        {R"({"sampleRate": 8000, "notes": [{"wave": "saw", "duration": 1.0},
                                           {"wave": "noise", "at": 0.25, "duration": 0.25}]})",
         1.0f},
        {R"({"notes": [{"wave": "triangle", "duration": 0.1}, {"wave": "rest", "duration": 0.4},
                       {"wave": "sine", "freq": 300, "to": 900, "duration": 0.5, "at": 1.5}]})",
         2.0f},
    };
    for (auto& c : cases) {
        std::string err;
        auto clip = AudioClip::synthesize(nlohmann::json::parse(c.json), err);
        ASSERT_TRUE(clip) << err;
        // The length may be off by one sample, as a duration need not be a whole number of
        // samples. The peak checks below then rule out a clip of the right length that is silent
        // or goes beyond full scale.
        EXPECT_NEAR(clip->length(), c.seconds, 1.0 / clip->sampleRate) << c.json;
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f) << c.json;
        EXPECT_LE(peak, 1.0f);
    }
}

TEST(AudioClipTest, BadRecipesAreRefusedWithAReason) {
    // Covers an empty list, an unknown wave, a zero duration, a frequency far too high and a
    // recipe that is not an object. Each must come back as no clip with a reason, not as an
    // exception.
    const char* bad[] = {R"({"notes": []})", R"({"notes": [{"wave": "organ", "duration": 1}]})",
                         R"({"notes": [{"wave": "sine", "duration": 0}]})",
                         R"({"notes": [{"wave": "sine", "duration": 1, "freq": 90000}]})", R"([1, 2])"};
    for (const char* j : bad) {
        std::string err;
        EXPECT_FALSE(AudioClip::synthesize(nlohmann::json::parse(j), err)) << j;
        EXPECT_FALSE(err.empty()) << j;
    }
}

TEST(AudioClipTest, EveryShippedRecipeSynthesises) {
    // The environment variable comes first, so the test can be pointed at another asset folder
    // than the one in the source tree.
    const char* env = std::getenv("TIDEWATER_ASSETS");
    fs::path dir = fs::path(env ? env : TIDEWATER_SOURCE_DIR "/assets") / "audio";
    if (!fs::exists(dir)) GTEST_SKIP() << "no audio folder";
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        std::string err;
        auto clip = AudioClip::load(dir, e.path().stem().string(), err);
        EXPECT_TRUE(clip && clip->length() > 0) << e.path() << ": " << err;
        ++n;
    }
    // A folder that exists but holds no recipes fails here, since the loop would otherwise pass
    // without checking anything.
    EXPECT_GT(n, 0);
}

TEST(AudioClipTest, WavReaderTakes16BitPcmAndRefusesOthers) {
    // Builds a WAV file in memory, low byte first as the format demands. Samples are written as 16
    // bits whatever bits says; the 8-bit case differs in its header fields, and that is enough for
    // the reader to refuse it.
    auto wav = [](int bits, int channels, std::vector<int16_t> samples) {
        std::vector<unsigned char> b;
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
        };
        auto put16 = [&](uint16_t v) {
            b.push_back(v & 0xff);
            b.push_back(v >> 8);
        };
        auto tag = [&](const char* t) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
        };
        uint32_t data = static_cast<uint32_t>(samples.size() * 2);
        tag("RIFF");
        // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk
        // and 8 for the data header make 36, plus the samples.
        put32(36 + data);
        tag("WAVE");
        tag("fmt ");
        put32(16);
        put16(1);
        put16(static_cast<uint16_t>(channels));
        put32(8000);
        put32(8000 * channels * bits / 8);
        put16(static_cast<uint16_t>(channels * bits / 8));
        put16(static_cast<uint16_t>(bits));
        tag("data");
        put32(data);
        for (int16_t s : samples) put16(static_cast<uint16_t>(s));
        return b;
    };
    std::string err;
    // Four interleaved samples in two channels are two frames. Dividing by 32768 turns 16384 into
    // 0.5 and -16384 into -0.5.
    auto clip = AudioClip::parseWav(wav(16, 2, {16384, -16384, 0, 32767}), err);
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frames(), 2u);
    EXPECT_FLOAT_EQ(clip->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples[1], -0.5f);
    EXPECT_FALSE(AudioClip::parseWav(wav(8, 1, {1, 2}), err));
    EXPECT_FALSE(AudioClip::parseWav({'R', 'I', 'F', 'F'}, err));
    // A clip name that climbs out of the given folder must yield no clip.
    EXPECT_FALSE(AudioClip::load(fs::temp_directory_path(), "../etc/passwd", err));
}

TEST_F(AudioFixture, HoursOfSoundsKeepABoundedRecord) {
    // A long session: every start is counted, but only the newest are kept, and finished
    // voices do not pile up in the backend.
    AudioSource* click = source("Btn", "Click");
    // Three times the capacity makes the record drop old entries twice over. size() still gives
    // all n starts, while first(), the index of the oldest one kept, has moved on to n minus the
    // capacity.
    const std::size_t n = 3 * History<PlayedSound>::kDefaultCapacity;
    for (std::size_t i = 0; i < n; ++i) {
        click->playOneShot("Click");
        // A frame after every eighth start lets time pass, so clicks end while new ones begin and
        // the backend has finished voices to clear away.
        if (i % 8 == 0) world.frame(kDt);
    }
    EXPECT_EQ(audio->played().size(), n);
    EXPECT_EQ(audio->played().first(), n - History<PlayedSound>::kDefaultCapacity);
    EXPECT_EQ(audio->played().back().clip, "Click");
    EXPECT_LE(backend->voices().size(), NullAudioBackend::kKeptVoices + 1);
    EXPECT_LE(backend->calls().kept().size(), History<NullAudioBackend::Call>::kDefaultCapacity);
}
