#pragma once
// A level's plan for the autopilot: what to do each frame once the countdown runs and until the
// mission is won. Each level with a mission of its own has a plan in its own file
// (LevelN.cpp), registered by level number at start-up; a level without one is played as a
// checkpoint chain (drive to the next marker of the chain).
#include <functional>
#include <memory>

namespace app {

class Autopilot;

class LevelPlan {
public:
    virtual ~LevelPlan() = default;
    // Called every frame while the countdown runs and the mission is not yet won.
    virtual void drive(Autopilot& pilot, int level) = 0;
    // Called once, the frame the mission is won (release what the plan held).
    virtual void won(Autopilot& pilot);
    // Whether the mission is won, so the plan stops driving: the game's win flag, unless the
    // level goes on after it is set (level 2's rescue run after the hit).
    virtual bool finished(Autopilot& pilot);
};

using PlanFactory = std::function<std::unique_ptr<LevelPlan>()>;

// Registers the plan of a level; returns true so it can initialise a static.
bool registerPlan(int level, PlanFactory factory);
// The registered plan of the level, else the checkpoint-chain plan.
std::unique_ptr<LevelPlan> planFor(int level);
// The checkpoint-chain plan, for plans that end in a chain.
std::unique_ptr<LevelPlan> chainPlan();

}  // namespace app
