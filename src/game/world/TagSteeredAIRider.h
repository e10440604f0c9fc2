#pragma once
// The first AI rider: turns by its waypoint's tag, aligns within 0.5 degrees, and when stuck
// alternately turns 80 degrees and starts re-aiming at the waypoint.
#include "game/world/RiderCircuit.h"

class TagSteeredAIRider : public AIRider {
public:
    ENGINE_TYPE(TagSteeredAIRider, AIRider, "bikeAI1",
                "AI rider that turns by its waypoint's tag and turns away or re-aims when stuck")
    int flag_vold = 0;

    static constexpr int kStuckEvery = 150;
    void update() override;
    void init_values();
    static void bind(engine::TypeBuilder<TagSteeredAIRider>& t);
};
