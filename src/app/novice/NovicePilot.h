#pragma once
// The first-time pilot: plays from what the screen shows and nothing else. Each look reads a
// screen report (texts, markers, the guidance pointers) and decides which keys to hold; the
// hands follow that decision a reaction time later. It knows no world, no object and no field.
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NoviceParams.h"
#include "app/screen/ScreenReport.h"

namespace novice {

// What the hands do once a decision is due: the keys held down from then on, and keys pressed
// once (down one frame, up the next).
struct Answer {
    double at = 0;  // game time the hands carry it out
    std::set<std::string> held;
    std::vector<std::string> taps;
    // Left clicks at screen points (pixels, y up): only for a dialog's OK, which takes no key.
    std::vector<std::pair<float, float>> clicks;
    std::string thought;  // why, in a few words (for tracing)
};

class NovicePilot {
public:
    explicit NovicePilot(Params params = {});

    const Params& params() const { return params_; }
    // True when the eye is due for its next look at game time `t`.
    bool wantsLook(double t) const;
    // A look at the screen at game time `t`: decides, and queues the answer for t + reaction.
    void look(const screen::ScreenReport& report, double t);
    // The answers whose time has come by `t`, oldest first; each is handed out once.
    std::vector<Answer> due(double t);

    // The decision alone, without the delay (what `look` queues).
    Answer decide(const screen::ScreenReport& report, double t);

private:
    enum class Mode { Drive, Turret };
    void steerTowards(Answer& a, float dx, float dy, bool reverse) const;

    Params params_;
    double nextLook_ = 0;
    std::deque<Answer> pending_;
    std::set<std::string> holding_;  // what the last decision held
    // Memory a player keeps between glances.
    Mode mode_ = Mode::Drive;
    std::string objective_;
    double lastDive_ = -100, lastFire_ = -100, lastTurret_ = -100;
    double stillSince_ = -1, backOffUntil_ = -1;
    double routeSeenAt_ = -100;  // when the route's chevrons were last in view
    int routeSide_ = 1;          // and on which side of straight ahead (1 right, -1 left)
    double sidewaysSince_ = -1, ignoreRouteUntil_ = -1;
};

// Parts of reading the screen, for the pilot and its tests.
// The speed a readout shows ("42 km/h", "12 KNOTS"), or -1 when the text is none.
float readSpeed(const std::string& text);
// The metres a marker's distance shows ("120 m", "1.2 km"), or -1.
float readDistance(const std::string& text);
// The key a prompt names ("PRESS SPACE TO DIVE IN" -> "Space"), or "" when it names none.
std::string promptKey(const std::string& text);

}  // namespace novice
