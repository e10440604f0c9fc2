// Level 6: out through the harbour mouth, to the fuel barge's mooring (the tow line is made fast
// there), the barge in tow across the bay to the depot, parked alongside its pier until the bar
// is full, then round the cape to the tanker. All with the lever and the steering buttons.
#include <cmath>
#include <memory>
#include <string>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/LevelPlan.h"
#include "app/autoplay/ShipPlan.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/state/GameManager.h"

namespace app {

namespace {

constexpr const char* kButtons = "ShipLevels/ShipHud/ShipControls/";

bool shown(engine::World& w, const char* path) {
    engine::GameObject* go = w.findByPath(path);
    return go && go->activeInHierarchy() && !go->isPendingDestroy();
}

class Level6Plan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int) override {
        engine::World& w = pilot.world();
        engine::GameObject* ship = w.findByPath("ShipLevels/TurretShip");
        if (!ship) return;
        auto* body = ship->getComponent<engine::Rigidbody>();
        if (body && body->isKinematic) {
            // The tow joint's moment, or the filling at the berth: hands off.
            steer(pilot, 0);
            return;
        }
        if (shown(w, "Level6/TankerGoal")) {
            const char* next = shown(w, "Level6/CapeMarker") ? "Level6/CapeMarker" : "Level6/Tanker";
            if (!leftBerth_) {
                // Out of the berth: swing south, away from the pier, before heading for the cape.
                if (driveShip(pilot, *ship, {-30, 0, 295}) < 12) leftBerth_ = true;
                return;
            }
            driveShip(pilot, *ship, w.findByPath(next)->transform().position());
            return;
        }
        if (shown(w, "Level6/DepotZone") && GameManager::Instance().i == 3) {
            toBerth(pilot, *ship, w.findByPath("Level6/DepotZone")->transform().position());
            return;
        }
        if (shown(w, "Level6/BargeMarker")) {
            driveShip(pilot, *ship, w.findByPath("Level6/Hitch")->transform().position());
            return;
        }
        if (shown(w, "Level6/Gate")) driveShip(pilot, *ship, w.findByPath("Level6/Gate/Collider6")->transform().position());
    }

private:
    void steer(Autopilot& pilot, float angle) {
        pilot.hold(std::string(kButtons) + "Right", angle > 2);
        pilot.hold(std::string(kButtons) + "Left", angle < -2);
    }

    // Across the bay to the depot's approach, then in along the pier heading west: slow ahead
    // to the spot, the lever to its stop there (which holds the ship still), and small moves
    // ahead or astern if it stopped short or ran past.
    void toBerth(Autopilot& pilot, engine::GameObject& ship, const engine::Vector3& spot) {
        const engine::Vector3 legs[] = {{40, 0, 318}, {spot.x + 42, 0, spot.z}, {spot.x + 16, 0, spot.z}};
        const engine::Vector3 pos = ship.transform().position();
        while (leg_ < 3 && flatDistance(pos, legs[leg_]) < 10) ++leg_;
        if (leg_ < 3) {
            driveShip(pilot, ship, legs[leg_]);
            return;
        }
        const engine::Vector3 f = ship.transform().forward();
        const engine::Vector3 to = spot - pos;
        const float ahead = f.x * to.x + f.z * to.z;
        const float side = f.z * to.x - f.x * to.z;
        const float angle = std::atan2(side, std::fabs(ahead)) * 57.29578f;
        const float distance = flatDistance(spot, pos);
        if (distance < 0.8f || std::fabs(ahead) < 0.5f) {
            steer(pilot, 0);
            leverTowards(pilot, 0.35f);
            return;
        }
        steer(pilot, ahead > 0 ? angle : -angle);
        leverTowards(pilot, ahead > 0 ? 0.42f : 0.2f);
    }

    int leg_ = 0;
    bool leftBerth_ = false;
};

const bool registered = registerPlan(6, [] { return std::make_unique<Level6Plan>(); });

}  // namespace

}  // namespace app
