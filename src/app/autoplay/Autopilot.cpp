/*
 * Plays a level by pressing the game's own controls and judges how it ended. play() steps the
 * session frame by frame: it taps to dive, clicks the tutorial's button away, then lets the
 * level's plan drive while the countdown runs, until ended() sees a result or the steps run out.
 * Plans come from a table filled by registerPlan(), with the checkpoint-chain plan as the
 * fallback. A plan acts through hold(), click() and driveTowards(), which share the record of held
 * buttons and the game time that frame() refreshes.
 */
#include "app/autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/autoplay/LevelPlan.h"
#include "app/screen/LayoutCheck.h"
#include "app/screen/ScreenReportBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Motorbike.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/level/GameController.h"
#include "game/missions/CheckpointChain.h"
#include "game/missions/LevelGuide.h"
#include "game/state/GameManager.h"

namespace app {

namespace {

engine::GameObject* levelGroup(engine::World& w, int level) { return w.findByPath("Level" + std::to_string(level)); }

// A mission trigger belongs to the level when it sits in the level's group.
std::vector<engine::GameObject*> missionTriggers(engine::World& w, int level) {
    std::vector<engine::GameObject*> out;
    engine::GameObject* group = levelGroup(w, level);
    if (!group) return out;
    for (engine::GameObject* go : w.findAllWithTag("MissionCollider"))
        if (go->activeInHierarchy() && go->transform().isChildOf(&group->transform())) out.push_back(go);
    return out;
}

// A level has content once its group holds anything at all; the stubs are empty groups.
bool hasContent(engine::World& w, int level) {
    // A missing group counts as no content too, so play() skips the level instead of failing on
    // it.
    engine::GameObject* group = levelGroup(w, level);
    return group && group->transform().childCount() > 0;
}

}  // namespace

// Height is ignored, so a marker floating above the water is as near as the spot beneath it.
float flatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

std::string describe(int level, const AutoplayResult& r) {
    char buf[160];
    switch (r.outcome) {
        case AutoplayResult::Outcome::Complete:
            std::snprintf(buf, sizeof buf, "level %d: complete in %.1f s, %.0f s left", level, r.seconds, r.timeLeft);
            break;
        case AutoplayResult::Outcome::TimeOver:
            std::snprintf(buf, sizeof buf, "level %d: time over", level);
            break;
        case AutoplayResult::Outcome::GameOver:
            std::snprintf(buf, sizeof buf, "level %d: game over", level);
            break;
        case AutoplayResult::Outcome::NoContent:
            std::snprintf(buf, sizeof buf, "level %d: not built yet, skipped", level);
            break;
        case AutoplayResult::Outcome::Stuck:
            std::snprintf(buf, sizeof buf, "level %d: not finished after %.1f s", level, r.seconds);
            break;
    }
    // The rest is joined as a string, so a long detail is not cut to the buffer's size.
    std::string s = buf;
    if (r.goalFrames > 0) {
        std::snprintf(buf, sizeof buf, ", goal covered %.1f%% of frames", r.goalCoveredShare() * 100);
        s += buf;
    }
    if (!r.detail.empty()) s += " (" + r.detail + ")";
    return s;
}

// The session is kept by reference and must outlive the pilot.
Autopilot::Autopilot(Session& session, float dt) : session_(session), dt_(dt) {}
Autopilot::~Autopilot() = default;

engine::World& Autopilot::world() { return session_.world(); }

// The clock is copied after the step. It is game time, so the timers built on it stand still while
// the game is frozen.
void Autopilot::frame() {
    session_.frame(dt_);
    elapsed_ = session_.world().time().time;
}

void Autopilot::tap() {
    engine::World& w = session_.world();
    auto* in = w.get<engine::Input>();
    if (!in) return;
    engine::Vector2 at{640, 300};
    // The touch goes down in one frame and up in the next, so the game gets a frame to see each
    // state. A tap therefore costs two frames.
    in->beginTouch(0, at);
    frame();
    in->endTouch(0);
    frame();
}

engine::GameObject* Autopilot::findButton(const std::string& button) {
    engine::World& w = session_.world();
    if (button.find('/') != std::string::npos) return w.findByPath(button);
    return w.find(button);
}

bool Autopilot::hold(const std::string& button, bool on) {
    // The record is keyed by the exact string: a path and a bare name for the same button would be
    // two entries. A button not seen before starts as released, so releasing it returns true
    // without looking for it.
    bool& state = held_[button];
    if (state == on) return true;
    auto* events = session_.world().get<engine::EventSystem>();
    engine::GameObject* go = findButton(button);
    if (!events || !go) return false;
    if (on)
        events->press(*go);
    else
        events->release(*go);
    // Recorded only after the event went out, so a press that found no button is tried again on
    // the next call.
    state = on;
    return true;
}

bool Autopilot::held(const std::string& button) const {
    auto it = held_.find(button);
    return it != held_.end() && it->second;
}

void Autopilot::releaseAll() {
    // Unlike hold(), this marks the button released even when its object is gone, so a later press
    // is sent afresh.
    for (auto& [button, on] : held_)
        if (on) {
            auto* events = session_.world().get<engine::EventSystem>();
            if (engine::GameObject* go = findButton(button); go && events) events->release(*go);
            on = false;
        }
}

bool Autopilot::click(const std::string& button) {
    auto* events = session_.world().get<engine::EventSystem>();
    engine::GameObject* go = findButton(button);
    if (!events || !go) return false;
    return events->click(*go) == engine::ClickResult::Clicked;
}

float Autopilot::speedOf(engine::GameObject& craft) {
    // The controller may sit on the craft or on a parent; a vehicle is preferred to a motorbike.
    if (auto* vehicle = craft.getComponentInParent<engine::VehicleController>()) return vehicle->speed();
    if (auto* bike = craft.getComponentInParent<engine::MotorbikeController>()) return bike->speed();
    return 0.0f;
}

float Autopilot::driveTowards(engine::GameObject& craft, const engine::Vector3& point, const std::string& label,
                              const DriveOptions& opts) {
    const std::string gas = opts.buttons + "Gas", brake = opts.buttons + "Brake", left = opts.buttons + "Left",
                      right = opts.buttons + "Right";
    engine::Vector3 pos = craft.transform().position();
    engine::Vector3 f = craft.transform().forward();
    engine::Vector3 to = point - pos;
    // Facing +z with the point at (1, 0, 1) from the craft, side is 1 and ahead is 1, so the angle
    // is +45 degrees, to the right.
    float side = f.z * to.x - f.x * to.z;  // > 0: the point is to the right
    float ahead = f.x * to.x + f.z * to.z;
    float angle = std::atan2(side, ahead) * 57.29578f;
    float distance = flatDistance(point, pos);

    // Something solid close ahead: three feelers, and a turn towards the side with more room.
    engine::Vector3 eye = pos + engine::Vector3{0, 0.6f, 0};
    engine::Vector3 flatF = engine::Vector3{f.x, 0, f.z}.normalized();
    // The feelers stop short of the point so that what stands there is not taken for an obstacle:
    // a point 20 away gives a range of 16. Within 4 the range is no longer positive and the
    // feelers are off.
    const float range = opts.avoidObstacles ? std::min(opts.feelerRange, to.magnitude() - 4) : 0;
    // Returns the free distance in a direction, or 1e9 when nothing is hit or the feelers are off,
    // which never counts as blocked. Triggers are ignored, as the mission targets are meant to be
    // driven into.
    auto feel = [&](float deg) {
        engine::Vector3 d = engine::Quaternion::euler(0, deg, 0) * flatF;
        engine::RaycastHit hit;
        if (range > 0 && engine::Physics::raycast(eye + d * 2.0f, d, range, hit, engine::QueryTriggers::Ignore))
            return hit.distance;
        return 1e9f;
    };
    const float ahead0 = feel(0), leftRoom = feel(-14), rightRoom = feel(14);
    // The side feelers count only when close: with a range of 28, a hit to the side blocks below
    // 16.8.
    const bool blocked = ahead0 < range || leftRoom < range * 0.6f || rightRoom < range * 0.6f;
    float speed = speedOf(craft);
    if (trace && elapsed_ >= nextTrace_) {
        nextTrace_ = elapsed_ + 1.0;
        std::printf("  t=%6.1f  at (%7.1f, %5.1f, %7.1f)  %5.1f km/h  to %s  %+6.1f deg%s\n", elapsed_, pos.x, pos.y,
                    pos.z, speed, label.c_str(), angle, blocked ? "  blocked ahead" : "");
    }
    // Backing off overrides everything below. The turn is mirrored, since a craft going backwards
    // swings its nose the other way, and there is no dead zone.
    if (reverseUntil_ > elapsed_) {
        hold(gas, false);
        hold(brake, true);
        hold(left, angle > 0);
        hold(right, angle <= 0);
        return distance;
    }
    hold(brake, false);
    // Slow from t=10, the craft starts to back off just after 12.5 and does so until about 14. The
    // reset of slowSince_ gives it a new 2.5 s to get moving before the next attempt.
    if (speed < 2.0f) {
        if (slowSince_ < 0) slowSince_ = elapsed_;
        if (elapsed_ - slowSince_ > 2.5) {
            reverseUntil_ = elapsed_ + 1.5;
            slowSince_ = -1;
        }
    } else {
        slowSince_ = -1;
    }
    hold(gas, !(opts.slowWithin > 0 && distance < opts.slowWithin));
    // An obstacle takes priority over the point: the craft turns to the roomier side, and right
    // when both are equal. With the way clear, neither button is held inside the dead zone.
    bool wantRight = blocked ? rightRoom >= leftRoom : angle > opts.turnDeadZone;
    bool wantLeft = blocked ? !wantRight : angle < -opts.turnDeadZone;
    hold(right, wantRight);
    hold(left, wantLeft);
    return distance;
}

// --- plans ---------------------------------------------------------------------------------

void LevelPlan::won(Autopilot& pilot) { pilot.releaseAll(); }

// The default test; a plan overrides it when the flag alone does not mean the level is won.
bool LevelPlan::finished(Autopilot&) { return GameManager::Instance().gamewin; }

namespace {

std::map<int, PlanFactory>& plans() {
    // Created on first use, because plans register from static initialisers in other source files,
    // whose order is not fixed.
    static std::map<int, PlanFactory> table;
    return table;
}

// A checkpoint chain: the next target is the trigger closest to an active marker of the chain,
// else the closest trigger.
class ChainPlan : public LevelPlan {
public:
    void drive(Autopilot& pilot, int level) override {
        engine::World& w = pilot.world();
        CheckpointChain* chain = w.findObjectOfType<CheckpointChain>();
        if (!chain) return;
        // The object that carries the chain is the craft to drive.
        engine::GameObject& craft = chain->gameObject();
        engine::Vector3 pos = craft.transform().position();
        std::vector<engine::GameObject*> triggers = missionTriggers(w, level);
        if (triggers.empty()) {
            pilot.hold("HUD/Controls/Gas", false);
            return;
        }
        engine::GameObject* group = levelGroup(w, level);
        std::vector<engine::GameObject*> markers;
        for (auto& s : chain->stops)
            if (s && s->activeInHierarchy() && group && s->transform().isChildOf(&group->transform()))
                markers.push_back(s.get());
        engine::GameObject* target = nullptr;
        float best = 1e30f;
        // With a marker on, a trigger 2 from the marker and 80 from the craft beats one 50 from
        // the marker and 10 from the craft; with no marker on, the second wins.
        for (engine::GameObject* t : triggers) {
            engine::Vector3 tp = t->transform().position();
            float score = flatDistance(tp, pos);
            if (!markers.empty()) {
                score = 1e30f;
                for (engine::GameObject* m : markers)
                    score = std::min(score, flatDistance(tp, m->transform().position()));
            }
            if (score < best) {
                best = score;
                target = t;
            }
        }
        pilot.driveTowards(craft, target->transform().position(), target->name());
    }
};

}  // namespace

// Returns a value so that a namespace-scope constant can make the call at start-up. Registering a
// level again replaces its plan.
bool registerPlan(int level, PlanFactory factory) {
    plans()[level] = std::move(factory);
    return true;
}

std::unique_ptr<LevelPlan> planFor(int level) {
    auto it = plans().find(level);
    // The factory runs on each call, so a plan's timers and targets do not carry over from an
    // earlier run.
    if (it != plans().end()) return it->second();
    return chainPlan();
}

std::unique_ptr<LevelPlan> chainPlan() { return std::make_unique<ChainPlan>(); }

void Autopilot::countGoalCover(AutoplayResult& r) {
    const screen::PixelRect goal = screen::goalRect(world());
    // Frames without a goal on the view stay out of both counts, so they do not lower the share.
    if (goal.empty()) return;
    ++r.goalFrames;
    screen::ScreenReport report = screen::buildScreenReport(world());
    if (screen::coveredShare(report, goal) <= 0.5f) return;
    ++r.goalCoveredFrames;
    if (trace && elapsed_ >= nextCoverTrace_) {
        nextCoverTrace_ = elapsed_ + 1.0;
        // Names the opaque item that overlaps the goal most, at most once per second of game time.
        const screen::Item* worst = nullptr;
        for (const screen::Item& it : report.items)
            if (it.opaque && (!worst || it.rect.intersect(goal).area() > worst->rect.intersect(goal).area()))
                worst = &it;
        std::printf("  t=%6.1f  the goal %s is covered, most by %s %s\n", elapsed_, screen::describe(goal).c_str(),
                    worst ? worst->path.c_str() : "?", worst ? screen::describe(worst->rect).c_str() : "");
    }
}

bool AutoplayResult::ended(double now, double wonAt) {
    const GameManager& gm = GameManager::Instance();
    // The win is tested first, so a level won as the countdown runs out still counts as complete.
    // Without a recorded win moment, the time is the current one.
    if (GameController::instance && GameController::instance->win) {
        outcome = Outcome::Complete;
        seconds = wonAt >= 0 ? wonAt : now;
        timeLeft = gm.timer;
        return true;
    }
    // A low timer counts only while the countdown is enabled; before the dive its value says
    // nothing about the outcome.
    if (gm.b_IsGameOver || gm.time || (gm.b_IsTimeEnable && gm.timer < 1)) {
        outcome = Outcome::TimeOver;
        seconds = now;
        return true;
    }
    if (gm.gameover) {
        outcome = Outcome::GameOver;
        seconds = now;
        return true;
    }
    return false;
}

AutoplayResult Autopilot::play(int level, double limitSeconds) {
    AutoplayResult r;
    engine::World& w = session_.world();
    // One step runs before the level's group is looked at, and the level's time is counted from
    // after it.
    frame();
    if (!hasContent(w, level)) {
        r.outcome = AutoplayResult::Outcome::NoContent;
        return r;
    }
    const double start = w.time().time;
    GameManager& gm = GameManager::Instance();
    std::unique_ptr<LevelPlan> plan = planFor(level);
    bool tapped = false;
    double wonAt = -1;
    // The limit is in steps, about 3600 for 60 s at 1/60 s, so the loop ends even if the game time
    // stands still.
    const long maxFrames = static_cast<long>(limitSeconds / dt_) + 1;
    for (long i = 0; i < maxFrames; ++i) {
        double t = w.time().time - start;
        if (onFrame) onFrame();
        if (!tapped && t > 1.0) {
            tap();
            tapped = true;
            // The tap ran two frames, so t is out of date; start the step again.
            continue;
        }
        if (tapped && !gm.b_IsTimeEnable) {
            // The first-visit tutorial waits for its button.
            if (engine::GameObject* panel = w.find("TutorialPanel"))
                if (engine::Transform* ok = panel->transform().find("OkBtn"))
                    if (auto* events = w.get<engine::EventSystem>()) events->click(ok->gameObject());
        }
        // Asked once per step, before driving, so the plan presses nothing more in the step that
        // sees the win.
        const bool finished = plan->finished(*this);
        if (gm.b_IsTimeEnable && !finished) {
            plan->drive(*this, level);
            countGoalCover(r);
        }
        // Only the first win is noted: won() runs once, and wonAt keeps that moment while the loop
        // waits for the level controller to confirm it.
        if (finished && wonAt < 0) {
            wonAt = w.time().time - start;
            plan->won(*this);
        }
        if (r.ended(t, wonAt)) return r;
        frame();
    }
    // The steps ran out. The detail tells how far the run got, and stays empty when the countdown
    // was still running.
    r.outcome = AutoplayResult::Outcome::Stuck;
    r.seconds = w.time().time - start;
    if (!tapped)
        r.detail = "never dived";
    else if (!gm.b_IsTimeEnable)
        r.detail = "the dive never ended";
    return r;
}

}  // namespace app
