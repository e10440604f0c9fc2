#pragma once
// The second AI rider: turns towards the side its heading is off, aligns within 5 degrees, and
// when stuck turns 90 degrees left.
#include "game/world/RiderCircuit.h"

class HeadingSteeredAIRider : public AIRider {
public:
    ENGINE_TYPE(HeadingSteeredAIRider, AIRider, "bikeAIv2",
                "AI rider that turns towards the side its heading is off and turns left when stuck")
    static constexpr int kStuckEvery = 100;
    void update() override;

protected:
    float topSpeedLimit() const override { return 55; }
    bool copiesTuningAtOnce() const override { return true; }
    bool v2() const override { return true; }
};
