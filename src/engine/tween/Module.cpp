#include "engine/Engine.h"

namespace engine {

void registerTweenTypes(TypeRegistry& r) { (void)r; }
void installTween(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
