#include <algorithm>
#include <filesystem>
#include <iostream>

#include "app/Commands.h"
#include "app/scenario/Runner.h"

namespace app {
namespace fs = std::filesystem;

int cmdScenario(Args& args, const CommonOptions& common) {
    scenario::RunnerOptions opts;
    opts.verbose = args.flag("--verbose");
    // Every file in this one process (to debug the runner, or to find state a reset misses).
    opts.isolate = !args.flag("--same-process");
    opts.dt = static_cast<float>(args.number("--dt", 1e-4, 1.0).value_or(1.0 / 60.0));
    std::vector<std::string> given = args.rest();
    if (given.empty()) throw UsageError("scenario needs at least one FILE");
    opts.engine = common.engine;
    opts.engine.headless = true;
    // Another assets folder may hold the runner's own test scenes.
    opts.fixtures = common.assetsGiven;

    std::vector<std::string> files;
    for (const std::string& g : given) {
        std::error_code ec;
        if (fs::is_directory(g, ec)) {
            std::vector<std::string> found;
            for (auto& e : fs::recursive_directory_iterator(g, ec))
                if (e.is_regular_file() && e.path().extension() == ".scenario") found.push_back(e.path().string());
            std::sort(found.begin(), found.end());
            if (found.empty()) throw UsageError("no .scenario files in " + g);
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.push_back(g);
        }
    }
    int failed = scenario::runFiles(files, opts, std::cout);
    return failed == 0 ? 0 : 1;
}

}  // namespace app
