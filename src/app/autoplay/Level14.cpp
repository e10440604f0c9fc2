// Level 14: ride the motorbike up the pier, east along the coast road (waiting for the crossing
// car at the side street), over the creek bridge at full throttle before its planks drop, across
// the finish line and into the angled parking bay, and hold still there until the bar is full.
#include <memory>
#include <string>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/LevelPlan.h"
#include "app/autoplay/Parking.h"
#include "engine/core/World.h"
#include "game/missions/ParkingGoal.h"

namespace app {

namespace {

constexpr const char* kButtons = "Level14/BikeHud/BikeControls/";

struct Leg {
    engine::Vector3 at;
    const char* label;
    float reach;  // counts as passed this close
};

// The way to the bay, on the eastbound lane (z 114).
const Leg kLegs[] = {
    {{7, 0, 96}, "up the pier", 6},
    {{22, 0, 114}, "onto the coast road", 6},
    {{132, 0, 114}, "to the bridge", 6},
    {{180, 0, 114}, "over the bridge", 6},
    {{318, 0, 114}, "across the finish line", 6},
    {{327.9f, 0, 109.6f}, "into the bay", 2.5f},
};
constexpr int kLegCount = sizeof kLegs / sizeof kLegs[0];

class Level14Plan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int) override {
        engine::World& w = pilot.world();
        engine::GameObject* bike = w.findByPath("Level14/Bike");
        engine::GameObject* zone = w.findByPath("Level14/ParkingZone14");
        if (!bike || !zone) return;
        const engine::Vector3 pos = bike->transform().position();
        while (leg_ < kLegCount && flatDistance(pos, kLegs[leg_].at) < kLegs[leg_].reach) ++leg_;
        if (leg_ >= kLegCount) {
            parkOn(pilot, *bike, zone->transform().position(), kButtons);
            return;
        }
        DriveOptions o;
        o.buttons = kButtons;
        o.feelerRange = 12;
        o.slowWithin = leg_ == kLegCount - 1 ? 14 : 0;
        // The bridge is taken straight and fast: nothing to feel for on it.
        o.avoidObstacles = leg_ != 3;
        pilot.driveTowards(*bike, kLegs[leg_].at, kLegs[leg_].label, o);
        if (leg_ == 2 && crossingCarNear(w) && pos.x > 40 && pos.x < 72) {
            pilot.hold(std::string(kButtons) + "Gas", false);
            pilot.hold(std::string(kButtons) + "Brake", Autopilot::speedOf(*bike) > 1);
        }
    }

    // The parking goal does not set the win flag on this level: it is done once it has frozen
    // the bike and run its completion step.
    bool finished(Autopilot& pilot) override {
        engine::GameObject* zone = pilot.world().findByPath("Level14/ParkingZone14");
        auto* goal = zone ? zone->getComponent<ParkingGoal>() : nullptr;
        return goal && goal->check1;
    }

private:
    // The crossing car is on or about to be on the coast road at the side street.
    static bool crossingCarNear(engine::World& w) {
        engine::GameObject* car = w.findByPath("Level14/CrossingLane/Car_7");
        if (!car) return false;
        const float z = car->transform().position().z;
        return z > 104 && z < 150;
    }

    int leg_ = 0;
};

const bool registered = registerPlan(14, [] { return std::make_unique<Level14Plan>(); });

}  // namespace

}  // namespace app
