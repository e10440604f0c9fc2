#include "game/Game.h"

namespace game {

void registerWorldTypes(engine::TypeRegistry& r) { (void)r; }

}  // namespace game
