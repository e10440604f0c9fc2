#include "game/Game.h"
#include "game/world/BarOverTarget.h"

namespace game {

void registerWorldTypes(engine::TypeRegistry& r) {
    r.add<BarOverTarget>();
}

}  // namespace game
