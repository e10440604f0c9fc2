/*
 * Plays one level, all levels or the whole campaign without a person at the controls, and turns
 * the outcome into an exit status. The options are checked first, then the data folder is settled,
 * and only then does any game start. A campaign is handed over whole to playCampaign; otherwise a
 * loop gives each level a Session of its own, driven by either Autopilot or playNovice. Two
 * counters, played and completed, collect the results and decide the status at the end.
 */
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/Commands.h"
#include "app/TempFolder.h"
#include "app/autoplay/Autopilot.h"
#include "app/autoplay/Campaign.h"
#include "app/autoplay/StageLog.h"
#include "app/novice/driver/NoviceRun.h"
#include "game/Game.h"
#include "game/level/GameController.h"

namespace app {

namespace {
constexpr int kLevels = 15;
}

int cmdAutoplay(Args& args, const CommonOptions& common) {
    auto level = args.integer("--level", 1, kLevels);
    bool all = args.flag("--all");
    bool campaign = args.flag("--campaign");
    bool trace = args.flag("--trace");
    bool stages = args.flag("--stages");
    bool novice = args.flag("--novice");
    if (!args.rest().empty()) throw UsageError("autoplay takes no file arguments");
    // Each choice counts as 0 or 1, so a sum above 1 means two were given; with none, level 1 is
    // played.
    if ((level ? 1 : 0) + (all ? 1 : 0) + (campaign ? 1 : 0) > 1)
        throw UsageError("give one of --level N, --all and --campaign");
    if (!level && !all && !campaign) level = 1;
    if (novice && campaign) throw UsageError("--novice plays levels: give --level N or --all");

    // The autopilot plays as a new player would, in a data folder of its own, so the player's
    // progress and settings are never touched; --data-dir names that folder instead, and what
    // the levels store (the campaign's progress) stays there.
    std::optional<TempFolder> temp;
    if (!common.dataDirGiven) {
        temp.emplace("tidewater-autoplay");
        if (temp->path().empty()) {
            std::fprintf(stderr, "tidewater: autoplay: cannot make a temporary folder for the player data: %s\n",
                         temp->error().c_str());
            return 1;
        }
    }
    const std::filesystem::path data = temp ? temp->path() : common.engine.dataDir;
    if (campaign && common.dataDirGiven && std::filesystem::exists(data / "prefs.json"))
        throw UsageError("autoplay --campaign starts from a fresh installation, and " + data.string() +
                         " already holds prefs.json: give an empty --data-dir");

    if (campaign) {
        CampaignOptions co;
        co.engine = common.engine;
        co.engine.dataDir = data;
        co.trace = trace;
        return playCampaign(co) ? 0 : 1;
    }

    int played = 0, completed = 0;
    double gameSeconds = 0;
    // One loop serves both cases: --all runs 1 to 15, --level 7 runs 7 to 7. With --all, level is
    // empty and must not be dereferenced.
    for (int n = all ? 1 : static_cast<int>(*level); n <= (all ? kLevels : static_cast<int>(*level)); ++n) {
        // Reset before the session is built, so that nothing from the previous level carries into
        // this one.
        game::resetGameState();
        SessionOptions opts;
        opts.engine = common.engine;
        opts.engine.dataDir = data;
        opts.engine.persistent = common.dataDirGiven;
        opts.level = n;
        Session session(opts);
        if (!session.start()) {
            std::printf("level %d: the gameplay scene did not load\n", n);
            // A level that fails to load counts as played but not completed, which makes the exit
            // status 1.
            ++played;
            continue;
        }
        if (stages) session.world().add<StageLog>(n, stdout);
        double limit = GameController::TimeBudget(n) + 60.0;
        AutoplayResult r;
        if (novice) {
            NoviceRunOptions no;
            no.trace = trace;
            r = playNovice(session, n, limit, no);
        } else {
            Autopilot pilot(session);
            pilot.trace = trace;
            r = pilot.play(n, limit);
        }
        std::printf("%s\n", describe(n, r).c_str());
        std::fflush(stdout);
        gameSeconds += r.seconds;
        // One level alone may be a stub still; the whole game counts every level.
        if (r.outcome == AutoplayResult::Outcome::NoContent && !all) continue;
        ++played;
        if (r.outcome == AutoplayResult::Outcome::Complete) ++completed;
    }
    // This happens when a single level has no content. Without the test, 0 completed of 0 played
    // would compare equal below and report success.
    if (played == 0) {
        std::printf("no level with content was played\n");
        return 1;
    }
    if (all) std::printf("%d of %d levels complete, %.0f s of game time\n", completed, played, gameSeconds);
    return completed == played ? 0 : 1;
}

}  // namespace app
