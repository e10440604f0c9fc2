#pragma once
// The reach-the-target goal of levels 1, 6 and 9: within the level's radius of this object the
// craft and the second craft freeze, five seconds are credited, the screen fades to black, the
// level switches to ship controls, fades back in and asks for the level-complete dialog.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/level/Fade.h"
#include "engine/core/Reflection.h"
#include "engine/time/Sequence.h"

class ReachTargetGoal : public engine::Behaviour {
public:
    ENGINE_TYPE(ReachTargetGoal, engine::Behaviour, "echeckingdistanc",
                "freezes the craft, fades out and wins when the player reaches the target")

    engine::Ref<engine::GameObject> player;
    std::vector<engine::Ref<engine::GameObject>> ship;  // [0] the second craft
    engine::Ref<engine::GameObject> fadeImg;
    float tranparancy = 0;
    float tranparancy1 = 1;
    bool check = false;
    float zDist = 0;
    // Fade steps taken (to black and back); diagnostics for tests and scenario files.
    int fadeOutSteps = 0;
    int fadeInSteps = 0;

    void start() override;
    void update() override;
    void wait();

    engine::Sequence fadeOut();
    engine::Sequence fadeIn();

    // The radius at which a level's target counts as reached; 0 where the goal never fires.
    static float radiusFor(int level);

    static void bind(engine::TypeBuilder<ReachTargetGoal>& t);

private:
    game::Fade fade_{fadeImg, tranparancy, tranparancy1, fadeOutSteps, fadeInSteps};
};
