/*
 * Hands the craft area's types to the registry it is given, one explicit call each: first an enum
 * with its two value names, then the components. registerGameTypes() calls it along with the other
 * areas' functions.
 */
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/craft/BikeControls.h"
#include "game/craft/CameraManager.h"
#include "game/craft/CompanionFollower.h"
#include "game/craft/ControlsHider.h"
#include "game/craft/DiveOffBoat.h"
#include "game/craft/JetSkiRideAnimation.h"
#include "game/craft/LevelCraftSetup.h"
#include "game/craft/PointerAimedGun.h"
#include "game/craft/ShipThrottleLever.h"
#include "game/craft/ShotsLeftCounter.h"
#include "game/craft/TurretControl.h"
#include "game/craft/TurretGun.h"
#include "game/craft/TurretModeSwitch.h"
#include "game/craft/TurretShellTracer.h"
#include "game/craft/TwinStickSwimmer.h"

namespace game {

// Nothing is picked up by itself here: a component added to this area needs its own add line, and
// its header included above, before this function registers it.
void registerCraftTypes(engine::TypeRegistry& r) {
    r.addEnum<CameraInputType>({"FirstPersonCamera", "ThirdPersonCamera"});
    r.add<JetSkiRideAnimation>();
    r.add<DiveOffBoat>();
    r.add<TwinStickSwimmer>();
    r.add<CameraManager>();
    r.add<CompanionFollower>();
    r.add<ShipThrottleLever>();
    r.add<TurretControl>();
    r.add<TurretModeSwitch>();
    r.add<ControlsHider>();
    r.add<TurretGun>();
    r.add<TurretShellTracer>();
    r.add<PointerAimedGun>();
    r.add<ShotsLeftCounter>();
    r.add<LevelCraftSetup>();
    // bike, bicycle and walker
    r.add<BikeControlButton>();
    r.add<BicyclePedals>();
    r.add<KeyboardWalker>();
    r.add<FrameCounter>();
    r.add<RiderFall>();
}

}  // namespace game
