// tidewater: the game in a window, headless, and the tools around it.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "engine/core/Log.h"
#include "engine/services/Paths.h"

namespace {

const char* kUsage =
    R"(Usage: tidewater [COMMAND] [OPTIONS]

A water-craft mission game: jet ski, ship and diver across fifteen timed levels.

Commands:
  play                       the game in a window (default)
      --level N              start level N (1..15) directly
      --scene NAME|N         start in that scene of the build list: MainMenu (0, the first),
                             LevelSelection (1), Gameplay (2), and the older menus TitleMenu (3),
                             LevelBoard (4), LevelCarousel (5), LevelMap (6), ItemSelection (7),
                             RankingBoard (8)
      --fullscreen, --screensize WxH, --screenshot FILE --frames N, --record FILE
      --dt S (fixed frame time), --trace NAME,... (log where those objects are)
      --tap-at N (touch the screen's middle at frame N: starts a level's dive)
      --place "NAME=X,Y,Z[,YAW[,PITCH]];..." (put objects there once the level has started)
  run --headless             the game without a window, fixed frame time, log to stderr
      --frames N | --seconds S, --level N, --scene NAME|N, --dt S, --replay FILE
  scenario FILE...           play scenario files headless and check them; prints "N passed, N failed"
      --verbose, --dt S      (a FILE may be a folder: every *.scenario in it)
      --same-process         run every file in this process, not each in its own
  autoplay [--level N | --all]   the autopilot plays levels through the real controls
  validate [FILE...]         check scene and prefab files (all shipped ones by default)
  soak                       random input over menus and levels, headless, each seed in its own
                             process; prints game-hours, failures and memory; exit 0 when none failed
      --seconds S (game seconds, default 600), --seed N, --levels 1,2,..., --processes P,
      --episode E (play one episode of the seed again), --out DIR (recordings of failures)

Options for every command:
  --log-level LEVEL          debug, info, warning, error or off (default: info; scenario: warning)
  --set NAME=VALUE           override a build setting (also TIDEWATER_<NAME>)
  --data-dir DIR             where player data lives (default: $TIDEWATER_HOME,
                             $XDG_DATA_HOME/tidewater or ~/.local/share/tidewater)
  --assets DIR               the assets folder
  -h, --help                 this text
  --version                  the version

Exit status: 0 success, 1 failure (a failed scenario, an invalid file), 2 bad usage.
)";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> raw(argv + 1, argv + argc);
    try {
        // The first word, when it is not an option, names the command.
        std::string command = "play";
        if (!raw.empty() && !raw[0].empty() && raw[0][0] != '-') {
            command = raw[0];
            raw.erase(raw.begin());
        }
        app::Args args(raw);
        if (args.flag("--help") || args.flag("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (args.flag("--version")) {
            std::printf("tidewater %s\n", TIDEWATER_VERSION);
            return 0;
        }
        app::CommonOptions common;
        if (auto lvl = args.value("--log-level")) {
            engine::LogLevel l;
            if (!engine::Log::parseLevel(*lvl, l))
                throw app::UsageError("--log-level expects debug, info, warning, error or off, got \"" + *lvl + "\"");
            engine::Log::setPrintLevel(l);
        } else if (command == "soak") {
            // Hours of random input: the soak prints each distinct error once itself.
            engine::Log::setPrintLevel(engine::LogLevel::Off);
        } else if (command == "scenario" || command == "autoplay" || command == "validate") {
            engine::Log::setPrintLevel(engine::LogLevel::Warning);
        }
        for (const std::string& kv : args.values("--set")) {
            auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) throw app::UsageError("--set expects NAME=VALUE, got \"" + kv + "\"");
            common.engine.settings[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        if (auto d = args.value("--data-dir")) engine::Paths::setDataDir(*d);
        if (auto a = args.value("--assets")) {
            engine::Paths::setAssetsDir(*a);
            common.assetsGiven = true;
        }
        common.engine.dataDir = engine::Paths::dataDir();
        common.engine.assetsDir = engine::Paths::assetsDir();

        if (command == "play") return app::cmdPlay(args, common);
        if (command == "run") return app::cmdRun(args, common);
        if (command == "scenario") return app::cmdScenario(args, common);
        if (command == "autoplay") return app::cmdAutoplay(args, common);
        if (command == "validate") return app::cmdValidate(args, common);
        if (command == "soak") return app::cmdSoak(args, common);
        throw app::UsageError("unknown command \"" + command + "\"");
    } catch (const app::UsageError& e) {
        std::fprintf(stderr, "tidewater: %s (see tidewater --help)\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidewater: %s\n", e.what());
        return 1;
    }
}
