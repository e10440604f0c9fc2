#include "game/Game.h"

namespace game {

void registerMissionsTypes(engine::TypeRegistry& r) { (void)r; }

}  // namespace game
