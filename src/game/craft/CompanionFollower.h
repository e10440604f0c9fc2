#pragma once
// A companion that swims (or rides) after the player: it heads for `truck` on its navigation
// agent and idles once it is close. Enabled by a checkpoint step.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class CompanionFollower : public engine::Behaviour {
public:
    ENGINE_TYPE(CompanionFollower, engine::Behaviour, "followcar",
                "sends a rescued swimmer after the player's craft on its nav agent and idles it when close")

    engine::Ref<engine::GameObject> truck;  // followed
    engine::Ref<engine::GameObject> car;    // the follower: navigation agent and clip player
    float zDist = 0;

    void update() override;
    static void bind(engine::TypeBuilder<CompanionFollower>& t);
};
