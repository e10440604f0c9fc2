// Level 9: ride to each swimmer's marker in turn (each pick-up shows the next), through the
// reef's gap, then head for the rescue ship until the goal is reached.
#include <memory>
#include <string>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/LevelPlan.h"
#include "engine/core/World.h"

namespace app {

namespace {

class Level9Plan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int) override {
        engine::World& w = pilot.world();
        engine::GameObject* craft = w.find("JetSki");
        if (!craft) return;
        for (int n = 28; n <= 31; ++n) {
            engine::GameObject* marker = w.findByPath("Level9/Marker" + std::to_string(n));
            if (!marker || !marker->activeInHierarchy() || marker->isPendingDestroy()) continue;
            pilot.driveTowards(*craft, marker->transform().position(), marker->name());
            return;
        }
        pilot.releaseAll();
    }
};

const bool registered = registerPlan(9, [] { return std::make_unique<Level9Plan>(); });

}  // namespace

}  // namespace app
