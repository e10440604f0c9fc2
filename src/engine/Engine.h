#pragma once
// The engine's entry points: one call registers every engine component type, one installs
// every subsystem and service into a world.
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/World.h"

namespace engine {

struct EngineConfig {
    std::filesystem::path assetsDir;  // scenes, prefabs, settings, sounds
    std::filesystem::path dataDir;    // prefs.json, analytics.jsonl, screenshots/
    bool headless = true;             // no window: null audio, simulated services only
    bool persistent = true;           // false: the preference store stays in memory
    std::map<std::string, std::string> settings;  // --set name=value overrides
    unsigned seed = 12345;
};

void registerEngineTypes();
void installEngine(World& world, const EngineConfig& config);

// Each module's part of the two calls above (defined in the module's Module.cpp).
void registerCoreTypes(TypeRegistry& r);
void registerTweenTypes(TypeRegistry& r);
void registerUiTypes(TypeRegistry& r);
void registerAnimTypes(TypeRegistry& r);
void registerAudioTypes(TypeRegistry& r);
void registerInputTypes(TypeRegistry& r);
void registerRenderTypes(TypeRegistry& r);
void registerPhysicsTypes(TypeRegistry& r);
void registerKitsTypes(TypeRegistry& r);
void registerServicesTypes(TypeRegistry& r);

void installCore(World& w, const EngineConfig& c);
void installTween(World& w, const EngineConfig& c);
void installUi(World& w, const EngineConfig& c);
void installAnim(World& w, const EngineConfig& c);
void installAudio(World& w, const EngineConfig& c);
void installInput(World& w, const EngineConfig& c);
void installRender(World& w, const EngineConfig& c);
void installPhysics(World& w, const EngineConfig& c);
void installKits(World& w, const EngineConfig& c);
void installServices(World& w, const EngineConfig& c);

}  // namespace engine
