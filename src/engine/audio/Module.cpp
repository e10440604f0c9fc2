#include "engine/Engine.h"

namespace engine {

void registerAudioTypes(TypeRegistry& r) { (void)r; }
void installAudio(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
