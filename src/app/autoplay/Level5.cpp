// Level 5: ram the three smugglers of the bay; once the boom is down, out through the gap and
// the first ring, into the cargo slip, hold the lift's UP until the cargo is on board, then out
// of the slip to the customs jetty.
#include <memory>
#include <string>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/RamPlan.h"
#include "engine/core/World.h"

namespace app {

namespace {

constexpr const char* kButtons = "HUD/Controls/";

class Level5Plan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int level) override {
        engine::World& w = pilot.world();
        engine::GameObject* craft = w.find("JetSki");
        if (!craft) return;
        const std::string up = "Level5/LiftView/LiftControl/Up";
        if (engine::GameObject* panel = w.findByPath("Level5/LiftView/LiftControl");
            panel && panel->activeInHierarchy()) {
            // The lift stage: the craft is held; keep UP down until the cargo is aboard.
            if (!lifting_) {
                pilot.releaseAll();
                lifting_ = true;
            }
            pilot.hold(up, true);
            return;
        }
        if (lifting_) {
            pilot.hold(up, false);
            lifting_ = false;
            lifted_ = true;
        }
        const engine::Vector3 pos = craft->transform().position();
        if (engine::GameObject* ring = w.findByPath("Level5/Checkpoint51"); ring && ring->activeInHierarchy()) {
            // Line up in front of the slip first, then straight in between its walls.
            const engine::Vector3 mouth = ring->transform().position();
            const engine::Vector3 front{mouth.x, 0, mouth.z - 12};
            if (!inLine_) {
                DriveOptions o;
                o.slowWithin = 30;
                pilot.driveTowards(*craft, front, "slip mouth", o);
                if (flatDistance(pos, front) < 5) inLine_ = true;
                return;
            }
            // In at a walking pace: the slip is 16 wide.
            DriveOptions o;
            o.avoidObstacles = false;
            pilot.driveTowards(*craft, {mouth.x, 0, mouth.z + 16}, "cargo slip", o);
            if (Autopilot::speedOf(*craft) > 20) pilot.hold(std::string(kButtons) + "Gas", false);
            return;
        }
        if (lifted_ && !out_) {
            // Back out of the slip before turning for the jetty.
            if (pos.z < 280) {
                out_ = true;
                pilot.hold(std::string(kButtons) + "Brake", false);
                return;
            }
            pilot.hold(std::string(kButtons) + "Gas", false);
            pilot.hold(std::string(kButtons) + "Left", false);
            pilot.hold(std::string(kButtons) + "Right", false);
            pilot.hold(std::string(kButtons) + "Brake", true);
            return;
        }
        if (out_ && !clear_) {
            // Then away east of the quay's corner before turning for the jetty.
            const engine::Vector3 clearOf{-45, 0, 272};
            pilot.driveTowards(*craft, clearOf, "clear of the quay");
            if (flatDistance(pos, clearOf) < 10) clear_ = true;
            return;
        }
        chain_->drive(pilot, level);
    }

private:
    std::unique_ptr<LevelPlan> chain_ = chainPlan();
    bool lifting_ = false, lifted_ = false, inLine_ = false, out_ = false, clear_ = false;
};

// The smugglers are slower than the jet ski on tight loops: hanging on a stern for 3 s without a
// ram, drop back and run in again.
const bool registered =
    registerPlan(5, [] { return std::make_unique<RamPlan>(std::make_unique<Level5Plan>(), 1.2f, 3.0f); });

}  // namespace
}  // namespace app
