#pragma once
// The ship levels for the autopilot. The turret: switch to turret mode with its button, find
// the firing solution on a target (the shell's ballistic arc, led by the target's speed), turn
// and raise the gun by holding the aim buttons until it lies on it, fire with the fire button,
// and wait for the shell before the next. Driving: the throttle lever moved a step at a time
// with the keyboard, the steering buttons held towards a point.
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/LevelPlan.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace app {

class TurretPlan : public LevelPlan {
public:
    // `targets`: names of the vessels to shell, in order; each counts while its collider is on.
    // `then`: what to do once none is left (the level's own finish), may be null.
    TurretPlan(std::vector<std::string> targets, std::unique_ptr<LevelPlan> then);
    void drive(Autopilot& pilot, int level) override;
    void won(Autopilot& pilot) override;
    bool finished(Autopilot& pilot) override;

private:
    engine::GameObject* target(Autopilot& pilot);
    std::vector<std::string> targets_;
    std::unique_ptr<LevelPlan> then_;
    engine::Vector3 lastTargetPos_;
    std::string lastTarget_;
    double lastSeen_ = -1;
    engine::Vector3 targetVelocity_;
    double nextShot_ = 0;
};

// One step of the throttle lever towards `want` (its key stops: 0.1, 0.2, 0.35, 0.42, 0.62, 0.75),
// by a tap of its keyboard mirror.
void leverTowards(Autopilot& pilot, float want);

// Drives the vessel the lever works now to a point: the lever at full ahead (slow near it),
// the steering buttons towards it. Returns the flat distance left.
float driveShip(Autopilot& pilot, engine::GameObject& craft, const engine::Vector3& point);

// The checkpoint chain of the craft that carries a CheckpointChain, driven with the lever.
// It is finished once the second vessel has been handed over and no marker of the chain is left.
class ShipChainPlan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int level) override;
    bool finished(Autopilot& pilot) override;
};

}  // namespace app
