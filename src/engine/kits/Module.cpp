/*
 * Registers the kits' component types and the vehicle mode enum with the type registry; a
 * component added to the kits needs its own line in the list to be registered here.
 */
#include "engine/Engine.h"
#include "engine/kits/CarKit.h"
#include "engine/kits/Follow.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/Minimap.h"
#include "engine/kits/Motorbike.h"
#include "engine/kits/NavAgent.h"
#include "engine/kits/Shooting.h"
#include "engine/kits/Swimmer.h"
#include "engine/kits/VehicleController.h"

namespace engine {

void registerKitsTypes(TypeRegistry& r) {
    r.addEnum<VehicleController::Mode>({"Boat", "Car"});
    r.add<HoldButton>();
    r.add<VehicleController>();
    r.add<FollowCamera>();
    r.add<CarController>();
    r.add<CarAIDriver>();
    r.add<MotorbikeController>();
    r.add<RiderAnimation>();
    r.add<Joystick>();
    r.add<SwimmerController>();
    r.add<UnderwaterEffect>();
    r.add<MapSystem>();
    r.add<MapIcon>();
    r.add<Gun>();
    r.add<ShootTarget>();
    r.add<NavAgent>();
    r.add<FollowPosition>();
}

// The kits need no set-up in the world beyond their registered types, so both arguments go unused.
void installKits(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
