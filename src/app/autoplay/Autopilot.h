#pragma once
// The autopilot: plays one level of a running session through the player's own controls (a
// tap to dive, the tutorial's button, the on-screen buttons to steer and act) and reports how
// it ended. What to do once the countdown runs is the level's plan (LevelPlan.h); the autopilot
// gives the plans the player's hands: hold buttons, clicks, taps and a driver that steers a
// craft towards a point around obstacles.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/Session.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

class LevelPlan;

struct AutoplayResult {
    enum class Outcome { Complete, TimeOver, GameOver, Stuck, NoContent };
    Outcome outcome = Outcome::Stuck;
    double seconds = 0;    // game time from the level start to the outcome
    double timeLeft = 0;   // on the countdown when the level was complete
    std::string detail;
    // Frames played after the dive with a goal on the view, and those of them in which the
    // goal lay more than half under opaque HUD items.
    long goalFrames = 0, goalCoveredFrames = 0;
    double goalCoveredShare() const { return goalFrames ? double(goalCoveredFrames) / double(goalFrames) : 0; }

    // Ends the run when the level has ended: complete once the level controller has won (the
    // time counted to `wonAt`, the moment the win came, when there was one), else the countdown
    // or a failure. False while the level goes on. Both pilots judge a level by this.
    bool ended(double now, double wonAt);
};

// How `Autopilot::driveTowards` holds the driving buttons.
struct DriveOptions {
    std::string buttons = "HUD/Controls/";  // the folder of "Gas", "Brake", "Left" and "Right"
    float turnDeadZone = 2.5f;              // degrees either side of straight ahead
    float slowWithin = 0;                   // release the gas this close to the point (0: never)
    float feelerRange = 28;                 // how far ahead obstacles are looked for
    bool avoidObstacles = true;
};

class Autopilot {
public:
    explicit Autopilot(Session& session, float dt = 1.0f / 60.0f);
    ~Autopilot();
    // Prints the craft's position, speed and target once a second.
    bool trace = false;
    // Called at the start of each step of play(), before the pilot's input (the layout check
    // snapshots there).
    std::function<void()> onFrame;
    // Plays the level the session was started on, for at most `limitSeconds` of game time.
    AutoplayResult play(int level, double limitSeconds);

    // --- the player's hands, for the level plans ---
    engine::World& world();
    double now() const { return elapsed_; }  // game time since the session started
    void frame();
    // A touch in the middle of the water, away from the HUD buttons.
    void tap();
    // Holds or releases an on-screen hold button (object path or name); each change is one
    // press or one release through the event system. False when the button is not there.
    bool hold(const std::string& button, bool on);
    bool held(const std::string& button) const;
    void releaseAll();
    // Clicks the button on the object of that path or name; false when it is not there or
    // cannot take a click now (inactive, not interactable).
    bool click(const std::string& button);
    // Steers `craft` towards `point` with the gas, brake and turn buttons, feeling ahead for
    // obstacles and backing off when stuck. Returns the flat distance left.
    float driveTowards(engine::GameObject& craft, const engine::Vector3& point, const std::string& label,
                       const DriveOptions& opts = {});
    // The craft's speed in km/h, from its vehicle or motorbike controller (0 without one).
    static float speedOf(engine::GameObject& craft);

private:
    engine::GameObject* findButton(const std::string& button);
    void countGoalCover(AutoplayResult& r);

    Session& session_;
    float dt_;
    double elapsed_ = 0;
    std::map<std::string, bool> held_;
    double slowSince_ = -1;
    double reverseUntil_ = -1;
    double nextTrace_ = 0;
    double nextCoverTrace_ = 0;
};

// "level 1: complete in 73.4 s", "level 1: time over", ...
std::string describe(int level, const AutoplayResult& r);

float flatDistance(const engine::Vector3& a, const engine::Vector3& b);

}  // namespace app
