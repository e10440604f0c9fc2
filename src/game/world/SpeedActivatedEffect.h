#pragma once
// An effect (exhaust, spray) that shows only while `car` goes 3 or faster.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class SpeedActivatedEffect : public engine::Behaviour {
public:
    ENGINE_TYPE(SpeedActivatedEffect, engine::Behaviour, "boas",
                "shows an effect object (exhaust, spray) only while the vehicle goes 3 or faster")
    engine::Ref<engine::GameObject> part;
    engine::Ref<engine::GameObject> car;  // carries the vehicle kit's controller

    static constexpr float kShowFrom = 3;
    void update() override;
    static void bind(engine::TypeBuilder<SpeedActivatedEffect>& t);
};
