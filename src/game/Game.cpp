/*
 * Registers each area's types in the shared registry and resets process-wide state; both paths end
 * in registerControls(), which clears and rebuilds the action table.
 */
#include "game/Game.h"

#include "game/Controls.h"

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
    registerControls();
}

void resetGameState() {
    resetStateArea();
    resetMenusArea();
    registerControls();
}

}  // namespace game
