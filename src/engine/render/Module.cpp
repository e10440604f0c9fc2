#include "engine/Engine.h"

namespace engine {

void registerRenderTypes(TypeRegistry& r) { (void)r; }
void installRender(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
