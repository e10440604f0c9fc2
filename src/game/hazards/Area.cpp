/*
 * Adds the hazard, pickup and zone component classes to the engine's type registry, all in one
 * function. It holds no state and no game logic.
 */
#include "game/Game.h"
#include "game/hazards/CrashDamage.h"
#include "game/hazards/Endings.h"
#include "game/hazards/Enemy.h"
#include "game/hazards/FerryHealth.h"
#include "game/hazards/Pickups.h"
#include "game/hazards/RammedEnemyHealth.h"
#include "game/hazards/ShellImpact.h"
#include "game/hazards/StuntHealth.h"
#include "game/hazards/Zones.h"

namespace game {

// One header can supply several entries: CrashDamage.h declares CrashDamage, TrafficCrash and
// ShoreMarker, and each has its own line here. A new component class therefore needs its own add
// call, even when its header is already included.
void registerHazardsTypes(engine::TypeRegistry& r) {
    r.add<CrashDamage>();
    r.add<TrafficCrash>();
    r.add<ShoreMarker>();
    r.add<StuntHealth>();
    r.add<FireHazard>();
    r.add<WinningCrash>();
    r.add<SharkAttack>();
    r.add<VanHitDamage>();
    r.add<RammedEnemyHealth>();
    r.add<Enemy>();
    r.add<MineBomb>();
    r.add<RingPickup>();
    r.add<TimeBonusPickups>();
    r.add<BottleGallery>();
    r.add<GalleryGun>();
    r.add<BottleTarget>();
    r.add<FinishLineTrigger>();
    r.add<BobbingMoneyBox>();
    r.add<BarracudaNet>();
    r.add<SlowMotionZone>();
    r.add<DomeStuntJump>();
    r.add<BoostAndSlowPads>();
    r.add<ZeroGravity>();
    r.add<TowHitch>();
    r.add<CargoLoader>();
    r.add<SurfaceEffectSwitch>();
    r.add<WaterSplash>();
    r.add<JumpPadSpin>();
    r.add<TurnPadSnap>();
    r.add<CollapsingBridge>();
    r.add<ShellImpact>();
    r.add<FerryHealth>();
}

}  // namespace game
