#include "app/autoplay/StageLog.h"

#include <string>

#include "game/missions/LevelGuide.h"

namespace app {

void StageLog::endFrame(engine::World& world) {
    LevelGuide* guide = LevelGuide::current();
    if (!guide) return;
    const int index = guide->stageIndex();
    GuideStage* stage = guide->stage();
    // Stages only move on; the last one over leaves the outcome line to tell the rest.
    if (index <= shown_ || !stage) return;
    shown_ = index;
    std::string what = stage->objective.empty() ? stage->gameObject().name() : stage->objective;
    std::fprintf(out_, "level %d, stage %d of %d at %.1f s: %s\n", level_, index + 1, guide->stageCount(),
                 world.time().time, what.c_str());
    std::fflush(out_);
}

}  // namespace app
