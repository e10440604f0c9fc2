#pragma once
// The autopilot: plays one level of a running session through the player's own controls (a
// tap to dive, the tutorial's button, the hold buttons to steer) and reports how it ended.
#include <string>

#include "app/Session.h"

namespace app {

struct AutoplayResult {
    enum class Outcome { Complete, TimeOver, GameOver, Stuck, NoContent };
    Outcome outcome = Outcome::Stuck;
    double seconds = 0;  // game time from the level start to the outcome
    std::string detail;
};

class Autopilot {
public:
    explicit Autopilot(Session& session, float dt = 1.0f / 60.0f) : session_(session), dt_(dt) {}
    // Prints the craft's position, speed and target once a second.
    bool trace = false;
    // Plays the level the session was started on, for at most `limitSeconds` of game time.
    AutoplayResult play(int level, double limitSeconds);

private:
    void frame();
    void tap();
    void setHeld(const char* button, bool on);
    void steer(int level);

    Session& session_;
    float dt_;
    double elapsed_ = 0;
    // Buttons as the autopilot holds them, so each change is one press or one release.
    bool gas_ = false, brake_ = false, left_ = false, right_ = false;
    double slowSince_ = -1;
    double reverseUntil_ = -1;
    double nextTrace_ = 0;
};

// "level 1: complete in 73.4 s", "level 1: time over", ...
std::string describe(int level, const AutoplayResult& r);

}  // namespace app
