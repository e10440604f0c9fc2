#include "engine/Engine.h"

namespace engine {

void registerKitsTypes(TypeRegistry& r) { (void)r; }
void installKits(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
