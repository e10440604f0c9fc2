#include "game/Game.h"
#include "game/hazards/Endings.h"
#include "game/hazards/Enemy.h"
#include "game/hazards/damager.h"
#include "game/hazards/enemyhealth.h"
#include "game/hazards/gameover.h"
#include "game/hazards/LevelComplete.h"
#include "game/hazards/shiphealth.h"

namespace game {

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
    r.add<LevelComplete>();
    r.add<shiphealth>();
}

}  // namespace game
