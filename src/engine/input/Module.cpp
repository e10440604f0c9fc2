/*
 * Gives a world its Input subsystem; no input types are registered.
 */
#include "engine/Engine.h"
#include "engine/input/Input.h"

namespace engine {

void registerInputTypes(TypeRegistry& r) { (void)r; }

void installInput(World& w, const EngineConfig& c) {
    (void)c;
    w.add<Input>();
}

}  // namespace engine
