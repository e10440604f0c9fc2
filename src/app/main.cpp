// tidewater: the game in a window, headless, and the tools around it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "engine/core/JsonError.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/Network.h"
#include "engine/services/Paths.h"
#include "engine/services/Settings.h"

namespace {

// One row of the command table. The name is compared exactly with the command word. The synopsis
// serves both as the list entry and as a sentence in the command's own help, where printHelp adds
// the full stop, so it carries none itself. The options text goes out through a %s just as it
// stands, so it brings its own indentation and final line break.
struct CommandHelp {
    const char* name;
    const char* synopsis;  // one line for the overview
    const char* options;   // the command's own options
};

// The order here is the order of the list in --help. A new row makes takeCommand accept the word,
// but main still needs a branch that calls it, and an option whose value is a separate word must
// also be added to takesValue.
const CommandHelp kCommands[] = {
    {"play", "the game in a window (the default command)",
     R"(  --level N                  start level N (1..15) directly
  --scene NAME|N             start in that scene of the build list: MainMenu (0, the first),
                             LevelSelection (1), Gameplay (2), and the older menus TitleMenu (3),
                             LevelBoard (4), LevelCarousel (5), LevelMap (6), ItemSelection (7),
                             RankingBoard (8)
  --fullscreen               full screen (F11 or Alt+Return toggles it while playing)
  --screensize WxH           the window's size (default: the last one used, else 1280x720)
  --screenshot FILE          render, write a PNG and exit (with --frames N, default 30)
  --frames N                 stop after N frames
  --draw-last N              with --frames: draw only the last N frames (pictures far in)
  --record FILE              record the input, to replay with the run command
  --dt S                     a fixed frame time in seconds
  --trace NAME,...           log where those objects are, ten times a second
  --place "NAME=X,Y,Z[,YAW[,PITCH]];..."  put objects there once the level has started
  --show "PATH;!PATH;..."    once the level has started, activate objects (paths from the scene
                             root), or deactivate those marked "!"
  --press FRAME:KEY,...      press keys at those frames (for pictures past the dive)
  --tap-at N                 touch the screen's middle at frame N (starts a level's dive)
  --virtual-pad PIPE         a software game controller set by lines from a named pipe
                             ("a 1", "a 0", "lefty -1", "righttrigger 0.8")
)"},
    {"run", "the game without a window, with a fixed frame time",
     R"(  --headless                 accepted for clarity: run never opens a window
  --frames N | --seconds S   how long to run (default: 10 seconds)
  --level N                  start level N (1..15) directly
  --scene NAME|N             start in that scene of the build list
  --dt S                     the frame time in seconds (default 1/60)
  --replay FILE              play back a recording made with play --record
  --state                    print the state of the world at the end
)"},
    {"scenario", "play scenario files headless and check them; prints \"N passed, N failed\"",
     R"(  FILE...                    scenario files, or folders of *.scenario files
  --verbose                  print every step and log line
  --dt S                     the frame time in seconds (default 1/60)
  --same-process             run every file in this process, not each in its own
)"},
    {"autoplay", "the autopilot plays levels through the real controls",
     R"(  --level N                  the level to play (default 1)
  --all                      every level in turn, each from a fresh level start
  --campaign                 a fresh installation from the main menu through levels
                             1 to 15 (past level 10's game-complete dialog) to the
                             game-complete dialog after level 15
  --trace                    log what the autopilot does
  --stages                   with --level or --all: a line as each stage of a level begins
  --novice                   with --level or --all: a first-time pilot, from the screen only
The player data is a temporary folder's, unless --data-dir names one (it then keeps what the
levels store; the campaign needs an empty one).
)"},
    {"validate", "check scene and prefab files (all shipped ones by default)",
     R"(  FILE...                    the files to check
)"},
    {"components", "the component types: scene name, C++ class, header and what each does",
     R"(  (no options)               prints a Markdown table; docs/components.md holds the same
)"},
    {"check-layout", "every screen at three sizes: texts off their panels, buttons overlapping, the view's centre",
     R"(  --level N                  only level N, after its dive and at each of its stages
  --scene N                  only that menu scene (0, 1, 3..8) and its panels
  --screensize WxH           only that size (default: 1280x720, 1920x1080 and 1024x768)
  --move PATH=X,Y[,ALPHA]    put a HUD object at that local place once the level starts (and
                             its fill at that opacity)
  --list                     print every item of each screen too
Exit status 1 when a rule is broken; each line names the objects and their rectangles.
)"},
    {"soak", "random input over menus and levels, headless, each seed in its own process",
     R"(  --seconds S                game seconds (default 600)
  --seed N                   the first seed
  --levels 1,2,...           the levels to play
  --processes P              seeds run side by side
  --episode E                play one episode of the seed again
  --shared F                 the share of the time two processes play on one data folder,
                             checking that no progress either made is lost (default 0.1)
  --out DIR                  recordings of failures
Prints game-hours, failures and memory; exit status 0 when none failed.
)"},
};

