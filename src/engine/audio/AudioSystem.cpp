/*
 * Connects sources to one backend and drives both each frame: beginFrame advances the backend,
 * then endFrame passes on listener and mixer changes and refreshes every live source. Clips are
 * cached by name, failures included, so a name is tried on disk once. startVoice seeds the
 * source's sent_ record and logs the start in played_, while the last* members hold what the
 * backend was last told.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"

namespace engine {

// A null backend becomes a NullAudioBackend, which is why backend() can dereference without a
// check.
AudioSystem::AudioSystem(std::filesystem::path audioDir, std::unique_ptr<AudioBackend> backend)
    : dir_(std::move(audioDir)), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() {
    World* w = World::currentPtr();
    return w ? w->get<AudioSystem>() : nullptr;
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> b) {
    backend_ = b ? std::move(b) : std::make_unique<NullAudioBackend>();
    // Voice ids mean something only to the backend that issued them, so they are forgotten rather
    // than stopped or restarted.
    for (auto& r : sources_)
        if (AudioSource* s = r.get()) {
            s->voice_ = 0;
            s->oneShots_.clear();
            s->oneShotScale_.clear();
            s->sent_.clear();
        }
    // -1 matches no real volume or pause value, so the next endFrame sends the full listener state
    // to the new backend.
    lastVolume_ = -1;
    lastPause_ = -1;
    lastMixer_.clear();
}

NullAudioBackend* AudioSystem::nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

AudioClipPtr AudioSystem::clip(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (missing_.count(name)) return nullptr;
    std::string error;
    auto c = dir_.empty() ? nullptr : AudioClip::load(dir_, name, error);
    if (!c) {
        // Remembering the failure avoids a disk lookup and a warning on every play; addClip lifts
        // it for that name.
        missing_.insert(name);
        Log::warning("Audio", dir_.empty() ? "no audio folder for clip \"" + name + "\"" : error);
        return nullptr;
    }
    c->name = name;
    clips_[name] = c;
    return c;
}

void AudioSystem::addClip(std::shared_ptr<AudioClip> c) {
    if (!c) return;
    missing_.erase(c->name);
    clips_[c->name] = std::move(c);
}

void AudioSystem::registerSource(AudioSource* s) {
    // Called on enable and again for each voice started, so duplicates must be filtered. A source
    // can play from awake(), before onEnable has registered it.
    for (auto& r : sources_)
        if (r.get() == s) return;
    sources_.emplace_back(s);
}

void AudioSystem::unregisterSource(AudioSource* s) {
    std::erase_if(sources_, [s](const Ref<AudioSource>& r) { return !r.get() || r.get() == s; });
}

int AudioSystem::startVoice(AudioSource& src, AudioClipPtr c, float scale, bool oneShot) {
    registerSource(&src);
    VoiceParams p;
    p.gain = src.effectiveGain(scale);
    p.pitch = src.pitch;
    p.loop = oneShot ? false : src.loop;
    p.paused = src.effectivePaused();
    int id = backend_->start(c, p);
    if (!id) return 0;
    // Seeding with the starting values keeps the next refresh from sending them all again.
    src.sent_[id] = AudioSource::Sent{p.gain, p.pitch, p.loop ? 1 : 0, p.paused ? 1 : 0};
    World* w = src.gameObjectPtr() ? &src.world() : World::currentPtr();
    played_.push({c->name, src.name(), w ? w->time().frameCount : 0, p.gain, oneShot, p.paused});
    return id;
}

// Unscaled time keeps audio moving at normal speed when game time is slowed or stopped.
void AudioSystem::beginFrame(World& w) { backend_->update(w.time().unscaledDeltaTime); }

void AudioSystem::endFrame(World&) {
    // Listener and mixer changes made this frame reach every playing voice.
    float vol = AudioListener::volume();
    int pause = AudioListener::pause() ? 1 : 0;
    if (vol != lastVolume_ || pause != lastPause_) {
        lastVolume_ = vol;
        lastPause_ = pause;
        backend_->listenerChanged(vol, pause != 0);
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r.get(); });
    // By index, not over a copy: a refresh may register a source (it joins next frame).
    for (std::size_t i = 0, n = sources_.size(); i < n && i < sources_.size(); ++i) {
        AudioSource* s = sources_[i].get();
        if (!s) continue;
        if (AudioMixer* m = s->mixer.get()) {
            for (auto& [name, value] : m->values()) {
                auto it = lastMixer_.find(name);
                if (it == lastMixer_.end() || it->second != value) {
                    lastMixer_[name] = value;
                    backend_->mixerParameterChanged(name, value);
                }
            }
        }
        s->refresh();
    }
}

}  // namespace engine
