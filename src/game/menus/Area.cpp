#include "game/Game.h"

namespace game {

void registerMenusTypes(engine::TypeRegistry& r) { (void)r; }

}  // namespace game
