// Level 3: through the channel gate, round the lighthouse into the marina, then park: come in
// slowly along the slip, brake to a stop on the spot and hold still facing in.
#include <memory>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/LevelPlan.h"
#include "app/autoplay/Parking.h"
#include "engine/core/World.h"

namespace app {

namespace {

class Level3Plan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int) override {
        engine::World& w = pilot.world();
        engine::GameObject* craft = w.find("JetSki");
        engine::GameObject* zone = w.find("ParkingZone3");
        if (!craft || !zone) return;
        if (engine::GameObject* gate = w.findByPath("Level3/Gate3/Collider3"); gate && gate->activeInHierarchy()) {
            pilot.driveTowards(*craft, gate->transform().position(), "channel gate");
            return;
        }
        const engine::Vector3 pos = craft->transform().position();
        const engine::Vector3 berth = zone->transform().position();
        // The way in: out of the channel eastwards, then south down the marina's fairway.
        const engine::Vector3 legs[] = {{95, 0, 150}, {95, 0, 62}, {berth.x, 0, berth.z + 16}};
        while (leg_ < 3 && flatDistance(pos, legs[leg_]) < 9) ++leg_;
        if (leg_ < 3) {
            DriveOptions o;
            o.slowWithin = leg_ == 2 ? 12 : 0;
            pilot.driveTowards(*craft, legs[leg_], "marina", o);
            return;
        }
        parkOn(pilot, *craft, berth);
    }

private:
    int leg_ = 0;
};

const bool registered = registerPlan(3, [] { return std::make_unique<Level3Plan>(); });

}  // namespace

}  // namespace app
