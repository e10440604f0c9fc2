#pragma once
// What the audio system asks of a sound device. The system works out every voice's final gain
// (source volume, mute, listener volume, mixer parameter) and pause state (own pause, listener
// pause) itself, so a backend only mixes voices.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/History.h"

namespace engine {

struct VoiceParams {
    float gain = 1;   // linear, final
    float pitch = 1;  // playback rate
    bool loop = false;
    bool paused = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice at the clip's beginning; returns its id (> 0), or 0 when it cannot play.
    virtual int start(AudioClipPtr clip, const VoiceParams& p) = 0;
    virtual void stop(int voice) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    virtual void setGain(int voice, float gain) = 0;
    virtual void setPitch(int voice, float pitch) = 0;
    virtual void setLoop(int voice, bool loop) = 0;
    // False once the voice was stopped or a non-looping voice reached its end.
    virtual bool isPlaying(int voice) const = 0;
    // Seconds into the clip.
    virtual float position(int voice) const = 0;
    // Called once a frame with the real frame time (a device mixing on its own may ignore it).
    virtual void update(float dt) {}
    // Informational: the listener's state and mixer parameters (already folded into the gains).
    virtual void listenerChanged(float volume, bool paused) {}
    virtual void mixerParameterChanged(const std::string& name, float value) {}
};

// Plays nothing and records every call; voices advance with update(dt) so they end on time.
class NullAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;  // "start", "stop", "pause", "resume", "gain", "pitch", "loop", "listener", "mixer"
        int voice = 0;
        std::string clip;
        float value = 0;
    };
    struct Voice {
        AudioClipPtr clip;
        VoiceParams params;
        float position = 0;
        bool playing = true;
    };

    int start(AudioClipPtr clip, const VoiceParams& p) override;
    void stop(int voice) override;
    void setPaused(int voice, bool paused) override;
    void setGain(int voice, float gain) override;
    void setPitch(int voice, float pitch) override;
    void setLoop(int voice, bool loop) override;
    bool isPlaying(int voice) const override;
    float position(int voice) const override;
    void update(float dt) override;
    void listenerChanged(float volume, bool paused) override;
    void mixerParameterChanged(const std::string& name, float value) override;

    // The newest calls (a bounded history, numbered from the first call).
    const History<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    const Voice* voice(int id) const;
    const std::map<int, Voice>& voices() const { return voices_; }
    // Past this many voices, finished ones are dropped at the next start.
    static constexpr std::size_t kKeptVoices = 256;

private:
    History<Call> calls_;
    std::map<int, Voice> voices_;
    int next_ = 0;
};

}  // namespace engine
