/*
 * Registers the audio types for reflection and gives a world its AudioSystem.
 */
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void registerAudioTypes(TypeRegistry& r) {
    r.add<AudioListener>();
    r.add<AudioMixer>();
    r.add<AudioSource>();
}

void installAudio(World& w, const EngineConfig& c) {
    AudioListener::reset();  // a fresh game hears everything
    // Without this check an empty assets path would become "audio" relative to the working
    // directory.
    w.add<AudioSystem>(c.assetsDir.empty() ? std::filesystem::path{} : c.assetsDir / "audio");
}

}  // namespace engine
