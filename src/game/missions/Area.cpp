/*
 * Adds the mission components, from GameWin through the arrow types to the chasers, to the type
 * registry it is given; a new mission component needs its own add line and its header included
 * here.
 */
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/missions/ArrowHandler.h"
#include "game/missions/Chasers.h"
#include "game/missions/GameWin.h"
#include "game/missions/Pointers.h"
#include "game/missions/characterCollider.h"
#include "game/missions/checkDistance.h"
#include "game/missions/echeckingdistanc.h"

namespace game {

void registerMissionsTypes(engine::TypeRegistry& r) {
    r.add<GameWin>();
    r.add<checkDistance>();
    r.add<echeckingdistanc>();
    r.add<ArrowHandler>();
    r.add<arrrows>();
    r.add<ArrowLookAt>();
    r.add<arrowmove>();
    r.add<tagScrript>();
    r.add<characterCollider>();
    r.add<destinagtion>();
    r.add<finding>();
    r.add<levelhadler>();
}

}  // namespace game
