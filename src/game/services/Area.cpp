#include "game/Game.h"

namespace game {

void registerServicesTypes(engine::TypeRegistry& r) { (void)r; }

}  // namespace game
