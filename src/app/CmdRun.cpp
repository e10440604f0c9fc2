/*
 * Runs the game without a window for a set number of frames, or hands over to a recorded input
 * file, and then prints where the run ended and a digest of the world. Both paths get that digest
 * from worldStateText and digestOf, so a live run and a replay can be compared by their last
 * output line. Bad option combinations throw UsageError before a session is built.
 */
#include <cmath>
#include <cstdio>

#include "app/Commands.h"
#include "app/HeadlessDriver.h"
#include "app/InputRecording.h"
#include "app/scenario/Runner.h"
#include "engine/core/Log.h"

namespace app {

namespace {
// Results go to stdout and errors to stderr, so a failed replay leaves stdout empty and returns 1.
// The file name is put in front of replay errors only; a load error is printed as it comes.
int replay(const std::string& file, bool dumpState, const CommonOptions& common) {
    InputRecording rec;
    std::string error;
    if (!InputRecording::load(file, rec, error)) {
        std::fprintf(stderr, "tidewater: %s\n", error.c_str());
        return 1;
    }
    ReplayResult r;
    if (!replayRecording(rec, common.engine, r, error)) {
        std::fprintf(stderr, "tidewater: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    if (dumpState) std::fputs(r.state.c_str(), stdout);
    std::printf("replayed %ld frames, ending in scene %d \"%s\"\n", r.frames, r.scene, r.sceneName.c_str());
    std::printf("digest %s\n", r.digest.c_str());
    return 0;
}
}  // namespace

int cmdRun(Args& args, const CommonOptions& common) {
    args.flag("--headless");  // run is always windowless; the flag is accepted for clarity
    auto frames = args.integer("--frames", 0, 100000000);
    auto seconds = args.number("--seconds", 0, 1e7);
    auto level = args.integer("--level", 1, 15);
    auto scene = args.value("--scene");
    double dt = args.number("--dt", 1e-4, 1.0).value_or(1.0 / 60.0);
    auto replayFile = args.value("--replay");
    bool dumpState = args.flag("--state");
    if (frames && seconds) throw UsageError("give --frames or --seconds, not both");
    if (!args.rest().empty()) throw UsageError("run takes no file arguments");
    // Another assets folder may hold the runner's own test scenes and their components.
    if (common.assetsGiven) scenario::registerFixtureTypes();
    // A recording carries its own frames, frame times, level and seed.
    if (replayFile) {
        if (frames || seconds || level || scene)
            throw UsageError("--replay takes no --frames, --seconds, --level or --scene: the recording has them");
        return replay(*replayFile, dumpState, common);
    }

    SessionOptions opts;
    opts.engine = common.engine;
    // 0 means no level was asked for; it cannot clash with a real one because --level starts at 1.
    opts.level = level ? static_cast<int>(*level) : 0;
    if (scene) opts.startScene = sceneNumber(*scene, common.engine.assetsDir);
    Session session(opts);
    session.start();
    // With neither option the run lasts 10 s, which is 600 frames at the default 1/60. A part
    // frame counts as a whole one, and the 1e-6 keeps rounding noise from adding a frame. --frames
    // 0 is valid and shows the state right after start.
    long n = frames ? *frames : static_cast<long>(std::ceil(seconds.value_or(10.0) / dt - 1e-6));
    for (long i = 0; i < n; ++i) session.frame(static_cast<float>(dt));
    engine::World& w = session.world();
    // Taken once, so the printed text is exactly what the digest covers.
    std::string state = worldStateText(w);
    if (dumpState) std::fputs(state.c_str(), stdout);
    std::printf("ran %ld frames (%.2f s of game time) in scene %d \"%s\"\n", n, w.time().time, w.activeSceneIndex(),
                w.activeSceneName().c_str());
    std::printf("digest %s\n", digestOf(state).c_str());
    return 0;
}

}  // namespace app
