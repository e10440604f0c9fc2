#include "game/Game.h"

namespace game {

void registerHazardsTypes(engine::TypeRegistry& r) { (void)r; }

}  // namespace game
