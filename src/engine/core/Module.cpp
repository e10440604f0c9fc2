/*
 * Registers the core types, skipping those already present; installCore has nothing to set up.
 */
#include "engine/Engine.h"

namespace engine {

void registerCoreTypes(TypeRegistry& r) {
    r.add<Component>();
    r.add<Behaviour>();
    r.add<Transform>();
    r.add<GameObject>();
}
void installCore(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
