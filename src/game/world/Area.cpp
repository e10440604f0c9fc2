/*
 * Hands the world's component classes to the type registry: race markers, AI riders, scripted
 * movers, visual effects, scene utilities and cameras. The one function is a flat run of add
 * calls, with no condition and no state of its own, so the same set is registered whenever it is
 * called. Nothing but the type is passed, so a component's fields and callable methods are
 * declared in its own class, in bind().
 */
#include "game/Game.h"
#include "game/world/Cameras.h"
#include "game/world/CargoLiftControl.h"
#include "game/world/ChildNameSorter.h"
#include "game/world/ClayImageEffect.h"
#include "game/world/HeadingSteeredAIRider.h"
#include "game/world/ModelColliderSetup.h"
#include "game/world/Movers.h"
#include "game/world/PedalSpinner.h"
#include "game/world/RandomMaterials.h"
#include "game/world/RiderCircuit.h"
#include "game/world/SceneUtilities.h"
#include "game/world/SpeedActivatedEffect.h"
#include "game/world/Spinners.h"
#include "game/world/TagSteeredAIRider.h"
#include "game/world/WinMarkerMover.h"

namespace game {

// The registry is taken by reference and filled in place.
void registerWorldTypes(engine::TypeRegistry& r) {
    r.add<WinMarkerMover>();
    // AI riders
    r.add<RiderCircuit>();
    // Both steered riders derive from AIRider, which is not added here itself; only the concrete
    // riders are.
    r.add<TagSteeredAIRider>();
    r.add<HeadingSteeredAIRider>();
    // scripted movers
    r.add<BobbingBarrel>();
    r.add<BobbingBarrelBrisk>();
    r.add<BobbingBarrelSlow>();
    r.add<BobbingBarrelShallow>();
    r.add<BobbingBarrelChoppy>();
    r.add<BobbingBarrelDeep>();
    r.add<RockingBottle>();
    r.add<BobbingBuoy>();
    r.add<BobbingBuoyPerLevel>();
    r.add<CraneHookLift>();
    r.add<SpinnerWithSwing>();
    r.add<RiserWithSwing>();
    r.add<FastTyreSpin>();
    r.add<SlowTyreSpin>();
    r.add<BobbingContainer>();
    r.add<DogWalk>();
    r.add<DogPairWalk>();
    r.add<PedestrianWalk>();
    r.add<SlowSettle>();
    r.add<Car6LaneLoop>();
    r.add<Car7LaneLoop>();
    r.add<TruckLaneLoop>();
    r.add<ArrowBounce>();
    r.add<RotateToAngle>();
    r.add<FinishBannerSlide>();
    r.add<GarbageLidOpener>();
    r.add<CargoLiftControl>();
    r.add<SpeedActivatedEffect>();
    // visual effects and scene utilities
    r.add<RandomSkinMaterial>();
    r.add<RandomSkinMaterialEverySecond>();
    r.add<RandomMaterialSlotEverySecond>();
    r.add<SpinnerY>();
    r.add<SpinnerYReverse>();
    r.add<SpinnerX>();
    r.add<SpinnerXReverse>();
    r.add<LoadingWheelSpinner>();
    r.add<PedalSpinner>();
    r.add<TiltedSpinnerZ>();
    r.add<ScalePulse>();
    r.add<WorldYTurner>();
    r.add<PerFrameSpinZ>();
    r.add<SteadySpinY>();
    r.add<TyreRotation>();
    r.add<Wobble>();
    r.add<TextureScroller>();
    r.add<ClayImageEffect>();
    r.add<ChildNameSorter>();
    r.add<ModelColliderSetup>();
    r.add<DeleteOverTime>();
    r.add<ShadowToggle>();
    r.add<CursorLockHide>();
    r.add<RunningFlagReset>();
    r.add<ObjectSwitchOff>();
    r.add<LightStateKeeper>();
    r.add<BlinkEffect>();
    r.add<OnEnableCalls>();
    // cameras
    r.add<CameraToggle>();
    r.add<FrameStepOrbitCamera>();
    r.add<PresetFrameStepOrbitCamera>();
    r.add<OrbitCamera>();
    r.add<ApproachCamera>();
    // FiringShake, the shared base that does the shaking, is not in this list. These two differ
    // from it only in the rates, the clearing delay and the log text that shake() returns.
    r.add<CameraFiringShake>();
    r.add<GunViewFiringShake>();
}

}  // namespace game