// Printed by both forms of the help, for one command and for the whole program.
const char* kCommon =
    R"(Options for every command (before or after the command word):
  --log-level LEVEL          debug, info, warning, error or off (default: warning)
  --set NAME=VALUE           a setting (also TIDEWATER_<NAME> in the environment; see below)
  --data-dir DIR             where player data lives (default: $TIDEWATER_HOME,
                             $XDG_DATA_HOME/tidewater or ~/.local/share/tidewater)
  --assets DIR               the game's assets folder
  -h, --help                 this text (tidewater COMMAND --help: that command's options)
  --version                  the version
)";

// Null means that the name is no command. takeCommand relies on this to refuse unknown words and
// to tell a list after --trace from a command word.
const CommandHelp* findCommand(const std::string& name) {
    for (auto& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

// With a command, prints that command's options and the common ones; with null, the command list,
// the common options and the settings.
void printHelp(const CommandHelp* only) {
    if (only) {
        // Only scenario and validate take file names, so only their usage line ends in [FILE...].
        // For run the first line reads "Usage: tidewater run [OPTIONS]".
        std::printf("Usage: tidewater %s [OPTIONS]%s\n\n%s.\n\n%s options:\n%s\n%s", only->name,
                    std::string(only->name) == "scenario" || std::string(only->name) == "validate" ? " [FILE...]" : "",
                    only->synopsis, only->name, only->options, kCommon);
        std::printf("\nExit status: 0 success, 1 failure, 2 bad usage.\n");
        return;
    }
    std::printf(
        "Usage: tidewater [COMMAND] [OPTIONS]\n\n"
        "A water-craft mission game across fifteen timed levels: a jet ski, a ship with a turret, a\n"
        "diver, a motorbike and a first-person bottle gallery.\n\nCommands:\n");
    // The column is 12 wide, just enough for check-layout; a longer name would push its synopsis
    // out of line.
    for (auto& c : kCommands) std::printf("  %-12s %s\n", c.name, c.synopsis);
    std::printf("\n%s\nSettings (--set NAME=VALUE or TIDEWATER_<NAME>; assets/settings.json gives the values):\n",
                kCommon);
    for (auto& k : engine::Settings::known()) {
        // dump() would put a string default in quotes, as JSON does, so strings are taken out
        // directly; numbers and booleans go through dump().
        std::string def = k.value.is_string() ? k.value.get<std::string>() : k.value.dump();
        // An empty default is shown as "none", so the brackets never stand empty.
        std::printf("  %-32s %s (default: %s)\n", k.name, k.about, def.empty() ? "none" : def.c_str());
    }
    // These numbers must stay in step with what main returns: 2 from the UsageError handler, 1 for
    // missing assets and for other exceptions.
    std::printf("\nExit status: 0 success, 1 failure (a failed scenario, an invalid file, no assets), 2 bad usage.\n");
}

// True when the whole text is one finite number. `out` is written even when the answer is false,
// so use it only after a true result.
bool isNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so "1.5x" leaves `end` on the x and fails.
    // Empty text would leave `end` on the terminator and pass as 0, hence the separate test.
    // isfinite turns away "inf", "nan" and overflows such as "1e999", which strtod itself accepts.
    return !text.empty() && *end == '\0' && std::isfinite(out);
}

// The values a built-in setting takes, as --help words them; empty when the value is fine (names,
// hosts, ad units and the font take any text). The parts that read a setting only warn in the
// log about a bad value and carry on with the default, so a typo on the command line would
// otherwise pass unnoticed.
std::string settingValueProblem(const std::string& name, const std::string& value) {
    // Receives the parsed number for the range tests; each branch parses before it reads it.
    double n = 0;
    if (name == "network") {
        // Only whether the word parses matters here; the parsed value is dropped.
        engine::NetworkReachability r;
        return engine::Network::parse(value, r) ? "" : "online, wifi, carrier or offline";
    }
    if (name == "ads_fill") return value == "all" || value == "none" ? "" : "all or none";
    if (name == "ads_reward") return value == "complete" || value == "close" ? "" : "complete or close";
    if (name == "ads_latency") {
        // One trailing f marks a count of frames and is cut off before the number is checked:
        // "30f" is tested as "30", and a lone "f" becomes empty text, which isNumber refuses.
        std::string seconds = !value.empty() && value.back() == 'f' ? value.substr(0, value.size() - 1) : value;
        return isNumber(seconds, n) && n >= 0 ? "" : "seconds from 0, or frames as \"30f\"";
    }
    if (name == "ads_init_latency" || name == "ads_show_seconds" || name == "ads_reward_seconds")
        return isNumber(value, n) && n >= 0 ? "" : "seconds from 0";
    if (name == "analytics_initialize_on_startup") {
        // Compared in lower case, so "True" and "ON" pass. The cast to unsigned char is needed
        // because tolower is undefined for negative char values other than EOF.
        std::string v = value;
        for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char* word : {"true", "false", "1", "0", "yes", "no", "on", "off"})
            if (v == word) return "";
        return "true or false";
    }
    if (name == "render_scale")
        return value == "auto" || (isNumber(value, n) && n >= 0.25 && n <= 1) ? ""
                                                                              : "auto, or a fraction from 0.25 to 1";
    // Unlike the delays above, zero is refused here.
    if (name == "frame_budget_ms") return isNumber(value, n) && n > 0 ? "" : "milliseconds above 0";
    // A setting without a rule above accepts any text, so a new setting with a limited set of
    // values needs its own branch.
    return "";
}

