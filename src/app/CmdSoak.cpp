/*
 * Turns the soak command's arguments into SoakOptions and returns whatever soak::runSoak reports.
 * Each option is range-checked as it is read, and a bad level list or a leftover argument throws a
 * UsageError before the run begins. The assets folder and the settings are also written out as
 * option text in commandOptions.
 */
#include <sstream>

#include "app/Commands.h"
#include "app/scenario/Runner.h"
#include "app/soak/Soak.h"

namespace app {

int cmdSoak(Args& args, const CommonOptions& common) {
    soak::SoakOptions o;
    o.engine = common.engine;
    o.seconds = args.number("--seconds", 1, 1e9).value_or(600);
    o.seed = static_cast<unsigned>(args.integer("--seed", 0, 0xffffffffL).value_or(1));
    o.processes = static_cast<int>(args.integer("--processes", 1, 256).value_or(1));
    // -1 lies outside the accepted range, so it can only mean that no episode was given.
    o.episode = args.integer("--episode", 0, 1000000000L).value_or(-1);
    if (auto d = args.value("--out")) o.outDir = *d;
    if (auto p = args.number("--progress", 0.1, 1e6)) o.progressSeconds = *p;
    if (auto share = args.number("--shared", 0, 1)) o.sharedShare = *share;
    if (auto levels = args.value("--levels")) {
        std::stringstream in(*levels);
        std::string item;
        while (std::getline(in, item, ',')) {
            char* end = nullptr;
            long n = std::strtol(item.c_str(), &end, 10);
            // In "3,x" the parse stops at the x, so *end is not zero; "1,,2" yields an empty item,
            // which strtol alone would read as 0.
            if (item.empty() || *end || n < 1 || n > 15)
                throw UsageError("--levels expects level numbers 1..15 separated by commas, got \"" + *levels + "\"");
            o.levels.push_back(static_cast<int>(n));
        }
    }
    if (!args.rest().empty()) throw UsageError("soak takes no file arguments");
    // Another assets folder may hold the runner's own test scenes and their components.
    if (common.assetsGiven) {
        scenario::registerFixtureTypes();
        o.commandOptions += " --assets " + common.engine.assetsDir.string();
    }
    for (auto& [k, v] : common.engine.settings) o.commandOptions += " --set " + k + "=" + v;
    return soak::runSoak(o);
}

}  // namespace app
