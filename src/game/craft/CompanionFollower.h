#pragma once
// A companion that swims (or rides) after the player: it heads for `truck` on its navigation
// agent and idles once it is close. Enabled by a checkpoint step.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class followcar : public engine::Behaviour {
public:
    ENGINE_TYPE(followcar, engine::Behaviour)

    engine::Ref<engine::GameObject> truck;  // followed
    engine::Ref<engine::GameObject> car;    // the follower: navigation agent and clip player
    float zDist = 0;

    void update() override;
    static void bind(engine::TypeBuilder<followcar>& t);
};
