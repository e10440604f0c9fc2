// Level 13: the diver swims with the on-screen stick (a finger held on it and dragged the way
// to go, as the screen shows it) up the west basin through the gaps between the burning
// patches, taking two time pickups, round the breakwater's head and down the east basin into
// the dive station, where it lets go on the spot, facing the ladder, until the bar is full.
// Fires and barracudas close by push the way aside.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/autoplay/Autopilot.h"
#include "app/autoplay/LevelPlan.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/KitMath.h"
#include "engine/kits/Swimmer.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "game/missions/ParkingGoal.h"
#include "game/state/GameManager.h"

namespace app {

namespace {

constexpr int kFinger = 1;  // the autopilot's tap uses finger 0

struct Point {
    float x, z;
};
// The way of tools/level13_scene.py: the gaps of the fire field (t1 at (9, 70)), t2 at (14, 124),
// round the breakwater's head, down the east basin, and the spot last.
const Point kWay[] = {{7, 14},   {7, 42},   {9, 70},  {12, 88}, {14, 124},
                      {36, 140}, {58, 128}, {68, 90}, {70, 34}, {70, 18.5f}};
constexpr std::size_t kWayCount = sizeof kWay / sizeof kWay[0];

class Level13Plan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int) override {
        engine::World& w = pilot.world();
        engine::GameObject* diver = w.findByPath("Level13/Swim/Swimmer");
        engine::GameObject* stick = w.findByPath("Level13/SwimHud/SwimControls/Stick");
        if (!diver || !stick || !diver->activeInHierarchy()) return;
        const engine::Vector3 pos = diver->transform().position();
        while (next_ + 1 < kWayCount && flat(pos, kWay[next_]) < 3.0f) ++next_;
        const Point goal = kWay[next_];
        if (pilot.trace && pilot.now() >= nextTrace_) {
            nextTrace_ = pilot.now() + 1.0;
            const GameManager& g = GameManager::Instance();
            float fish = 1e9f;
            for (engine::GameObject* f : w.findAllWithTag("kelpo"))
                fish = std::min(fish, (f->transform().position() - pos).magnitude());
            std::printf(
                "  t=%6.1f  at (%6.1f, %6.1f)  to (%5.1f, %5.1f)  nearest barracuda %5.1f  lives %d  timer %5.1f\n",
                pilot.now(), pos.x, pos.z, goal.x, goal.z, fish, g.lives, g.timer);
        }
        const bool last = next_ + 1 == kWayCount;
        if (last && flat(pos, goal) < 0.6f) {
            letGo(w);  // on the spot, facing the ladder: hold still while the bar fills
            return;
        }
        engine::Vector3 want{goal.x - pos.x, 0, goal.z - pos.z};
        const float distance = want.magnitude();
        want = want / std::max(distance, 1e-3f);
        if (!last || distance > 12) want = want + avoidance(w, pos);
        float deflection = last ? std::clamp(distance / 4.0f, 0.35f, 1.0f) : 1.0f;
        if (want.magnitude() > 1e-3f) want = want.normalized() * deflection;
        drag(w, *stick, want);
    }

    bool finished(Autopilot& pilot) override {
        // This level's parking step credits its seconds without the win flag: the bar's
        // completion is the mission done.
        auto* zone = pilot.world().findObjectOfType<ParkingGoal>();
        return zone && zone->check1;
    }

    void won(Autopilot& pilot) override {
        letGo(pilot.world());
        LevelPlan::won(pilot);
    }

private:
    static float flat(const engine::Vector3& a, const Point& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // Away from the burning patches and the barracudas near the diver.
    static engine::Vector3 avoidance(engine::World& w, const engine::Vector3& pos) {
        engine::Vector3 push;
        for (engine::GameObject* f : w.findAllWithTag("fire")) {
            float r = 4;
            if (auto* box = f->getComponent<engine::BoxCollider>()) r = box->size.x * 0.5f;
            engine::Vector3 away = pos - f->transform().position();
            away.y = 0;
            const float d = away.magnitude();
            const float reach = r + 4.5f;
            if (d < reach && d > 1e-3f) push = push + away / d * (1.6f * (reach - d) / 4.5f);
        }
        for (engine::GameObject* fish : w.findAllWithTag("kelpo")) {
            engine::Vector3 away = pos - fish->transform().position();
            away.y = 0;
            const float d = away.magnitude();
            if (d < 8 && d > 1e-3f) push = push + away / d * ((8 - d) / 8);
        }
        return push;
    }

    // Holds a finger on the stick and drags it towards `dir` (world, flat), turned into the
    // camera's frame as the swimmer reads it.
    void drag(engine::World& w, engine::GameObject& stick, const engine::Vector3& dir) {
        auto* in = w.get<engine::Input>();
        auto* j = stick.getComponent<engine::Joystick>();
        auto rect = engine::EventSystem::screenRect(stick);
        // The stick takes a finger only once it is on the screen (it grows in as the dive ends).
        if (!in || !j || !rect || rect->width <= 0) return;
        const engine::Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
        if (!down_) {
            in->beginTouch(kFinger, centre);
            down_ = true;
            framesDown_ = 0;
            return;
        }
        // A finger that landed but did not take the stick is lifted and put down again.
        if (++framesDown_ > 3 && !j->isHeld()) {
            letGo(w);
            return;
        }
        // The stick swims relative to the swimmer's camera (north up in this level).
        float yaw = 0;
        if (engine::GameObject* diver = w.findByPath("Level13/Swim/Swimmer"))
            if (auto* swim = diver->getComponent<engine::SwimmerController>())
                if (engine::Transform* pivot = swim->cameraPivot.get()) yaw = engine::kit::yawOf(*pivot);
        const float a = yaw * 0.01745329f;
        const engine::Vector3 forward{std::sin(a), 0, std::cos(a)}, right{std::cos(a), 0, -std::sin(a)};
        const engine::Vector2 stickAt{engine::Vector3::dot(dir, right), engine::Vector3::dot(dir, forward)};
        in->moveTouch(kFinger, centre + stickAt * j->radius);
    }

    void letGo(engine::World& w) {
        if (!down_) return;
        if (auto* in = w.get<engine::Input>()) in->endTouch(kFinger);
        down_ = false;
    }

    std::size_t next_ = 0;
    bool down_ = false;
    int framesDown_ = 0;
    double nextTrace_ = 0;
};

const bool registered = registerPlan(13, [] { return std::make_unique<Level13Plan>(); });

}  // namespace

}  // namespace app
