/*
 * Turns a source's settings into commands for backend voices: one main voice plus a list of
 * one-shots. play and playOneShot fetch a clip from the world's AudioSystem and hand it to
 * startVoice, which records the starting values in sent_; refresh later compares current gain,
 * pitch, loop and pause with that record and sends only the differences. Gain combines the source,
 * the process-wide listener and an optional mixer parameter. Registration, by onEnable or
 * startVoice, brings a source into the system's per-frame refresh.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Listener state belongs to the process, not to a component or world, so it carries over between
// worlds until reset() runs.
float gListenerVolume = 1;
bool gListenerPause = false;

// A component without an owner cannot call world(), which dereferences the owner, so it falls back
// to the current world. The result is null without a world or an audio system, and callers must
// check it.
AudioSystem* systemOf(const Component& c) {
    World* w = c.gameObjectPtr() ? &c.world() : World::currentPtr();
    return w ? w->get<AudioSystem>() : nullptr;
}
}  // namespace

// --- listener -------------------------------------------------------------------------------

void AudioListener::bind(TypeBuilder<AudioListener>& t) {
    // The process-wide listener state, readable (and writable) from scenes and scenario files.
    t.property<bool>(
        "pause", [](const AudioListener&) { return AudioListener::pause(); },
        [](AudioListener&, const bool& p) { AudioListener::setPause(p); });
    t.property<float>(
        "volume", [](const AudioListener&) { return AudioListener::volume(); },
        [](AudioListener&, const float& v) { AudioListener::setVolume(v); });
}
float AudioListener::volume() { return gListenerVolume; }
// NaN is mapped to 0 first, since it compares false with both bounds and clamp would let it
// through into every gain.
void AudioListener::setVolume(float v) { gListenerVolume = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f); }
bool AudioListener::pause() { return gListenerPause; }
void AudioListener::setPause(bool p) { gListenerPause = p; }
void AudioListener::reset() {
    gListenerVolume = 1;
    gListenerPause = false;
}

// --- mixer ----------------------------------------------------------------------------------

void AudioMixer::bind(TypeBuilder<AudioMixer>& t) {
    t.field("exposedParameters", &AudioMixer::exposedParameters);
    t.method("ClearFloat", std::function<void(AudioMixer&, const MethodArg&)>([](AudioMixer& m, const MethodArg& a) {
                 m.clearFloat(TypeBuilder<AudioMixer>::argAs<std::string>(a));
             }),
             "string");
}

bool AudioMixer::setFloat(const std::string& name, float value) {
    if (!exposedParameters.empty() &&
        std::find(exposedParameters.begin(), exposedParameters.end(), name) == exposedParameters.end())
        return false;
    values_[name] = value;
    return true;
}

// On false, `value` is left untouched. A stored value is returned without consulting the exposed
// list again.
bool AudioMixer::getFloat(const std::string& name, float& value) const {
    auto it = values_.find(name);
    if (it == values_.end()) {
        bool exposed = exposedParameters.empty() ||
                       std::find(exposedParameters.begin(), exposedParameters.end(), name) != exposedParameters.end();
        if (exposed) value = 0;  // an untouched volume reads as 0 dB
        return exposed;
    }
    value = it->second;
    return true;
}

bool AudioMixer::clearFloat(const std::string& name) { return values_.erase(name) > 0; }

float AudioMixer::gain(const std::string& name) const {
    auto it = values_.find(name);
    if (name.empty() || it == values_.end()) return 1;
    float db = it->second;
    if (std::isnan(db) || db <= -80) return 0;
    // Decibels to linear: -20 dB gives 0.1, 0 dB gives 1, and anything above 20 dB is capped at a
    // gain of 10. At -80 dB and below the early return gives true silence instead of 0.0001.
    return std::pow(10.0f, std::min(db, 20.0f) / 20.0f);
}

// --- source ---------------------------------------------------------------------------------

void AudioSource::bind(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
        .field("mixer", &AudioSource::mixer)
        .field("mixerParameter", &AudioSource::mixerParameter);
    t.method("Play", &AudioSource::play).method("Stop", &AudioSource::stop).method("Pause", &AudioSource::pause);
    t.method("UnPause", &AudioSource::unPause);
}

AudioSource::~AudioSource() = default;

// The factors multiply: volume 0.5, scale 1, listener 0.5 and a mixer at -20 dB (0.1) give 0.025.
// Only the source's own volume is clamped here; scale and mixer can push the result above 1.
float AudioSource::effectiveGain(float scale) const {
    if (mute) return 0;
    float g = std::clamp(volume, 0.0f, 1.0f) * scale;
    if (!ignoreListenerVolume) g *= AudioListener::volume();
    if (AudioMixer* m = mixer.get()) g *= m->gain(mixerParameter);
    // A negative scale ends up as 0, so gains never collide with the -1 that marks "nothing sent"
    // in Sent.
    return std::max(0.0f, g);
}

bool AudioSource::effectivePaused() const { return paused_ || (AudioListener::pause() && !ignoreListenerPause); }

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("Audio", "cannot play a disabled audio source on \"" + name() + "\"");
        return;
    }
    AudioSystem* sys = systemOf(*this);
    if (!sys) return;
    AudioClipPtr c = sys->clip(clip);
    if (!c) return;
    // Reached only once the new clip is in hand, so a clip that fails to load leaves the old voice
    // playing. One-shots keep running.
    if (voice_) {
        sys->backend().stop(voice_);
        sent_.erase(voice_);
        voice_ = 0;
    }
    // Must precede startVoice, which reads effectivePaused(); otherwise a source paused earlier
    // would restart silently paused.
    paused_ = false;
    voice_ = sys->startVoice(*this, c, 1, false);
}

void AudioSource::stop() {
    AudioSystem* sys = systemOf(*this);
    paused_ = false;
    if (!sys) {
        voice_ = 0;
        oneShots_.clear();
        return;
    }
    if (voice_) sys->backend().stop(voice_);
    for (int v : oneShots_) sys->backend().stop(v);
    voice_ = 0;
    oneShots_.clear();
    oneShotScale_.clear();
    sent_.clear();
}

void AudioSource::pause() {
    paused_ = true;
    refresh();
}

void AudioSource::unPause() {
    paused_ = false;
    refresh();
}

bool AudioSource::isPlaying() const {
    // voice_ keeps its id after the clip runs out, so a nonzero id alone proves nothing and the
    // backend has the final word.
    if (!voice_ || paused_) return false;
    AudioSystem* sys = systemOf(*this);
    return sys && sys->backend().isPlaying(voice_);
}

float AudioSource::time() const {
    AudioSystem* sys = systemOf(*this);
    return sys && voice_ ? sys->backend().position(voice_) : 0;
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::warning("Audio", "cannot play a disabled audio source on \"" + name() + "\"");
        return;
    }
    AudioSystem* sys = systemOf(*this);
    if (!sys) return;
    AudioClipPtr c = sys->clip(clipName);
    if (!c) return;
    // paused_ is not cleared here, unlike in play(), so a one-shot on a paused source starts
    // paused and waits for unPause().
    int v = sys->startVoice(*this, c, volumeScale, true);
    if (v) {
        oneShots_.push_back(v);
        oneShotScale_[v] = volumeScale;
    }
}

void AudioSource::refresh() {
    AudioSystem* sys = systemOf(*this);
    if (!sys) return;
    AudioBackend& b = sys->backend();
    // Finished one-shots leave the list.
    std::erase_if(oneShots_, [&](int v) {
        if (b.isPlaying(v)) return false;
        // Both maps are keyed by voice id, so their entries leave with the voice.
        oneShotScale_.erase(v);
        sent_.erase(v);
        return true;
    });
    auto apply = [&](int v, float gain, bool loopOn) {
        Sent& s = sent_[v];
        bool p = effectivePaused();
        if (s.gain != gain) b.setGain(v, s.gain = gain);
        if (s.pitch != pitch) b.setPitch(v, s.pitch = pitch);
        if (s.loop != static_cast<int>(loopOn)) {
            s.loop = loopOn;
            b.setLoop(v, loopOn);
        }
        if (s.paused != static_cast<int>(p)) {
            s.paused = p;
            b.setPaused(v, p);
        }
    };
    if (voice_) apply(voice_, effectiveGain(), loop);
    for (int v : oneShots_) apply(v, effectiveGain(oneShotScale_[v]), false);
}

void AudioSource::onEnable() {
    if (AudioSystem* sys = systemOf(*this)) sys->registerSource(this);
    // Runs on every enable, not just the first: disabling stops the voices, and enabling again
    // starts the clip from its beginning.
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    stop();
    if (AudioSystem* sys = systemOf(*this)) sys->unregisterSource(this);
}

}  // namespace engine
