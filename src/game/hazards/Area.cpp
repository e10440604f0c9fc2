#include "game/Game.h"
#include "game/hazards/LevelComplete.h"
#include "game/hazards/shiphealth.h"

namespace game {

void registerHazardsTypes(engine::TypeRegistry& r) {
    r.add<LevelComplete>();
    r.add<shiphealth>();
}

}  // namespace game
