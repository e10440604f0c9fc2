/*
 * Imitates a sound device without output: voices sit in a map by id, control calls are logged, and
 * update() alone moves positions and ends voices. Control calls on an unknown id are still logged
 * but change nothing, while queries on one give false, 0 or null. A voice that runs out keeps its
 * entry for a time, whereas stop() erases it at once.
 */
#include "engine/audio/AudioBackend.h"

#include <cmath>

namespace engine {

int NullAudioBackend::start(AudioClipPtr clip, const VoiceParams& p) {
    // Refused before an id is taken or a call logged. Ids start at 1, which leaves 0 free to mean
    // failure.
    if (!clip) return 0;
    int id = ++next_;
    // Finished voices stay readable for a while (tests look at where they ended), but a game
    // that plays sounds for hours must not keep every one.
    if (voices_.size() >= kKeptVoices) std::erase_if(voices_, [](const auto& v) { return !v.second.playing; });
    voices_[id] = Voice{clip, p, 0, true};
    calls_.push({"start", id, clip->name, p.gain});
    return id;
}

void NullAudioBackend::stop(int voice) {
    auto it = voices_.find(voice);
    // Logged before the erase, because the clip's name comes from the entry.
    calls_.push({"stop", voice, it != voices_.end() ? it->second.clip->name : "", 0});
    if (it != voices_.end()) voices_.erase(it);
}

void NullAudioBackend::setPaused(int voice, bool paused) {
    auto it = voices_.find(voice);
    calls_.push({paused ? "pause" : "resume", voice, it != voices_.end() ? it->second.clip->name : "", 0});
    if (it != voices_.end()) it->second.params.paused = paused;
}

void NullAudioBackend::setGain(int voice, float gain) {
    calls_.push({"gain", voice, "", gain});
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params.gain = gain;
}

void NullAudioBackend::setPitch(int voice, float pitch) {
    calls_.push({"pitch", voice, "", pitch});
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params.pitch = pitch;
}

void NullAudioBackend::setLoop(int voice, bool loop) {
    calls_.push({"loop", voice, "", loop ? 1.0f : 0.0f});
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params.loop = loop;
}

bool NullAudioBackend::isPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

float NullAudioBackend::position(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? it->second.position : 0;
}

void NullAudioBackend::update(float dt) {
    for (auto& [id, v] : voices_) {
        if (!v.playing || v.params.paused) continue;
        float len = v.clip->length();
        // A pitch of zero or less holds the position, so such a voice does not end by itself.
        v.position += dt * (v.params.pitch > 0 ? v.params.pitch : 0);
        if (v.position >= len) {
            // The remainder keeps the overshoot: 5.5 s into a 2 s loop becomes 1.5 s. A looping
            // clip of no length ends instead, as fmod by zero gives NaN.
            if (v.params.loop && len > 0)
                v.position = std::fmod(v.position, len);
            else {
                v.position = len;
                v.playing = false;
            }
        }
    }
}

void NullAudioBackend::listenerChanged(float volume, bool paused) {
    calls_.push({"listener", 0, paused ? "paused" : "", volume});
}

void NullAudioBackend::mixerParameterChanged(const std::string& name, float value) {
    calls_.push({"mixer", 0, name, value});
}

const NullAudioBackend::Voice* NullAudioBackend::voice(int id) const {
    auto it = voices_.find(id);
    return it != voices_.end() ? &it->second : nullptr;
}

}  // namespace engine
