#include "engine/Engine.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& r) { (void)r; }
void installPhysics(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
