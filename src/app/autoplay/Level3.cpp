// Level 3: through the channel gate, round the lighthouse into the marina, then park: come in
// slowly along the slip, brake to a stop on the spot and hold still facing in.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/LevelPlan.h"
#include "engine/core/World.h"
#include "engine/kits/VehicleController.h"

namespace app {

namespace {

constexpr const char* kButtons = "HUD/Controls/";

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
        park(pilot, *craft, berth);
    }

private:
    // Speed in km/h worth having this far from the spot: a crawl at the end.
    static float wanted(float distance) { return std::clamp(distance * 1.6f, 0.0f, 14.0f); }

    void park(Autopilot& pilot, engine::GameObject& craft, const engine::Vector3& spot) {
        const std::string gas = std::string(kButtons) + "Gas", brake = std::string(kButtons) + "Brake";
        const std::string left = std::string(kButtons) + "Left", right = std::string(kButtons) + "Right";
        const engine::Vector3 pos = craft.transform().position();
        const engine::Vector3 f = craft.transform().forward();
        const engine::Vector3 to = spot - pos;
        const float distance = flatDistance(spot, pos);
        const float side = f.z * to.x - f.x * to.z;
        const float ahead = f.x * to.x + f.z * to.z;
        const float angle = std::atan2(side, ahead) * 57.29578f;
        auto* vehicle = craft.getComponentInParent<engine::VehicleController>();
        const float speed = Autopilot::speedOf(craft);
        const bool backwards = vehicle && vehicle->reverseGear();

        if (distance < 1.0f) {
            // On the spot: stop and let the bar fill.
            pilot.hold(gas, false);
            pilot.hold(left, false);
            pilot.hold(right, false);
            pilot.hold(brake, speed > 1.0f && !backwards);
            return;
        }
        const bool overshot = ahead < 0 && distance < 6;
        if (overshot) {
            // Past the spot: back up gently; the steering works the other way round in reverse.
            pilot.hold(gas, false);
            pilot.hold(brake, speed < 6);
            pilot.hold(left, false);
            pilot.hold(right, false);
            return;
        }
        const float want = wanted(distance);
        pilot.hold(brake, speed > want + 3 && !backwards);
        pilot.hold(gas, speed < want || backwards);
        pilot.hold(right, angle > 3);
        pilot.hold(left, angle < -3);
    }

    int leg_ = 0;
};

const bool registered = registerPlan(3, [] { return std::make_unique<Level3Plan>(); });

}  // namespace

}  // namespace app
