/*
 * Passes one shared type registry through the eight areas, and resets the two areas listed in
 * resetGameState, state before menus.
 */
#include "game/Game.h"

namespace game {

void registerGameTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    registerStateTypes(r);
    registerServicesTypes(r);
    registerLevelTypes(r);
    registerMissionsTypes(r);
    registerCraftTypes(r);
    registerHazardsTypes(r);
    registerMenusTypes(r);
    registerWorldTypes(r);
}

void resetGameState() {
    resetStateArea();
    resetMenusArea();
}

}  // namespace game
