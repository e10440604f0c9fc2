/*
 * Checks which animation clip the jet ski rider plays, and how a companion follows its leader. The
 * rider is reached by two routes: fixedUpdate, which picks a clip from speed, gear and held
 * buttons, and named button events sent through call, which play or stop a clip directly or after
 * a delay. The vehicle component is disabled, so its speed and gear change when a test sets the
 * speed or steps it by hand. The companion test moves both objects itself and reads the distance,
 * the clip and the agent's destination after one frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/NavAgent.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game.h"
#include "game/craft/CompanionFollower.h"
#include "game/craft/JetSkiRideAnimation.h"
#include "game/state/GameManager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Looping matters: a clip of 1 s that ended by itself would look like a stop in the test that
// waits up to 2 s for one.
engine::AnimationClip clip(const std::string& name) {
    engine::AnimationClip c;
    c.name = name;
    c.length = 1;
    c.wrap = engine::WrapMode::Loop;
    return c;
}

// A jet ski reduced to what the animation rule reads: the vehicle, the four hold buttons and the
// model's clip player.
struct JetSki : ::testing::Test {
    engine::World w;
    engine::VehicleController* vehicle = nullptr;
    engine::Animation* anim = nullptr;
    JetSkiRideAnimation* surfer = nullptr;
    engine::HoldButton *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr;

    void SetUp() override {
        engine::registerEngineTypes();
        game::registerGameTypes();
        game::resetGameState();
        w.makeCurrent();
        auto button = [&](const char* n) { return w.createObject(n)->addComponent<engine::HoldButton>(); };
        gas = button("Gas");
        brake = button("Brake");
        left = button("Left");
        right = button("Right");

        engine::GameObject* ship = w.createObject("JetSki");
        ship->addComponent<engine::Rigidbody>()->useGravity = false;
        vehicle = ship->addComponent<engine::VehicleController>();
        vehicle->gasButton.reset(gas);
        vehicle->brakeButton.reset(brake);
        vehicle->leftButton.reset(left);
        vehicle->rightButton.reset(right);
        // The rule is checked step by step below; the vehicle must not drive on its own.
        vehicle->setEnabled(false);

        engine::GameObject* model = w.createObject("Model", &ship->transform());
        anim = model->addComponent<engine::Animation>();
        anim->playAutomatically = false;
        anim->clips = {clip("Right"), clip("Left"), clip("Boatani")};
        anim->clip = "Boatani";
        model->addComponent<engine::AudioSource>()->playOnAwake = false;
        surfer = model->addComponent<JetSkiRideAnimation>();
        surfer->ship.reset(ship);
        surfer->boat.reset(model);
        w.frame(kDt);  // start hooks: the surfer finds its clip player
    }

    // Engages reverse the way a player does: brake held at a standstill.
    void engageReverse() {
        brake->held = true;
        vehicle->fixedUpdate();
        ASSERT_TRUE(vehicle->reverseGear());
    }
    // Gives the first playing clip in this order, so a lean hides a throttle clip running beside
    // it; an empty result means that none of the three plays.
    std::string playing() const {
        for (const char* c : {"Right", "Left", "Boatani"})
            if (anim->isPlaying(c)) return c;
        return "";
    }
    float throttleSpeed() { return anim->state("Boatani")->speed; }
};

TEST_F(JetSki, AnimationRule) {
    struct Case {
        const char* what;
        float speed;
        bool reverse, gas, brake, left, right;
        const char* before;  // clip playing before the step
        const char* after;
        float throttle;  // speed of the "Boatani" state afterwards (when it plays)
    } cases[] = {
        {"at rest nothing plays, whatever is held", 0, false, true, false, false, true, "Boatani", "", 0},
        {"just below 3 stops a lean", 2.99f, false, false, false, false, true, "Right", "", 0},
        {"exactly 3 with gas throttles forwards", 3, false, true, false, false, false, "", "Boatani", 1},
        {"reverse gear with brake throttles backwards", 6, true, false, true, false, false, "", "Boatani", -1},
        {"gas with a lean held: throttle, no lean", 10, false, true, false, true, false, "", "Boatani", 1},
        {"forward gear with brake: only the lean", 10, false, false, true, false, true, "", "Right", 0},
        {"forward gear with brake and no lean changes nothing", 10, false, false, true, false, false, "Left", "Left",
         0},
        {"left without gas leans left", 10, false, false, false, true, false, "", "Left", 0},
        {"right wins over left", 10, false, false, false, true, true, "", "Right", 0},
        {"nothing held keeps the throttle clip", 10, false, false, false, false, false, "Boatani", "Boatani", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        anim->stop();
        gas->held = brake->held = left->held = right->held = false;
        // The cases share one vehicle, and the gear changes at a standstill, so speed goes to 0
        // before the gear is set up.
        vehicle->setSpeed(0);
        if (c.reverse)
            engageReverse();
        else if (vehicle->reverseGear()) {
            gas->held = true;  // gas at a standstill leaves reverse
            vehicle->fixedUpdate();
        }
        ASSERT_EQ(vehicle->reverseGear(), c.reverse);
        if (*c.before) anim->play(c.before);
        // The reverse case leaves this state at -1. Without the reset, the last case, where the
        // rule changes nothing, could read a leftover instead of 1.
        anim->state("Boatani")->speed = 1;
        // Buttons are set after the gear step, because engaging or leaving reverse holds brake or
        // gas and would otherwise leak into the case.
        gas->held = c.gas;
        brake->held = c.brake;
        left->held = c.left;
        right->held = c.right;
        vehicle->setSpeed(c.speed);
        surfer->fixedUpdate();
        EXPECT_EQ(playing(), c.after);
        if (std::string(c.after) == "Boatani") {
            EXPECT_FLOAT_EQ(throttleSpeed(), c.throttle);
        }
    }
}

TEST_F(JetSki, ReleasingGasOrBrakeStopsTheThrottleLater) {
    struct Case {
        const char* release;
        float delay;
    } cases[] = {{"race", 2.0f}, {"brake", 1.0f}};
    // Moving with nothing held, so the per-step rule leaves the throttle clip alone.
    vehicle->setSpeed(20);
    // A speed of 20 also keeps the rule that stops clips below 3 out of the way while frames run.
    for (auto& c : cases) {
        SCOPED_TRACE(c.release);
        surfer->call("racedown");
        EXPECT_EQ(playing(), "Boatani");
        surfer->call(c.release);
        // The two loops bracket the delay: for the 2 s case about 114 frames end near 1.9 s with
        // the clip still playing, and about 12 more end near 2.1 s with it stopped.
        for (int i = 0; i < static_cast<int>((c.delay - 0.1f) / kDt); ++i) w.frame(kDt);
        EXPECT_EQ(playing(), "Boatani");
        for (int i = 0; i < static_cast<int>(0.2f / kDt); ++i) w.frame(kDt);
        EXPECT_EQ(playing(), "");
    }
}

// No frame runs between these calls, so the fixed-step rule, which stops the clips at rest, cannot
// undo what an event has played.
TEST_F(JetSki, ButtonEventsPlayTheirClips) {
    surfer->call("brakedown");
    EXPECT_EQ(playing(), "Boatani");
    EXPECT_FLOAT_EQ(throttleSpeed(), -1);
    surfer->call("left");
    EXPECT_EQ(playing(), "Left");
    surfer->call("for1");
    EXPECT_EQ(playing(), "");
    surfer->call("right");
    EXPECT_EQ(playing(), "Right");
    surfer->call("for2");
    EXPECT_EQ(playing(), "");
}

TEST(Companion, IdlesWithinTwoUnitsAndSwimsFarther) {
    engine::registerEngineTypes();
    game::registerGameTypes();
    engine::World w;
    w.makeCurrent();
    engine::GameObject* leader = w.createObject("Player");
    engine::GameObject* follower = w.createObject("Friend");
    auto* agent = follower->addComponent<engine::NavAgent>();
    agent->isStopped = true;  // the test moves it by hand
    auto* anim = follower->addComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->clips = {clip("Idel"), clip("Swimming")};
    auto* follow = w.createObject("Follower")->addComponent<CompanionFollower>();
    follow->truck.reset(leader);
    follow->car.reset(follower);

    // Neighbouring cases expect different clips, so a step that changes nothing fails. Exactly 2
    // still idles, and 2.01 swims.
    struct Case {
        float distance;
        const char* clip;
    } cases[] = {{5, "Swimming"}, {2.0f, "Idel"}, {2.01f, "Swimming"}, {0, "Idel"}};
    for (auto& c : cases) {
        leader->transform().setPosition({c.distance, 0, 0});
        follower->transform().setPosition({0, 0, 0});
        w.frame(kDt);
        EXPECT_NEAR(follow->zDist, c.distance, 1e-4);
        EXPECT_TRUE(anim->isPlaying(c.clip)) << c.distance;
        // The destination follows the leader even while the companion idles.
        EXPECT_NEAR(agent->destination().x, c.distance, 1e-4);
    }

    // Disabled (before the chain enables it) it does nothing.
    follow->setEnabled(false);
    leader->transform().setPosition({9, 0, 0});
    w.frame(kDt);
    // The last case left the distance at 0; a running follower would have written 9.
    EXPECT_NEAR(follow->zDist, 0, 1e-4);
}

}  // namespace
