// Level 15: the bottle gallery. The autopilot shoots as a player on a phone does: a tap on
// each bottle that still stands, nearest first, one tap at a time with the gun's cooldown
// between them.
#include <memory>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/LevelPlan.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/hazards/Pickups.h"

namespace app {

namespace {

constexpr int kFinger = 15;
constexpr double kBetweenShots = 0.5;   // more than the gun's cooldown, so no tap is refused
constexpr float kBottleMiddle = 0.55f;  // a bottle's middle above its base

class Level15Plan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int) override {
        engine::World& w = pilot.world();
        auto* in = w.get<engine::Input>();
        if (!in) return;
        if (down_) {  // lift last frame's finger, so each shot is a whole tap
            in->endTouch(kFinger);
            down_ = false;
            return;
        }
        if (pilot.now() < next_) return;
        engine::GameObject* eye = w.findByPath("Level15/Gallery/Shooter/View/Aim/Eye");
        auto* cam = eye ? eye->getComponent<engine::Camera>() : nullptr;
        engine::GameObject* bottles = w.findByPath("Level15/Gallery/Bottles");
        if (!cam || !bottles) return;
        for (BottleTarget* b : bottles->getComponentsInChildren<BottleTarget>()) {
            if (b->dead) continue;
            const engine::Vector3 at = b->transform().position() + engine::Vector3{0, kBottleMiddle, 0};
            const engine::Vector3 p = cam->worldToScreenPoint(at);
            if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > engine::Camera::screenWidth() ||
                p.y > engine::Camera::screenHeight())
                continue;
            in->beginTouch(kFinger, {p.x, p.y});
            down_ = true;
            next_ = pilot.now() + kBetweenShots;
            return;
        }
    }

    void won(Autopilot& pilot) override {
        if (down_)
            if (auto* in = pilot.world().get<engine::Input>()) in->endTouch(kFinger);
        down_ = false;
        LevelPlan::won(pilot);
    }

private:
    bool down_ = false;
    double next_ = 0;
};

const bool registered = registerPlan(15, [] { return std::make_unique<Level15Plan>(); });

}  // namespace
}  // namespace app
