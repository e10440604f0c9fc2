/*
 * Checks scene and prefab JSON files with one SceneLoader, printing each error to stderr and a
 * summary to stdout. The paths come from the arguments or, when there are none, from the assets
 * folder, in which case the build list must be readable too. Types are registered before the
 * loader is made, and the result is 1 as soon as one file has errors.
 */
#include <cstdio>
#include <filesystem>

#include "app/Commands.h"
#include "engine/scene/SceneLoader.h"

namespace app {
namespace fs = std::filesystem;

int cmdValidate(Args& args, const CommonOptions& common) {
    std::vector<std::string> files = args.rest();
    registerAllTypes();
    engine::SceneLoader loader(common.engine.assetsDir);
    std::vector<fs::path> paths;
    if (files.empty()) {
        // Every shipped scene and prefab. Level groups are checked through the scene that
        // includes them, where their references resolve.
        for (const char* dir : {"scenes", "prefabs"}) {
            fs::path d = common.engine.assetsDir / dir;
            std::error_code ec;
            if (!fs::is_directory(d, ec)) continue;
            for (auto& e : fs::directory_iterator(d))
                if (e.path().extension() == ".json" && e.path().filename() != "build.json") paths.push_back(e.path());
        }
        // Directory iteration has no specified order; sorting keeps the report the same from run
        // to run.
        std::sort(paths.begin(), paths.end());
        std::string err;
        // Read for its error alone: an unreadable build list ends the command before a single
        // scene is checked.
        engine::BuildList list = engine::BuildList::read(common.engine.assetsDir, err);
        if (!err.empty()) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
    } else {
        for (auto& f : files) paths.emplace_back(f);
    }
    int bad = 0;
    for (auto& p : paths) {
        std::vector<engine::SceneError> errors;
        try {
            errors = loader.validate(p);
        } catch (const std::exception& e) {
            // Whatever one file does, the others are still checked.
            errors.push_back({p.string(), "", e.what()});
        }
        for (auto& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
        // Counts files, not errors: a file with three errors adds one.
        if (!errors.empty()) ++bad;
    }
    std::printf("%zu %s checked, %d with errors\n", paths.size(), paths.size() == 1 ? "file" : "files", bad);
    return bad ? 1 : 0;
}

}  // namespace app
