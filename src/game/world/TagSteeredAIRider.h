#pragma once
// The first AI rider: turns by its waypoint's tag, aligns within 0.5 degrees, and when stuck
// alternately turns 80 degrees and starts re-aiming at the waypoint.
#include "game/world/AIpts.h"

class bikeAI1 : public bikeRider {
public:
    ENGINE_TYPE(bikeAI1, bikeRider)
    int flag_vold = 0;

    static constexpr int kStuckEvery = 150;
    void update() override;
    void init_values();
    static void bind(engine::TypeBuilder<bikeAI1>& t);
};
