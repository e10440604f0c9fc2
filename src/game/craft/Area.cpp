#include "game/Game.h"

namespace game {

void registerCraftTypes(engine::TypeRegistry& r) { (void)r; }

}  // namespace game
