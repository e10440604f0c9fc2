#pragma once
// Audio sources, the global listener and the mixer.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class AudioMixer;

// Global listener state. Pausing the listener pauses every source except those that ignore the
// listener pause; sources started while it is paused start paused. The volume scales every
// source except those that ignore the listener volume. The component marks the hearing object
// in a scene (position only).
class AudioListener : public Behaviour {
public:
    ENGINE_TYPE(AudioListener, Behaviour, "AudioListener", "where sounds are heard from; the listener volume and pause")
    static void bind(TypeBuilder<AudioListener>& t);

    static float volume();
    static void setVolume(float v);  // clamped to 0..1
    static bool pause();
    static void setPause(bool p);
    static void reset();  // volume 1, not paused (a fresh game)
};

// Exposed float parameters by name. Parameters named by a source's `mixerParameter` are volumes
// in decibels (0 = full, -80 = silent).
class AudioMixer : public Component {
public:
    ENGINE_TYPE(AudioMixer, Component, "AudioMixer", "named mixer parameters, the volumes of sound groups in decibels")
    static void bind(TypeBuilder<AudioMixer>& t);

    std::vector<std::string> exposedParameters;

    // False (and nothing changes) for a name that is not exposed (an empty list exposes all).
    bool setFloat(const std::string& name, float value);
    bool getFloat(const std::string& name, float& value) const;
    bool clearFloat(const std::string& name);
    // Linear gain of a volume parameter (1 when unset or unknown).
    float gain(const std::string& name) const;
    const std::map<std::string, float>& values() const { return values_; }

private:
    std::map<std::string, float> values_;
};

class AudioSource : public Behaviour {
public:
    ENGINE_TYPE(AudioSource, Behaviour, "AudioSource", "plays a sound clip or cue: volume, pitch, loop, play on awake")
    static void bind(TypeBuilder<AudioSource>& t);
    ~AudioSource() override;

    std::string clip;  // clip name (assets/audio/<clip>.wav or .json)
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    Ref<AudioMixer> mixer;       // optional output mixer
    std::string mixerParameter;  // its volume parameter for this source ("Music")

    // Starts the clip from its beginning (restarting it when playing). Needs an active, enabled
    // source and a clip that loads.
    void play();
    void stop();
    // Pauses the clip where it is; unPause (or play) carries on / restarts.
    void pause();
    void unPause();
    // Playing and not paused by pause(); a listener pause does not change it.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // A fire-and-forget voice on this source (its own volume scale); a stop() ends it too.
    void playOneShot(const std::string& clipName, float volumeScale = 1);
    float time() const;  // seconds into the main clip

    // The main voice id in the backend (0 when none), for tests and the platform.
    int voice() const { return voice_; }
    const std::vector<int>& oneShotVoices() const { return oneShots_; }
    // Applies volume, mute, pitch, loop and pause changes to the playing voices (the audio
    // system does it every frame; code may call it after a change to apply it at once).
    void refresh();
    float effectiveGain(float scale = 1) const;
    bool effectivePaused() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    int voice_ = 0;
    bool paused_ = false;
    std::vector<int> oneShots_;
    std::map<int, float> oneShotScale_;
    // Last values sent to the backend, so refresh() only sends changes.
    struct Sent {
        float gain = -1, pitch = -1;
        int loop = -1, paused = -1;
    };
    std::map<int, Sent> sent_;
};

}  // namespace engine
