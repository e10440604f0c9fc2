#include "engine/Engine.h"

namespace engine {

void registerInputTypes(TypeRegistry& r) { (void)r; }
void installInput(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
