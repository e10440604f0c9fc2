#include <cmath>
#include <cstdio>

#include "app/Commands.h"
#include "engine/core/Log.h"

namespace app {

int cmdRun(Args& args, const CommonOptions& common) {
    args.flag("--headless");  // run is always windowless; the flag is accepted for clarity
    auto frames = args.integer("--frames", 0, 100000000);
    auto seconds = args.number("--seconds", 0, 1e7);
    auto level = args.integer("--level", 1, 15);
    double dt = args.number("--dt", 1e-4, 1.0).value_or(1.0 / 60.0);
    if (frames && seconds) throw UsageError("give --frames or --seconds, not both");
    if (!args.rest().empty()) throw UsageError("run takes no file arguments");

    SessionOptions opts;
    opts.engine = common.engine;
    opts.level = level ? static_cast<int>(*level) : 0;
    Session session(opts);
    session.start();
    long n = frames ? *frames : static_cast<long>(std::ceil(seconds.value_or(10.0) / dt));
    for (long i = 0; i < n; ++i) session.frame(static_cast<float>(dt));
    engine::World& w = session.world();
    std::printf("ran %ld frames (%.2f s of game time) in scene %d \"%s\"\n", n, w.time().time, w.activeSceneIndex(),
                w.activeSceneName().c_str());
    return 0;
}

}  // namespace app
