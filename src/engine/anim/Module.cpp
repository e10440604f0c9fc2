#include "engine/Engine.h"

namespace engine {

void registerAnimTypes(TypeRegistry& r) { (void)r; }
void installAnim(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