// Options of any command that take a value: the word after one is never the command word.
bool takesValue(const std::string& option) {
    // One list serves all commands, since the command word may come after its options. In "--level
    // 3 run" the 3 is skipped because --level is listed; if it were not, 3 would be taken for the
    // command and refused. --trace is left out because only play gives it a value; takeCommand
    // handles it.
    static const char* names[] = {"--log-level", "--set",        "--data-dir",   "--assets",      "--level",
                                  "--scene",     "--screensize", "--screenshot", "--frames",      "--record",
                                  "--dt",        "--seconds",    "--replay",     "--virtual-pad", "--press",
                                  "--tap-at",    "--place",      "--show",       "--move",        "--seed",
                                  "--levels",    "--processes",  "--episode",    "--out",         "--shared"};
    return std::find(std::begin(names), std::end(names), option) != std::end(names);
}

// Takes the command word out of the arguments, wherever it stands; "play" when there is none.
std::string takeCommand(std::vector<std::string>& raw) {
    // The first word that is neither an option nor an option's value must be the command, so file
    // names can only follow it. What remains in `raw` keeps its order for app::Args.
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::string& a = raw[i];
        // Nothing after "--" is looked at, so a command word there is not found and play is the
        // result.
        if (a == "--") break;
        if (!a.empty() && a[0] == '-') {
            // play's --trace takes a list, autoplay's is a flag: a list never names a command.
            if (takesValue(a) || (a == "--trace" && i + 1 < raw.size() && !findCommand(raw[i + 1]))) ++i;
            continue;
        }
        // A copy, because `a` refers to the element that the erase below removes.
        std::string command = a;
        if (!findCommand(command)) throw app::UsageError("unknown command \"" + command + "\"");
        raw.erase(raw.begin() + static_cast<long>(i));
        return command;
    }
    return "play";
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own name is left out, so `raw` starts with argc - 1 words.
    std::vector<std::string> raw(argv + 1, argv + argc);
    try {
        // Inside the try, since an unknown word throws UsageError. This also happens before --help
        // is looked at, so a wrong command together with --help still ends with status 2.
        std::string command = takeCommand(raw);
        // takeCommand returns "play" both for a typed play and for no command, but only a typed
        // word is removed from `raw`. For "tidewater run --help" argc is 3 and one word is left,
        // so 1 + 1 == 2 and the help is that of run; for "tidewater --help" it is 1 + 1 against 1,
        // and the general help is printed.
        bool commandGiven = raw.size() + 1 == static_cast<size_t>(argc - 1);
        app::Args args(raw);
        // Help and version are answered before the assets are looked for, so they work without a
        // game folder.
        if (args.flag("--help") || args.flag("-h")) {
            printHelp(commandGiven ? findCommand(command) : nullptr);
            return 0;
        }
        if (args.flag("--version")) {
            std::printf("tidewater %s\n", engine::Application::version());
            return 0;
        }
        app::CommonOptions common;
        // A player needs warnings and errors; --log-level info or debug shows what the game does.
        engine::Log::setPrintLevel(engine::LogLevel::Warning);
        // A level given by hand also wins over the silence that soak otherwise gets.
        if (auto lvl = args.value("--log-level")) {
            engine::LogLevel l;
            if (!engine::Log::parseLevel(*lvl, l))
                throw app::UsageError("--log-level expects debug, info, warning, error or off, got \"" + *lvl + "\"");
            engine::Log::setPrintLevel(l);
        } else if (command == "soak") {
            // Hours of random input: the soak prints each distinct error once itself.
            engine::Log::setPrintLevel(engine::LogLevel::Off);
        }
        // Only collected here: which names are valid depends on the assets' settings file, so the
        // checks wait until that folder is found.
        std::vector<std::string> sets = args.values("--set");
        // Both folders must be set before findAssets and dataDir() are called further down, or
        // those would answer without the command line's choice. The two flags let a command tell a
        // folder named by the user from a default one.
        if (auto d = args.value("--data-dir")) {
            engine::Paths::setDataDir(*d);
            common.dataDirGiven = true;
        }
        if (auto a = args.value("--assets")) {
            engine::Paths::setAssetsDir(*a);
            common.assetsGiven = true;
        }
        // Filled by the search, so that the error can list the places looked in.
        std::vector<std::filesystem::path> tried;
        auto assets = engine::Paths::findAssets(&tried);
        if (!assets) {
            std::string list;
            for (auto& t : tried) list += (list.empty() ? "" : ", ") + t.string();
            std::fprintf(stderr, "tidewater: no game assets found (a folder with scenes/build.json); tried: %s\n",
                         list.c_str());
            std::fprintf(stderr, "tidewater: name the folder with --assets DIR or TIDEWATER_ASSETS\n");
            return 1;
        }
        // Settings the game knows: the built-in names and those of the assets' settings file.
        engine::Settings known;
        std::string settingsError;
        // The file may be absent; then only the built-in names count. `known` serves to check
        // names, while the values from --set go into common.engine.settings.
        if (std::filesystem::exists(*assets / "settings.json")) known.load(*assets / "settings.json", settingsError);
        for (const std::string& kv : sets) {
            // Split at the first equals sign, so a value may contain more of them: "a=b=c" is the
            // name a with the value "b=c". An empty name is refused here; an empty value is left
            // to settingValueProblem.
            auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) throw app::UsageError("--set expects NAME=VALUE, got \"" + kv + "\"");
            std::string name = kv.substr(0, eq);
            if (!known.has(name)) {
                std::string names;
                for (auto& n : known.names()) names += (names.empty() ? "" : ", ") + n;
                throw app::UsageError("unknown setting \"" + name + "\" in --set; known settings: " + names);
            }
            std::string value = kv.substr(eq + 1);
            // The returned phrase completes the message: render_scale=2 gives "--set render_scale
            // expects auto, or a fraction from 0.25 to 1, got "2"".
            if (std::string allowed = settingValueProblem(name, value); !allowed.empty())
                throw app::UsageError("--set " + name + " expects " + allowed + ", got \"" + value + "\"");
            // When a name is given twice, the one later in `sets` replaces the earlier.
            common.engine.settings[name] = value;
        }
        common.engine.dataDir = engine::Paths::dataDir();
        common.engine.assetsDir = *assets;

        // A command's return value becomes the exit status of the program.
        if (command == "play") return app::cmdPlay(args, common);
        if (command == "run") return app::cmdRun(args, common);
        if (command == "scenario") return app::cmdScenario(args, common);
        if (command == "autoplay") return app::cmdAutoplay(args, common);
        if (command == "validate") return app::cmdValidate(args, common);
        if (command == "soak") return app::cmdSoak(args, common);
        if (command == "components") return app::cmdComponents(args, common);
        if (command == "check-layout") return app::cmdCheckLayout(args, common);
        // takeCommand has already refused words that are not in kCommands, so this is reached only
        // by a row of the table that has no branch above.
        throw app::UsageError("unknown command \"" + command + "\"");
    } catch (const app::UsageError& e) {
        // This handler stands ahead of the general one so that bad usage exits with 2 and points
        // to --help, where other errors exit with 1.
        std::fprintf(stderr, "tidewater: %s (see tidewater --help)\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        // Standard exceptions that escape a command end here too, as one message on stderr and
        // status 1.
        std::fprintf(stderr, "tidewater: %s\n", engine::jsonErrorText(e.what()).c_str());
        return 1;
    }
}
