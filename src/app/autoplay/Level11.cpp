// Level 11: ride the seventeen rings of the bay in order, then through the finish ring "11".
#include <memory>
#include <string>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/LevelPlan.h"
#include "engine/core/World.h"
#include "game/state/GameManager.h"

namespace app {

namespace {

constexpr int kRings = 17;

class Level11Plan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int) override {
        engine::World& w = pilot.world();
        engine::GameObject* craft = w.find("JetSki");
        if (!craft) return;
        // The count says which ring is next; a ring counts once, so a missed one is ridden again.
        const int next = GameManager::Instance().rings_collected + 1;
        const std::string path = next <= kRings ? "Level11/Rings/Ring" + std::to_string(next) : "Level11/11";
        engine::GameObject* goal = w.findByPath(path);
        if (!goal) return;
        pilot.driveTowards(*craft, goal->transform().position(), path);
    }
};

const bool registered = registerPlan(11, [] { return std::make_unique<Level11Plan>(); });

}  // namespace
}  // namespace app
