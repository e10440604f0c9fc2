#pragma once
// The sound device: mixes the playing voices' PCM in SDL's audio callback, resampling each clip
// to the device rate times its pitch.
#include <map>
#include <memory>
#include <mutex>

#include "engine/audio/AudioBackend.h"

namespace platform {

class SdlAudioBackend : public engine::AudioBackend {
public:
    // Opens the default output device; nullptr when there is none (the caller keeps the null
    // backend).
    static std::unique_ptr<SdlAudioBackend> open(std::string& why);
    ~SdlAudioBackend() override;

    int start(engine::AudioClipPtr clip, const engine::VoiceParams& p) override;
    void stop(int voice) override;
    void setPaused(int voice, bool paused) override;
    void setGain(int voice, float gain) override;
    void setPitch(int voice, float pitch) override;
    void setLoop(int voice, bool loop) override;
    bool isPlaying(int voice) const override;
    float position(int voice) const override;

    int sampleRate() const { return rate_; }
    // Mixes `frames` stereo frames into `out` (the device callback; public for tests).
    void mix(float* out, int frames);
    // A backend that is not attached to a device (tests drive mix() themselves).
    static std::unique_ptr<SdlAudioBackend> detached(int sampleRate);

private:
    SdlAudioBackend() = default;
    struct Voice {
        engine::AudioClipPtr clip;
        engine::VoiceParams params;
        double pos = 0;  // in clip frames
        bool playing = true;
        float gainNow = -1;  // ramps towards params.gain to avoid clicks
    };
    static void callback(void* self, unsigned char* stream, int len);
    unsigned device_ = 0;
    int rate_ = 48000;
    mutable std::mutex mutex_;
    std::map<int, Voice> voices_;
    int next_ = 0;
};

}  // namespace platform
