#pragma once
// The soak: random input over the menus and the levels for hours of game time, headless, to
// find crashes, hangs, sanitizer reports and memory that grows.
//
// The time is cut into episodes. An episode is a fresh game (a new world and game state, its own
// player data) that starts in the main menu, the level selection or a level, with random saved
// progress and ad and network conditions, then gets random input: clicks and taps on the buttons
// that are on screen (found through the UI event system), taps anywhere, held hold-buttons, keys,
// mouse clicks and drags. In half of the episodes the soak also changes what the player cannot:
// the network goes off and on, ads stop filling or rewarding, a scene is loaded directly. Each
// episode is drawn from the seed and its number alone, so `--seed N --episode E` plays it again.
//
// A share of the game time (`sharedShare`) goes to rounds in which two processes play at once on
// one player-data folder, each also making progress of its own between its random inputs (levels
// unlocked as the game unlocks them). At the end of a round the stored progress must hold all
// that either reached; anything missing is a failure.
//
// Each seed runs in a child process, so a crash (a signal, a sanitizer report) is reported with
// its seed and episode instead of ending the soak. For a failed episode the soak writes the input
// up to the failing frame as a recording (`tidewater run --headless --replay FILE` plays it; it
// is exact for the episodes that change nothing but input).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace app::soak {

struct SoakOptions {
    engine::EngineConfig engine;  // assets and settings; player data goes to temporary folders
    double seconds = 600;         // game seconds in all, shared by the processes
    unsigned seed = 1;            // process i plays seed + i
    int processes = 1;
    std::vector<int> levels;      // levels the episodes may start in or pick (empty: all 15)
    long episode = -1;            // >= 0: play only that episode of `seed`
    std::filesystem::path outDir = ".";  // where recordings of failures go
    double progressSeconds = 30;  // real seconds between progress lines
    double hangSeconds = 600;     // real seconds without a frame before a child counts as hung
    double sharedShare = 0.1;     // of `seconds`, played by two processes on one data folder
    std::string commandOptions;   // options to repeat in the commands that reproduce a failure
};

// Runs the soak and prints its report; 0 when nothing failed.
int runSoak(const SoakOptions& options);

// Resident memory of this process in bytes (0 when it cannot be read).
long residentBytes();

}  // namespace app::soak
