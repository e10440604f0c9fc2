#include "game/Game.h"

namespace game {

void registerStateTypes(engine::TypeRegistry& r) { (void)r; }

void resetStateArea() {}
}  // namespace game
