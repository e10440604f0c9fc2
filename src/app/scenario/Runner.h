#pragma once
// The scenario runner: plays scenario files headless, one fresh game per file, and reports
// each failed line as `FILE:LINE: COMMAND: message` and a closing `N passed, N failed`.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/scenario/Script.h"
#include "engine/Engine.h"

namespace app::scenario {

struct RunnerOptions {
    engine::EngineConfig engine;  // assets, settings overrides, seed (dataDir is per file)
    float dt = 1.0f / 60.0f;
    bool verbose = false;         // print the game's log while the files run
    bool fixtures = false;        // register the runner's own test components
    // Run each file in a child process, so that nothing a file leaves behind in the process
    // (a static of some component, a crash) reaches the next one.
    bool isolate = true;
};

struct FileResult {
    std::string file;
    int failures = 0;      // failed lines (a malformed line counts too)
    bool stopped = false;  // an error ended the file early
    bool passed() const { return failures == 0; }
};

// Runs one parsed file in a fresh game. Failures go to `out`.
FileResult runScript(const Script& script, const RunnerOptions& options, std::ostream& out);

// Runs every file and prints the summary. Returns the number of files that failed.
int runFiles(const std::vector<std::string>& files, const RunnerOptions& options, std::ostream& out);

// Registers the generic test components (counter, logger, contact recorder) that the
// runner's own test scenes use. Safe to call more than once.
void registerFixtureTypes();

}  // namespace app::scenario
