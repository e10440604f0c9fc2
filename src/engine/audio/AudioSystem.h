#pragma once
// The audio system: owns the backend (the null one headless, the SDL one in a window), loads
// and caches clips by name, keeps sources' voices in step with their settings and the listener,
// and records every clip started.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/History.h"
#include "engine/core/World.h"

namespace engine {

struct PlayedSound {
    std::string clip;
    std::string object;
    long frame = 0;
    float gain = 1;  // final gain at the start (0 when muted)
    bool oneShot = false;
    bool paused = false;  // started under a listener pause
};

class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(std::filesystem::path audioDir = {}, std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    static AudioSystem* current();

    AudioBackend& backend() { return *backend_; }
    // Replaces the backend (the window installs the device's). Playing voices are dropped.
    void setBackend(std::unique_ptr<AudioBackend> b);
    // The null backend when that is what runs, else nullptr.
    NullAudioBackend* nullBackend();

    // A clip by name, loaded once (nullptr, logged once, when it cannot be found or read).
    AudioClipPtr clip(const std::string& name);
    // Adds a clip made in code (tests, generated sounds).
    void addClip(std::shared_ptr<AudioClip> c);
    const std::filesystem::path& audioDir() const { return dir_; }

    // The newest clips started (a bounded history: sequence numbers keep counting).
    const History<PlayedSound>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }

    // --- used by AudioSource ---
    int startVoice(AudioSource& src, AudioClipPtr clip, float scale, bool oneShot);
    void registerSource(AudioSource* s);
    void unregisterSource(AudioSource* s);

    void beginFrame(World& w) override;
    void endFrame(World& w) override;

private:
    std::filesystem::path dir_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, AudioClipPtr> clips_;
    std::set<std::string> missing_;
    History<PlayedSound> played_;
    std::vector<Ref<AudioSource>> sources_;
    float lastVolume_ = -1;
    int lastPause_ = -1;
    std::map<std::string, float> lastMixer_;
};

}  // namespace engine
