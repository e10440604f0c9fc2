#include "game/Game.h"
#include "game/world/moveup.h"

namespace game {

void registerWorldTypes(engine::TypeRegistry& r) { r.add<moveup>(); }

}  // namespace game
