/*
 * Adds the mission behaviours to the engine's type registry in one call, one line per class. A
 * single header can bring several of them: the chasers' header declares three, and each has its
 * own line. The C++ class goes in here, while its name string sits in its ENGINE_TYPE, as with
 * ChaserDirector and "destinagtion".
 */
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/missions/ArrowHandler.h"
#include "game/missions/Chasers.h"
#include "game/missions/CheckpointChain.h"
#include "game/missions/LevelGuide.h"
#include "game/missions/MissionCompleteTrigger.h"
#include "game/missions/ObjectiveLine.h"
#include "game/missions/ParkingGoal.h"
#include "game/missions/Pointers.h"
#include "game/missions/ReachTargetGoal.h"
#include "game/missions/RoutePointer.h"
#include "game/missions/TargetMarkers.h"

namespace game {

void registerMissionsTypes(engine::TypeRegistry& r) {
    r.add<CheckpointChain>();
    r.add<ParkingGoal>();
    r.add<ReachTargetGoal>();
    r.add<ArrowHandler>();
    r.add<RingPointer>();
    r.add<ArrowLookAt>();
    r.add<RisingMarker>();
    r.add<HintLabelPopup>();
    r.add<MissionCompleteTrigger>();
    r.add<ChaserDirector>();
    r.add<TargetChaser>();
    r.add<ProximityWalker>();
    r.add<GuideStage>();
    r.add<LevelGuide>();
    r.add<ObjectiveLine>();
    r.add<TargetMarkerItem>();
    r.add<TargetMarkers>();
    r.add<RoutePointer>();
}

}  // namespace game
