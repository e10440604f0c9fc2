#pragma once
// The second AI rider: turns towards the side its heading is off, aligns within 5 degrees, and
// when stuck turns 90 degrees left.
#include "game/world/AIpts.h"

class bikeAIv2 : public bikeRider {
public:
    ENGINE_TYPE(bikeAIv2, bikeRider)
    static constexpr int kStuckEvery = 100;
    void update() override;

protected:
    float topSpeedLimit() const override { return 55; }
    bool copiesTuningAtOnce() const override { return true; }
    bool v2() const override { return true; }
};
