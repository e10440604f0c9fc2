/*
 * Enters the world components into the engine's type registry. The single function makes one add
 * call per type, grouped into riders, movers, effects and cameras. It creates and starts no
 * component itself; the behaviour lives in the classes of the included headers, in their own start
 * and update methods.
 */
#include "game/Game.h"
#include "game/world/AIpts.h"
#include "game/world/Cameras.h"
#include "game/world/bikeAI1.h"
#include "game/world/bikeAIv2.h"
#include "game/world/Clay_Shader.h"
#include "game/world/LoopRotate_X.h"
#include "game/world/Movers.h"
#include "game/world/RandomMaterials.h"
#include "game/world/SceneUtilities.h"
#include "game/world/SortMyWayJub.h"
#include "game/world/Spinners.h"
#include "game/world/boas.h"
#include "game/world/liftercontroller.h"
#include "game/world/mesher.h"
#include "game/world/moveup.h"

namespace game {

// A derived type needs a line of its own even when its base has one: barelMov1 to barelMov5 are
// added beside barelMov. The bases bikeRider, oscillator, startmover and shotshake have no line,
// as only classes derived from them are added. Movers declared through the macros in Movers.h,
// such as carsmove1, are listed one by one like the rest.
void registerWorldTypes(engine::TypeRegistry& r) {
    r.add<moveup>();
    // AI riders
    r.add<AIpts>();
    r.add<bikeAI1>();
    r.add<bikeAIv2>();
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
    // visual effects and scene utilities
    r.add<randomize_color>();
    r.add<randomize_color_everysec>();
    r.add<randomize_by_num>();
    r.add<LoopRotate>();
    r.add<LoopRotate1>();
    r.add<LoopRotateJub>();
    r.add<LoopRotateJub1>();
    r.add<loadingrota>();
    r.add<LoopRotate_X>();
    r.add<Rotation>();
    r.add<timescale>();
    r.add<Rotate>();
    r.add<rotate>();
    r.add<StopRotation>();
    r.add<TyreRotation>();
    r.add<BarrelEffect>();
    r.add<repeattex>();
    r.add<Clay_Shader>();
    r.add<SortMyWayJub>();
    r.add<mesher>();
    r.add<DeleteOverTime>();
    r.add<misc_toogleshadows>();
    r.add<CursorLockHide>();
    r.add<Testscript>();
    r.add<ok>();
    r.add<lightseffect>();
    r.add<BlinkEffect>();
    r.add<callOnEnable>();
    // cameras
    r.add<cameractive>();
    r.add<camermove>();
    r.add<camermovementt>();
    r.add<Look_AtRight>();
    r.add<lookat>();
    r.add<cameffect>();
    r.add<cannaeffect>();
}

}  // namespace game
