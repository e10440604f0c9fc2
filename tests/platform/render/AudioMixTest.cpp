/*
 * Drives the audio mixer by hand and checks both the samples it writes and the state of its
 * voices. Each test builds clips in memory, starts them on a detached backend and pulls blocks
 * with mix(). Playing voices advance with each block, so the order and length of the calls decide
 * which clip frame a check sees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/SdlAudio.h"

using engine::AudioClip;
using platform::SdlAudioBackend;

namespace {

std::shared_ptr<AudioClip> constant(float value, int frames, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->name = "c";
    c->sampleRate = rate;
    c->samples.assign(static_cast<size_t>(frames), value);
    return c;
}

std::shared_ptr<AudioClip> ramp(int frames, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    // The value grows with the frame index, so a sample reveals its place in the clip: 100 frames
    // give steps of 0.005.
    for (int i = 0; i < frames; ++i) c->samples.push_back(static_cast<float>(i) / frames * 0.5f);
    return c;
}

std::vector<float> mix(SdlAudioBackend& b, int frames) {
    // Two floats per frame, left then right, so out[20] is the left side of frame 10.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    b.mix(out.data(), frames);
    return out;
}

TEST(AudioMix, VoicesAddWithTheirGainAndStopAtTheirEnd) {
    auto b = SdlAudioBackend::detached(1000);
    int a = b->start(constant(0.2f, 100), {1.0f, 1, false, false});
    // Half gain makes this voice add 0.05 to the other's 0.2.
    int c = b->start(constant(0.1f, 50), {0.5f, 1, false, false});
    auto out = mix(*b, 40);
    EXPECT_NEAR(out[20], 0.25f, 1e-4f);  // left
    EXPECT_NEAR(out[21], 0.25f, 1e-4f);  // mono plays on both sides
    // This block covers frames 40 to 79, so out[30] is frame 55.
    out = mix(*b, 40);
    EXPECT_NEAR(out[0], 0.25f, 1e-4f);
    EXPECT_NEAR(out[30], 0.2f, 1e-4f);  // the short one ended at frame 50
    EXPECT_FALSE(b->isPlaying(c));
    EXPECT_TRUE(b->isPlaying(a));
    mix(*b, 40);
    EXPECT_FALSE(b->isPlaying(a));
    EXPECT_EQ(mix(*b, 10)[5], 0.0f);
}

TEST(AudioMix, LoopPitchPauseAndGainChanges) {
    auto b = SdlAudioBackend::detached(1000);
    int v = b->start(ramp(100), {1, 2.0f, true, false});
    mix(*b, 75);  // double speed: 150 clip frames, wrapped once
    EXPECT_TRUE(b->isPlaying(v));
    // 150 frames less one loop of 100 leaves frame 50, which is 0.05 seconds at rate 1000.
    EXPECT_NEAR(b->position(v), 0.05f, 1e-3f);
    b->setPaused(v, true);
    EXPECT_EQ(mix(*b, 20)[10], 0.0f);
    EXPECT_NEAR(b->position(v), 0.05f, 1e-3f);  // paused voices keep their place
    b->setPaused(v, false);
    b->setGain(v, 0);
    mix(*b, 10);  // the gain ramps down within one block
    EXPECT_NEAR(mix(*b, 10)[4], 0.0f, 1e-6f);
    b->stop(v);
    EXPECT_FALSE(b->isPlaying(v));
    // Unknown voices and empty clips are harmless.
    EXPECT_FALSE(b->isPlaying(12345));
    EXPECT_EQ(b->start(constant(0, 0), {}), 0);
}

TEST(AudioMix, ResamplesToTheDeviceRate) {
    auto b = SdlAudioBackend::detached(2000);
    int v = b->start(ramp(100, 1000), {1, 1, false, false});
    auto out = mix(*b, 100);  // 100 device frames are 50 clip frames
    EXPECT_NEAR(b->position(v), 0.05f, 1e-3f);
    // Between two clip samples the mix interpolates.
    EXPECT_NEAR(out[2 * 1], (0.0f + 0.005f) / 2, 1e-4f);
}

TEST(AudioMix, LoudMixesAreLimited) {
    auto b = SdlAudioBackend::detached(1000);
    // Unlimited, the eight voices would sum to 7.2.
    for (int i = 0; i < 8; ++i) b->start(constant(0.9f, 100), {1, 1, false, false});
    for (float s : mix(*b, 50)) EXPECT_LE(std::fabs(s), 1.0f);
}

}  // namespace
