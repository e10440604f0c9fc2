// Level 8: ram the four pirate boats of the outer bay; when the boom sinks, in through the
// basin's mouth to the first berth by the truck, then along the quay to the second berth, and
// out again along the coastal chain to the container terminal.
#include <cmath>
#include <memory>
#include <string>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/LevelPlan.h"
#include "app/autoplay/Parking.h"
#include "app/autoplay/RamPlan.h"
#include "engine/core/World.h"

namespace app {

namespace {

constexpr const char* kButtons = "HUD/Controls/";
// The basin behind the mole (z 100) and its mouth.
constexpr float kMoleZ = 100, kMouthX = 215;

bool live(engine::GameObject* go) { return go && go->activeInHierarchy() && !go->isPendingDestroy(); }

bool inBasin(const engine::Vector3& p) { return p.x > 84 && p.x < 328 && p.z < kMoleZ; }

class Level8Plan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int) override {
        engine::World& w = pilot.world();
        engine::GameObject* craft = w.find("JetSki");
        if (!craft) return;
        const engine::Vector3 pos = craft->transform().position();
        engine::GameObject* zoneA = w.findByPath("Level8/ZoneA");
        engine::GameObject* zoneB = w.findByPath("Level8Port/ZoneB");

        engine::GameObject* target = nullptr;
        bool berth = false;
        if (live(zoneA)) {
            target = zoneA;
            berth = true;
        } else if (live(zoneB)) {
            target = zoneB;
            berth = true;
        } else {
            for (int n = 21; n <= 27 && !target; ++n)
                if (engine::GameObject* m = w.findByPath("Level8Port/Marker" + std::to_string(n)); live(m)) target = m;
        }
        if (!target) {
            // Between stages (the completion scene runs): hands off.
            pilot.releaseAll();
            return;
        }
        const engine::Vector3 goal = target->transform().position();
        // Out of a slip backwards, clear of its fingers, before turning anywhere.
        if (pos.z < 8 && flatDistance(pos, goal) > 20 && inSlip(pos)) backingOut_ = true;
        if (backingOut_ && pos.z > 18) backingOut_ = false;
        if (backingOut_) {
            pilot.hold(std::string(kButtons) + "Gas", false);
            pilot.hold(std::string(kButtons) + "Left", false);
            pilot.hold(std::string(kButtons) + "Right", false);
            pilot.hold(std::string(kButtons) + "Brake", true);
            return;
        }
        // Through the mouth, whichever way: the mole closes the rest.
        const bool goalInside = inBasin(goal);
        if (inBasin(pos) != goalInside) {
            const engine::Vector3 gate{kMouthX, 0, goalInside ? kMoleZ + 14 : kMoleZ - 14};
            const engine::Vector3 through{kMouthX, 0, goalInside ? kMoleZ - 16 : kMoleZ + 16};
            const bool lined = std::abs(pos.x - kMouthX) < 6 && std::abs(pos.z - kMoleZ) < 16;
            pilot.driveTowards(*craft, lined ? through : gate, "basin mouth");
            return;
        }
        if (!berth) {
            pilot.driveTowards(*craft, goal, target->name());
            return;
        }
        // A berth: line up 16 units off the quay, then come in slowly and park.
        const engine::Vector3 approach{goal.x, 0, goal.z + 16};
        if (!parking_ || parkingAt_ != target) {
            if (flatDistance(pos, approach) > 8) {
                pilot.driveTowards(*craft, approach, "berth approach");
                return;
            }
            parking_ = true;
            parkingAt_ = target;
        }
        parkOn(pilot, *craft, goal, kButtons);
    }

private:
    static bool inSlip(const engine::Vector3& p) { return std::abs(p.x - 215) < 7 || std::abs(p.x - 135) < 7; }

    bool backingOut_ = false;
    bool parking_ = false;
    engine::GameObject* parkingAt_ = nullptr;
};

const bool registered = registerPlan(8, [] { return std::make_unique<RamPlan>(std::make_unique<Level8Plan>(), 1.2f, 2.0f); });

}  // namespace

}  // namespace app
