#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/Commands.h"
#include "app/autoplay/Autopilot.h"
#include "game/Game.h"
#include "game/level/GameController.h"

namespace app {

namespace {
constexpr int kLevels = 15;
}

int cmdAutoplay(Args& args, const CommonOptions& common) {
    auto level = args.integer("--level", 1, kLevels);
    bool all = args.flag("--all");
    bool trace = args.flag("--trace");
    if (!args.rest().empty()) throw UsageError("autoplay takes no file arguments");
    if (level && all) throw UsageError("give --level N or --all, not both");
    if (!level && !all) level = 1;

    // The autopilot plays as a new player would, in a data folder of its own, so the player's
    // progress and settings are never touched.
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("tidewater-autoplay-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(data, ec);

    int played = 0, completed = 0;
    for (int n = all ? 1 : static_cast<int>(*level); n <= (all ? kLevels : static_cast<int>(*level)); ++n) {
        game::resetGameState();
        SessionOptions opts;
        opts.engine = common.engine;
        opts.engine.dataDir = data;
        opts.engine.persistent = false;
        opts.level = n;
        Session session(opts);
        if (!session.start()) {
            std::printf("level %d: the gameplay scene did not load\n", n);
            ++played;
            continue;
        }
        Autopilot pilot(session);
        pilot.trace = trace;
        double limit = GameController::TimeBudget(n) + 60.0;
        AutoplayResult r = pilot.play(n, limit);
        std::printf("%s\n", describe(n, r).c_str());
        std::fflush(stdout);
        if (r.outcome == AutoplayResult::Outcome::NoContent) continue;
        ++played;
        if (r.outcome == AutoplayResult::Outcome::Complete) ++completed;
    }
    fs::remove_all(data, ec);
    if (played == 0) {
        std::printf("no level with content was played\n");
        return 1;
    }
    if (all) std::printf("%d of %d levels played completed\n", completed, played);
    return completed == played ? 0 : 1;
}

}  // namespace app
