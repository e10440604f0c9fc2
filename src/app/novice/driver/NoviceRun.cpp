/*
 * Plays one level with the novice pilot at a fixed time step and scores how it went. Each pass
 * builds a screen report when one is needed, lets the pilot look at it, hands the answers that
 * have come due to the hands, then steps the session one frame. Between the pilot and the game
 * stand the hands, which turn each answer into key and pointer changes on the engine's input.
 * Alongside, the loop counts the frames in which the goal is largely covered on screen.
 */
#include "app/novice/driver/NoviceRun.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/novice/NovicePilot.h"
#include "app/screen/LayoutCheck.h"
#include "app/screen/ScreenReportBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/level/GameController.h"
#include "game/missions/LevelGuide.h"
#include "game/state/GameManager.h"

namespace app {

namespace {

constexpr float kDt = 1.0f / 60.0f;

// For level 3 this looks up "Level3"; a missing group and one without children both count as no
// content.
bool hasContent(engine::World& w, int level) {
    engine::GameObject* group = w.findByPath("Level" + std::to_string(level));
    return group && group->transform().childCount() > 0;
}

// The current goal's screen rectangle: the stage's live targets as the main view frames them.

// The pilot's hands on the engine's input: keys held, keys tapped, a click.
class Hands {
public:
    explicit Hands(engine::World& w) : world_(w) {}

    void carryOut(const novice::Answer& a) {
        engine::Input* in = world_.get<engine::Input>();
        if (!in) return;
        // Works on the difference between the old and new sets: a key in both is left alone, so
        // holding "W" across several answers is one long press, not a string of new ones.
        for (const std::string& k : held_)
            if (!a.held.count(k)) in->setKey(k, false);
        for (const std::string& k : a.held)
            if (!held_.count(k)) press(*in, k);
        held_ = a.held;
        for (const std::string& k : a.taps) {
            press(*in, k);
            tapped_.push_back(k);
        }
        for (auto [x, y] : a.clicks) {
            in->setPointer({x, y}, 1);
            in->setLastSource(engine::InputSource::Touch);
            clickAt_ = {x, y};
            clicked_ = true;
        }
    }
    // After a frame: a tapped key comes up again (unless it is also held), a click lets go.
    void afterFrame() {
        engine::Input* in = world_.get<engine::Input>();
        if (!in) return;
        // Must run after the frame that saw the tap; lifting the key sooner would hide the press
        // from the game.
        for (const std::string& k : tapped_)
            if (!held_.count(k)) in->setKey(k, false);
        tapped_.clear();
        if (clicked_) in->setPointer(clickAt_, 0);
        clicked_ = false;
    }
    void releaseAll() {
        if (engine::Input* in = world_.get<engine::Input>())
            for (const std::string& k : held_) in->setKey(k, false);
        // Taps are left to afterFrame, which lifts them all once this set is empty.
        held_.clear();
    }

private:
    static void press(engine::Input& in, const std::string& k) {
        in.setKey(k, true);
        in.setLastSource(engine::InputSource::Keyboard);
    }
    engine::World& world_;
    std::set<std::string> held_;
    std::vector<std::string> tapped_;
    engine::Vector2 clickAt_;
    bool clicked_ = false;
};

}  // namespace

AutoplayResult playNovice(Session& session, int level, double limitSeconds, const NoviceRunOptions& options) {
    AutoplayResult r;
    engine::World& w = session.world();
    session.frame(kDt);
    if (!hasContent(w, level)) {
        r.outcome = AutoplayResult::Outcome::NoContent;
        return r;
    }
    GameManager& gm = GameManager::Instance();
    novice::NovicePilot pilot;
    Hands hands(w);
    // Taken after the first frame, so t starts at 0, where the pilot's first look is already due.
    const double start = w.time().time;
    double nextTrace = 0, nextDump = 0, wonAt = -1;
    // The float step is a hair over 1/60, so 10 s divides to just under 600 and truncates to 599;
    // the added one makes it 600.
    const long maxFrames = static_cast<long>(limitSeconds / kDt) + 1;
    for (long i = 0; i < maxFrames; ++i) {
        const double t = w.time().time - start;
        const bool playing = gm.b_IsTimeEnable && !gm.gamewin;
        // Looks come about every 12 frames, but coverage is counted on each frame of play, so the
        // report is also built between looks.
        if (pilot.wantsLook(t) || playing) {
            screen::ScreenReport report = screen::buildScreenReport(w);
            if (options.trace && t >= nextDump) {
                // What the pilot sees, every few seconds.
                nextDump = t + 5.0;
                for (const screen::Item& it : report.items)
                    if (it.kind == screen::ItemKind::Text || it.kind == screen::ItemKind::Button ||
                        it.kind == screen::ItemKind::Marker)
                        std::printf("    sees %s%s %s \"%s\" %s %s\n", screen::kindName(it.kind),
                                    it.interactive ? "*" : "", it.path.c_str(), it.text.c_str(), it.markerKind.c_str(),
                                    it.distance.c_str());
                for (const screen::Item& it : report.items)
                    if (it.kind == screen::ItemKind::Panel && it.opaque)
                        std::printf("    sees panel %s %s\n", it.path.c_str(), screen::describe(it.rect).c_str());
                for (const screen::Pointer& p : report.pointers)
                    std::printf("    sees pointer %s (%.2f, %.2f)\n", p.kind.c_str(), p.dx, p.dy);
            }
            // Asked again because the report may have been built for the coverage count alone.
            if (pilot.wantsLook(t)) pilot.look(report, t);
            if (playing) {
                screen::PixelRect goal = screen::goalRect(w);
                if (!goal.empty()) {
                    ++r.goalFrames;
                    if (screen::coveredShare(report, goal) > 0.5f) ++r.goalCoveredFrames;
                }
            }
        }
        // With the default reaction of 0.3 s, an answer arrives here about 18 frames after its
        // look, while later looks may already be queued behind it.
        for (const novice::Answer& a : pilot.due(t)) {
            hands.carryOut(a);
            if (options.trace && t >= nextTrace) {
                nextTrace = t + 1.0;
                std::string keys;
                for (const std::string& k : a.held) keys += " " + k;
                for (const std::string& k : a.taps) keys += " tap " + k;
                std::printf("  t=%6.1f  %s:%s\n", t, a.thought.c_str(), keys.c_str());
            }
        }
        // The first winning frame fixes the time; the loop then runs on until ended() accepts it.
        if (gm.gamewin && wonAt < 0) {
            wonAt = t;
            hands.releaseAll();
        }
        if (r.ended(t, wonAt)) return r;
        session.frame(kDt);
        hands.afterFrame();
    }
    // Reached when the frames run out before ended() has stopped the run.
    r.outcome = AutoplayResult::Outcome::Stuck;
    r.seconds = w.time().time - start;
    if (!gm.b_IsTimeEnable) r.detail = "the countdown never ran";
    return r;
}

}  // namespace app
