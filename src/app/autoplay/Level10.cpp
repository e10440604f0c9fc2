// Level 10, the finale, with the ship: ram the four launches in the harbour (back off after
// each ram and run in again), wait for the boom to sink, follow the chain of gates round the isle,
// shell both ferries from the last gate, then stop beside each life raft along its lane with the
// lever at STOP until the bar is full, and steam into the terminal through its opened entrance.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/ShipPlan.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/state/GameManager.h"

namespace app {

namespace {

constexpr float kRad = 57.29578f;
const std::string kButtons = "ShipLevels/ShipHud/ShipControls/";
constexpr float kMouthZ = 170;

engine::Vector3 flat(float x, float z) { return {x, 0, z}; }

bool live(engine::GameObject* go) { return go && go->activeInHierarchy() && !go->isPendingDestroy(); }

class Level10Plan : public LevelPlan {
public:
    bool finished(Autopilot& pilot) override {
        // Only the terminal's gate wins; the raft stops clear the win flag while the craft is away.
        return GameManager::Instance().gamewin && live(pilot.world().findByPath("Level10/Marker107"));
    }

    void drive(Autopilot& pilot, int level) override {
        engine::World& w = pilot.world();
        GameManager& gm = GameManager::Instance();
        engine::GameObject* ship = w.findByPath("ShipLevels/TurretShip");
        if (!ship) return;
        auto* body = ship->getComponent<engine::Rigidbody>();
        if (gm.i == 1 && body && body->isKinematic) {
            // A raft stop's scene: the HUD is hidden and the ship held until the next stage.
            pilot.releaseAll();
            return;
        }
        if (ram(pilot, *ship)) return;
        if (waitForBoom(pilot)) return;
        if (chain(pilot, *ship)) return;
        if (shell(pilot, level)) return;
        if (gm.i == 2) {
            pilot.click(kButtons + "ShipBtn");
            return;
        }
        for (int n = 1; n <= 3; ++n)
            if (engine::GameObject* raft = w.findByPath("Level10/Raft" + std::to_string(n)); live(raft)) {
                park(pilot, *ship, *raft);
                return;
            }
        if (engine::GameObject* gate = w.findByPath("Level10/Marker107"); live(gate)) {
            const engine::Vector3 pos = ship->transform().position();
            const engine::Vector3 in = flat(0, 815);
            if (pos.z < in.z - 5 && !passedEntrance_)
                driveShip(pilot, *ship, in);
            else
                driveShip(pilot, *ship, gate->transform().position());
            if (flatDistance(pos, in) < 14) passedEntrance_ = true;
        }
    }

private:
    // --- the launches -------------------------------------------------------------------------
    bool ram(Autopilot& pilot, engine::GameObject& ship) {
        engine::World& w = pilot.world();
        engine::GameObject* chase = nullptr;
        engine::Image* chaseBar = nullptr;
        float best = 1e30f;
        const engine::Vector3 pos = ship.transform().position();
        for (int n = 1; n <= 4; ++n) {
            engine::GameObject* go = w.findByPath("Level10/Launch" + std::to_string(n));
            if (!live(go)) continue;
            engine::Transform* b = go->transform().find("Bar");
            auto* bar = b ? b->gameObject().getComponent<engine::Image>() : nullptr;
            if (!bar || bar->fillAmount() <= 0) continue;
            float d = flatDistance(go->transform().position(), pos);
            if (go->name() == target_) d = -1;  // keep the one being chased
            if (d < best) {
                best = d;
                chase = go;
                chaseBar = bar;
            }
        }
        if (!chase) return false;
        if (chase->name() != target_) {
            target_ = chase->name();
            lastFill_ = chaseBar->fillAmount();
            chasingSince_ = pilot.now();
        }
        const float fill = chaseBar->fillAmount();
        const engine::Vector3 at0 = chase->transform().position();
        const float gap = flatDistance(at0, pos);
        if (fill < lastFill_ - 1e-4f) {
            backOffUntil_ = pilot.now() + 2.0;  // a ram: back off and run in again
            lastHit_ = pilot.now();
            chasingSince_ = pilot.now();
        }
        lastFill_ = fill;
        // Alongside and pushing it without a new ram: back off as well.
        if (gap > 14) closeSince_ = -1;
        else if (closeSince_ < 0) closeSince_ = pilot.now();
        if (closeSince_ >= 0 && pilot.now() - closeSince_ > 3 && pilot.now() - lastHit_ > 3 && pilot.now() >= backOffUntil_) {
            backOffUntil_ = pilot.now() + 2.0;
            closeSince_ = -1;
        }
        // A launch turning inside the ship's circle is chased round it for ever: after a long
        // chase without a ram, back off for a while and run in again from elsewhere.
        if (pilot.now() - chasingSince_ > kLongChase && pilot.now() >= backOffUntil_) {
            backOffUntil_ = pilot.now() + 3.0;
            chasingSince_ = pilot.now();
        }
        if (pilot.now() < backOffUntil_) {
            pilot.hold(kButtons + "Left", false);
            pilot.hold(kButtons + "Right", false);
            leverTowards(pilot, 0.2f);
            return true;
        }
        // Run in at full ahead, aimed where the launch will be.
        engine::Vector3 at = at0;
        if (auto* rb = chase->getComponent<engine::Rigidbody>()) at = at + rb->velocity() * std::min(gap / 14.0f, 2.0f);
        steer(pilot, ship, at, 2.0f);
        leverTowards(pilot, 0.62f);
        return true;
    }

