// The first-time pilot plays from what is drawn: with a level's target markers hidden it no
// longer finds its way through a level it wins with them (level 1: the autoplay_novice ctest
// entry plays it with its markers).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/Session.h"
#include "app/TempFolder.h"
#include "app/novice/driver/NoviceRun.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/level/GameController.h"
#include "game/missions/TargetMarkers.h"

TEST(NoviceHiddenMarkers, LosesTheLevelWhoseMarkersAreHidden) {
    constexpr int kLevel = 1;
    engine::Log::setPrintLevel(engine::LogLevel::Off);
    app::TempFolder temp{"tidewater-novice-test"};
    game::resetGameState();
    app::SessionOptions opts;
    opts.engine.assetsDir = std::string(TIDEWATER_SOURCE_DIR) + "/assets";
    opts.engine.dataDir = temp.path();
    opts.engine.persistent = false;
    opts.level = kLevel;
    app::Session session(opts);
    ASSERT_TRUE(session.start());
    auto* markers = session.world().findObjectOfType<TargetMarkers>();
    ASSERT_NE(markers, nullptr);
    markers->hiddenLevel = kLevel;

    app::AutoplayResult r = app::playNovice(session, kLevel, GameController::TimeBudget(kLevel) + 60.0);
    std::printf("%s\n", app::describe(kLevel, r).c_str());
    EXPECT_GT(r.goalFrames, 0) << "it never got into play";
    EXPECT_NE(r.outcome, app::AutoplayResult::Outcome::Complete) << app::describe(kLevel, r);
    EXPECT_NE(r.outcome, app::AutoplayResult::Outcome::NoContent);
}
