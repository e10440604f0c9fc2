#include "engine/Engine.h"

namespace engine {

void registerUiTypes(TypeRegistry& r) { (void)r; }
void installUi(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