    static void steer(Autopilot& pilot, engine::GameObject& ship, const engine::Vector3& point, float deadZone) {
        const engine::Vector3 f = ship.transform().forward();
        const engine::Vector3 pos = ship.transform().position();
        float angle = (std::atan2(point.x - pos.x, point.z - pos.z) - std::atan2(f.x, f.z)) * kRad;
        while (angle > 180) angle -= 360;
        while (angle < -180) angle += 360;
        pilot.hold(kButtons + "Right", angle > deadZone);
        pilot.hold(kButtons + "Left", angle < -deadZone);
    }

    // The boom sinks over 5 s once the last launch is gone.
    bool waitForBoom(Autopilot& pilot) {
        engine::GameObject* boom = pilot.world().findByPath("Level10/WinPoint/Boom");
        if (!boom || boom->transform().localPosition().y <= 14.05f) return false;
        pilot.hold(kButtons + "Left", false);
        pilot.hold(kButtons + "Right", false);
        leverTowards(pilot, 0.35f);
        return true;
    }

    // --- the gates ----------------------------------------------------------------------------
    bool chain(Autopilot& pilot, engine::GameObject& ship) {
        engine::World& w = pilot.world();
        static const char* const markers[] = {"Marker10",  "Marker101", "Marker102", "Marker103",
                                              "Marker104", "Marker105", "Marker106"};
        for (const char* m : markers) {
            engine::GameObject* marker = w.findByPath(std::string("Level10/") + m);
            if (!live(marker)) continue;
            const engine::Vector3 pos = ship.transform().position();
            engine::Vector3 goal = marker->transform().position();
            // Out of the harbour through the middle of its mouth.
            if (pos.z < kMouthZ - 4 && (std::fabs(pos.x) > 6 || pos.z < kMouthZ - 45)) goal = flat(0, kMouthZ - 40);
            driveShip(pilot, ship, goal);
            return true;
        }
        return false;
    }

    // --- the ferries --------------------------------------------------------------------------
    bool shell(Autopilot& pilot, int level) {
        engine::World& w = pilot.world();
        bool afloat = false;
        for (const char* name : {"passangership1", "passangership2"})
            if (engine::GameObject* go = w.find(name))
                if (auto* box = go->getComponent<engine::BoxCollider>(); box && box->enabled()) afloat = true;
        if (!afloat) return false;
        engine::GameObject* ship = w.findByPath("ShipLevels/TurretShip");
        if (GameManager::Instance().i == 1 && ship && Autopilot::speedOf(*ship) > 3) {
            // Stop before taking the gun: the lever to STOP stands the ship still at once.
            pilot.hold(kButtons + "Left", false);
            pilot.hold(kButtons + "Right", false);
            leverTowards(pilot, 0.35f);
            return true;
        }
        turret_.drive(pilot, level);
        return true;
    }

    // --- the rafts ----------------------------------------------------------------------------
    void park(Autopilot& pilot, engine::GameObject& ship, engine::GameObject& raft) {
        engine::Transform* zoneT = raft.transform().find("Zone");
        if (!zoneT) return;
        const engine::Vector3 zone = zoneT->position();
        // The lane's heading: the yellow lines on the water.
        engine::Transform* lane = zoneT->find("LanePort");
        if (!lane) return;
        const float heading = lane->eulerAngles().y / kRad;
        const engine::Vector3 dir{std::sin(heading), 0, std::cos(heading)};
        const engine::Vector3 pos = ship.transform().position();
        const engine::Vector3 to = zone - pos;
        const float along = to.x * dir.x + to.z * dir.z;
        const float lateral = to.x * dir.z - to.z * dir.x;
        if (raft.name() != raft_) {
            raft_ = raft.name();
            onLane_ = false;
        }
        const engine::Vector3 leadIn = zone - dir * 42.0f;
        if (!onLane_) {
            if (flatDistance(pos, leadIn) < 9) onLane_ = true;
            driveShip(pilot, ship, leadIn);
            return;
        }
        // Along the lane at slow ahead, aiming a little past the spot to stay on its line; the
        // lever to STOP on it.
        if (along <= 0.9f || flatDistance(pos, zone) < 1.2f) {
            pilot.hold(kButtons + "Left", false);
            pilot.hold(kButtons + "Right", false);
            leverTowards(pilot, 0.35f);
            if (stoppedAt_ < 0) stoppedAt_ = pilot.now();
            // Missed the spot (or the bar does not fill): round again.
            if (along < -4 || std::fabs(lateral) > 3 || pilot.now() - stoppedAt_ > 6) {
                onLane_ = false;
                stoppedAt_ = -1;
            }
            return;
        }
        stoppedAt_ = -1;
        steer(pilot, ship, zone + dir * 12.0f, 1.5f);
        leverTowards(pilot, 0.42f);
        if (pilot.trace) {
            if (pilot.now() >= nextTrace_) {
                nextTrace_ = pilot.now() + 1;
                std::printf("  t=%6.1f  %s lane: %.1f ahead, %.1f aside, %.1f km/h, %.0f s left\n", pilot.now(),
                            raft.name().c_str(), along, lateral, Autopilot::speedOf(ship), GameManager::Instance().timer);
            }
        }
    }

    TurretPlan turret_{{"passangership1", "passangership2"}, nullptr};
    std::string target_;
    float lastFill_ = -1;
    double backOffUntil_ = -1;
    double lastHit_ = -1;
    double closeSince_ = -1;
    double chasingSince_ = 0;  // the chase of this launch began or last rammed it
    static constexpr double kLongChase = 20;
    double stoppedAt_ = -1;
    std::string raft_;
    bool onLane_ = false;
    bool passedEntrance_ = false;
    double nextTrace_ = 0;
};

const bool registered = registerPlan(10, [] { return std::make_unique<Level10Plan>(); });

}  // namespace

}  // namespace app
