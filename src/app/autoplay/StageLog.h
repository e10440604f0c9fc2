#pragma once
// A line each time the level being played moves on to its next stage ("level 1, stage 2 of 2 at
// 31.5 s: Through the yellow ring"), so whoever watches the autopilot headless can follow it.
// Added to a session's world; it reads the stage from the level's guide at the end of each frame.
#include <cstdio>

#include "engine/core/World.h"

namespace app {

class StageLog : public engine::Subsystem {
public:
    StageLog(int level, std::FILE* out) : level_(level), out_(out) {}
    void endFrame(engine::World& world) override;

private:
    int level_;
    std::FILE* out_;
    int shown_ = -1;  // the stage last printed (0-based); -1 before the first
};

}  // namespace app
