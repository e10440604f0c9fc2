#include "game/Game.h"
#include "game/world/Movers.h"
#include "game/world/boas.h"
#include "game/world/liftercontroller.h"
#include "game/world/moveup.h"

namespace game {

void registerWorldTypes(engine::TypeRegistry& r) {
    r.add<moveup>();
    // scripted movers
    r.add<barelMov>();
    r.add<barelMov1>();
    r.add<barelMov2>();
    r.add<barelMov3>();
    r.add<barelMov4>();
    r.add<barelMov5>();
    r.add<bottlerotator>();
    r.add<jack>();
    r.add<jack1>();
    r.add<loopro>();
    r.add<looproat>();
    r.add<looproat1>();
    r.add<cartrye>();
    r.add<MOVETRYE>();
    r.add<container>();
    r.add<dogmove>();
    r.add<dogdown>();
    r.add<walk>();
    r.add<updown>();
    r.add<carsmove1>();
    r.add<carmove2>();
    r.add<CYCLEMOVE>();
    r.add<move>();
    r.add<moveTOO>();
    r.add<FinishMove>();
    r.add<animation_drop_garbage>();
    r.add<liftercontroller>();
    r.add<boas>();
}

}  // namespace game
