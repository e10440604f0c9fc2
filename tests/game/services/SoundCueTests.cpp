#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "game/services/SoundManager.h"

namespace {

std::filesystem::path audioDir() { return std::filesystem::path(TIDEWATER_SOURCE_DIR) / "assets" / "audio"; }

struct Cue {
    std::string clip;
    bool loops;
    float minSeconds, maxSeconds;
};

// Every cue that plays something has a clip named like the cue; the music and ambience loop.
const Cue kCues[] = {
    {"MainMenu", true, 6, 20},       {"GamePlayMusic", true, 6, 20},  {"LevelComplete", false, 0.5f, 2.5f},
    {"LevelFail", false, 0.5f, 2.5f}, {"pickup", false, 0.05f, 0.6f}, {"ButtonSound", false, 0.01f, 0.2f},
    {"PlayBtnSoun", false, 0.05f, 0.4f}, {"N_P_BtnSoun", false, 0.01f, 0.3f}, {"UnderWater", true, 2, 10},
    {"UnderWater2", true, 2, 10},    {"UperWater", true, 2, 10},      {"UperWater2", true, 2, 10},
    {"LevelTap", false, 0.05f, 0.4f}, {"DiveIn", false, 0.2f, 1.2f},  {"NextBtn", false, 0.05f, 0.4f},
    {"upWater", false, 0.1f, 1},     {"downWater", false, 0.1f, 1},   {"Swimming", true, 1, 5},
};

TEST(SoundCues, EveryCueHasAShortCleanClip) {
    for (const Cue& c : kCues) {
        SCOPED_TRACE(c.clip);
        std::string error;
        auto clip = engine::AudioClip::load(audioDir(), c.clip, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->loop, c.loops);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        double sum = 0;
        float peak = 0;
        for (float s : clip->samples) {
            peak = std::max(peak, std::fabs(s));
            sum += static_cast<double>(s) * s;
        }
        double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, clip->samples.size())));
        EXPECT_LE(peak, 1.0f);    // no clipping
        EXPECT_GT(rms, 0.01);     // audible
        EXPECT_LT(peak, 0.999f);  // headroom: the synthesiser's sum stays below full scale
    }
}

TEST(SoundCues, CueClipsAreNamedAfterTheirCues) {
    for (int i = 0; i <= 17; ++i) {
        std::string name = soundsLocationName(static_cast<SoundsLocation>(i));
        if (name == "Pause" || name == "Resume") continue;  // these only pause and resume
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::exists(audioDir() / (name + ".json")));
    }
}

TEST(SoundCues, LoopsEndWhereTheyCanStartAgain) {
    // A looping clip that stops abruptly clicks at the seam: its last samples must be quiet.
    for (const Cue& c : kCues) {
        if (!c.loops) continue;
        SCOPED_TRACE(c.clip);
        std::string error;
        auto clip = engine::AudioClip::load(audioDir(), c.clip, error);
        ASSERT_TRUE(clip) << error;
        ASSERT_GT(clip->samples.size(), 10u);
        EXPECT_LT(std::fabs(clip->samples.back()), 0.05f);
    }
}

}  // namespace
