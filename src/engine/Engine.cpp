#include "engine/Engine.h"

#include "engine/core/Random.h"

namespace engine {

void registerEngineTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    registerCoreTypes(r);
    registerServicesTypes(r);
    registerInputTypes(r);
    registerRenderTypes(r);
    registerAudioTypes(r);
    registerTweenTypes(r);
    registerAnimTypes(r);
    registerUiTypes(r);
    registerPhysicsTypes(r);
    registerKitsTypes(r);
}

void installEngine(World& w, const EngineConfig& c) {
    Random::seed(c.seed);
    // Order matters for beginFrame/endFrame: services (prefs, settings) first, input before
    // anything reads it, physics before the kits that drive bodies.
    installCore(w, c);
    installServices(w, c);
    installInput(w, c);
    installRender(w, c);
    installAudio(w, c);
    installTween(w, c);
    installAnim(w, c);
    installUi(w, c);
    installPhysics(w, c);
    installKits(w, c);
}

}  // namespace engine
