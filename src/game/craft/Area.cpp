/*
 * Registers the craft area's enum and component types when registerGameTypes calls it. The
 * registry is what lets a type be found by name, as destroyComponents does, so a new component of
 * this area needs its own line here.
 */
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/craft/BikeControls.h"
#include "game/craft/CameraManager.h"
#include "game/craft/CapsuleManController.h"
#include "game/craft/DiveOffBoat.h"
#include "game/craft/followcar.h"
#include "game/craft/watersurfer.h"
#include "game/craft/ShootFromMouse.h"
#include "game/craft/ShootFromMouse1.h"
#include "game/craft/controlshide.h"
#include "game/craft/controlshift.h"
#include "game/craft/levelcraft.h"
#include "game/craft/remainshoot.h"
#include "game/craft/shipconrols.h"
#include "game/craft/toopcontrol.h"

namespace game {

void registerCraftTypes(engine::TypeRegistry& r) {
    // The names stand in the order of the enumerators' values, 0 and then 1; keep the two lists in
    // step when CameraInputType changes.
    r.addEnum<CameraInputType>({"FirstPersonCamera", "ThirdPersonCamera"});
    r.add<watersurfer>();
    r.add<DiveOffBoat>();
    r.add<CapsuleManController>();
    r.add<CameraManager>();
    r.add<followcar>();
    r.add<shipconrols>();
    r.add<toopcontrol>();
    r.add<controlshift>();
    r.add<controlshide>();
    r.add<ShootFromMouse>();
    r.add<ShootFromMouse1>();
    r.add<remainshoot>();
    r.add<levelcraft>();
    // bike, bicycle and walker
    r.add<Controller_bike_jub>();
    r.add<bicycle_p_control>();
    r.add<charactercontroller>();
    r.add<pedal_straight>();
    r.add<riderfall>();
}

}  // namespace game
