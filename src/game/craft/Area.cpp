#include "engine/core/World.h"
#include "game/Game.h"
#include "game/craft/CameraManager.h"
#include "game/craft/CapsuleManController.h"
#include "game/craft/DiveOffBoat.h"
#include "game/craft/followcar.h"
#include "game/craft/watersurfer.h"

namespace game {

void registerCraftTypes(engine::TypeRegistry& r) {
    r.addEnum<CameraInputType>({"FirstPersonCamera", "ThirdPersonCamera"});
    r.add<watersurfer>();
    r.add<DiveOffBoat>();
    r.add<CapsuleManController>();
    r.add<CameraManager>();
    r.add<followcar>();
}

}  // namespace game
