#include "game/Game.h"

namespace game {

void registerLevelTypes(engine::TypeRegistry& r) { (void)r; }

}  // namespace game
