// Level 11: the stunt jump first (up the ramp east of the course, over the dome), then the
// seventeen rings of the bay in order and the finish ring "11".
#include <memory>
#include <string>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/LevelPlan.h"
#include "engine/core/World.h"
#include "game/hazards/Zones.h"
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
        if (stunt(pilot, w, *craft)) return;
        // The count says which ring is next; a ring counts once, so a missed one is ridden again.
        const int next = GameManager::Instance().rings_collected + 1;
        const std::string path = next <= kRings ? "Level11/Rings/Ring" + std::to_string(next) : "Level11/11";
        engine::GameObject* goal = w.findByPath(path);
        if (!goal) return;
        pilot.driveTowards(*craft, goal->transform().position(), path);
    }

private:
    // Lines up south of the ramp, then full gas straight up it; done once the jump has landed
    // on the dome and the jet ski is back on the water. False when there is nothing to do.
    bool stunt(Autopilot& pilot, engine::World& w, engine::GameObject& craft) {
        if (stage_ == Stage::Done) return false;
        engine::GameObject* ramp = w.findByPath("Level11/Stunt/StuntRamp");
        engine::GameObject* zone = w.findByPath("Level11/Stunt/StuntJump");
        auto* jump = zone ? zone->getComponent<DomeStuntJump>() : nullptr;
        if (!ramp || !jump) {
            stage_ = Stage::Done;
            return false;
        }
        const engine::Vector3 p = craft.transform().position();
        const engine::Vector3 r = ramp->transform().position();
        DriveOptions straight;
        straight.avoidObstacles = false;
        straight.turnDeadZone = 1.0f;
        switch (stage_) {
            case Stage::LineUp:
                if (pilot.driveTowards(craft, {r.x, 0, r.z - 60}, "stunt line-up", straight) < 6) stage_ = Stage::Run;
                return true;
            case Stage::Run:
                pilot.driveTowards(craft, {r.x, 0, r.z + 80}, "stunt run", straight);
                if (jump->b_coll_on || jump->b_coll_on2) stage_ = Stage::Air;
                return true;
            case Stage::Air:
                pilot.releaseAll();
                if (!jump->b_coll_on && !jump->b_coll_on2 && p.y < 1.5f) stage_ = Stage::Back;
                return true;
            case Stage::Back: {
                // Back south between the bumpers and the ramp, to come at the first ring from the
                // start's side: rings ridden the wrong way round leave the next one behind.
                static const engine::Vector3 way[] = {{33, 0, 205}, {33, 0, 20}, {10, 0, 8}};
                if (pilot.driveTowards(craft, way[leg_], "stunt way back") < 8 && ++leg_ == 3) stage_ = Stage::Done;
                return true;
            }
            case Stage::Done:
                break;
        }
        return false;
    }

    enum class Stage { LineUp, Run, Air, Back, Done };
    Stage stage_ = Stage::LineUp;
    int leg_ = 0;
};

const bool registered = registerPlan(11, [] { return std::make_unique<Level11Plan>(); });

}  // namespace
}  // namespace app
