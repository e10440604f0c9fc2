#pragma once
// Runs the first-time pilot on a level of a session: builds the screen report for each of its
// looks and turns its answers into key presses (and the OK click) through the engine's input,
// as the window's keyboard and mouse feed them.
#include "app/Session.h"
#include "app/autoplay/Autopilot.h"

namespace app {

struct NoviceRunOptions {
    bool trace = false;  // print each decision once a second
};

AutoplayResult playNovice(Session& session, int level, double limitSeconds, const NoviceRunOptions& options = {});

}  // namespace app
