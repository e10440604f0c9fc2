/*
 * Enters the hazard, pickup, zone and ending behaviours in the engine's type registry in one call,
 * so the caller needs none of their headers.
 */
#include "game/Game.h"
#include "game/hazards/Endings.h"
#include "game/hazards/Enemy.h"
#include "game/hazards/Pickups.h"
#include "game/hazards/Zones.h"
#include "game/hazards/damager.h"
#include "game/hazards/enemyhealth.h"
#include "game/hazards/gameover.h"
#include "game/hazards/LevelComplete.h"
#include "game/hazards/shiphealth.h"

namespace game {

// The template needs the full class, so a new behaviour takes both an include above and a line
// here. No name is passed: the registry has just the type itself to go by.
void registerHazardsTypes(engine::TypeRegistry& r) {
    r.add<gameover>();
    r.add<gameoverTrigger>();
    r.add<terrainGameOver>();
    r.add<damager>();
    r.add<fires>();
    r.add<accdient>();
    r.add<attack>();
    r.add<PlayerHealth>();
    r.add<enemyhealth>();
    r.add<Enemy>();
    r.add<MineBomb>();
    r.add<rings_collect>();
    r.add<timerincrease>();
    r.add<bottel>();
    r.add<bottelGun>();
    r.add<bottelTarget>();
    r.add<collider_to_create_finish_line>();
    r.add<moneybox>();
    r.add<active>();
    r.add<slow_motion>();
    r.add<jet_ski_stunt_1>();
    r.add<force>();
    r.add<freez>();
    r.add<jointed>();
    r.add<load>();
    r.add<particelsfalse>();
    r.add<chaup>();
    r.add<newhadel>();
    r.add<collisionmove>();
    r.add<Bridg>();
    r.add<LevelComplete>();
    r.add<shiphealth>();
}

}  // namespace game
