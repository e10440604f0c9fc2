#include "engine/core/World.h"
#include "game/Game.h"
#include "game/missions/GameWin.h"

namespace game {

void registerMissionsTypes(engine::TypeRegistry& r) { r.add<GameWin>(); }

}  // namespace game
