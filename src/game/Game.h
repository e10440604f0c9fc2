#pragma once
// The game's entry points for the programs: register every component type of the game, and
// put the process-wide game state back to its first-run values (a fresh game, for scenarios).
#include "engine/core/Reflection.h"

namespace game {

void registerGameTypes();
void resetGameState();

// Each area's part (defined in the area's Area.cpp).
void registerStateTypes(engine::TypeRegistry& r);
void registerLevelTypes(engine::TypeRegistry& r);
void registerMissionsTypes(engine::TypeRegistry& r);
void registerCraftTypes(engine::TypeRegistry& r);
void registerHazardsTypes(engine::TypeRegistry& r);
void registerMenusTypes(engine::TypeRegistry& r);
void registerServicesTypes(engine::TypeRegistry& r);
void registerWorldTypes(engine::TypeRegistry& r);
void resetStateArea();
void resetMenusArea();

}  // namespace game
