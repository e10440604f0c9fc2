#pragma once
// A world with every engine service installed and the game's types registered, the way a scene
// gets them, on an in-memory preference store and a fresh game state.
#include <cstdlib>

#include "engine/Engine.h"
#include "game/Game.h"

inline void setUpGameWorld(engine::World& world) {
    engine::registerEngineTypes();
    game::registerGameTypes();
    game::resetGameState();
    world.makeCurrent();
    engine::EngineConfig cfg;
    const char* assets = std::getenv("TIDEWATER_ASSETS");
    cfg.assetsDir = assets ? assets : TIDEWATER_SOURCE_DIR "/assets";
    cfg.persistent = false;
    engine::installEngine(world, cfg);
}
