/*
 * Checks the tween system, from the easing curves up to chained colour fades. Tests on a world
 * start tweens, step it in frames of 1/64 s and compare the transform or colour with a value
 * worked out by hand. Small components play the users of the system: they receive completion calls
 * by name, offer a colour, or start tweens from their own callbacks. Moves are told apart by
 * object and kind, so a different move on the same object replaces the running one, while colour
 * fades run side by side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/ColorFade.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so frame counts hit times exactly

// Counts the completion methods it receives.
struct Receiver : Behaviour {
    ENGINE_TYPE(Receiver, Behaviour, "Receiver")
    std::vector<std::string> calls;
    int lastArg = 0;
    void moveDown() { calls.push_back("moveDown"); }
    void startMoving() { calls.push_back("startMoving"); }
    void withArg(int v) {
        lastArg = v;
        calls.push_back("withArg");
    }
    // Completions are requested by name, so a method has to be bound here before setOnComplete()
    // can reach it.
    static void bind(TypeBuilder<Receiver>& t) {
        t.method("moveDown", &Receiver::moveDown);
        t.method("startMoving", &Receiver::startMoving);
        t.method("withArg", &Receiver::withArg);
    }
};

// A component whose colour is only reachable through its reflected "color" field.
struct Tinted : Component {
    ENGINE_TYPE(Tinted, Component, "Tinted")
    Color color = Color::white();
    static void bind(TypeBuilder<Tinted>& t) { t.field("color", &Tinted::color); }
};

// A component that offers its colour directly.
struct Shown : Component, ColorTarget {
    ENGINE_TYPE(Shown, Component, "Shown")
    Color shown = Color::black();
    // Lets a test tell that the colour came in through setTweenColor() and not by some other
    // route.
    int writes = 0;
    Color tweenColor() const override { return shown; }
    void setTweenColor(const Color& c) override {
        shown = c;
        ++writes;
    }
};

// The completion-chained oscillator: each phase names the other as its completion method.
struct Bobber : Behaviour {
    ENGINE_TYPE(Bobber, Behaviour, "Bobber")
    int ups = 0, downs = 0;
    void start() override { startMoving(); }
    void startMoving() {
        ++ups;
        // One unit at speed 2 takes 0.5 s. After the first phase, each one is requested from
        // inside the completion of the other, so the motion goes on without a timer or any state
        // kept here.
        Tween::moveTo(gameObject(), TweenArgs().setY(1).setSpeed(2).setLocal().setOnComplete("moveDown"));
    }
    void moveDown() {
        ++downs;
        Tween::moveTo(gameObject(), TweenArgs().setY(0).setSpeed(2).setLocal().setOnComplete("startMoving"));
    }
    static void bind(TypeBuilder<Bobber>& t) {
        t.method("startMoving", &Bobber::startMoving);
        t.method("moveDown", &Bobber::moveDown);
    }
};

// Requests a time-0 tween in Update and looks at the result in LateUpdate.
struct SameFrame : Behaviour {
    ENGINE_TYPE(SameFrame, Behaviour, "SameFrame")
    bool requested = false;
    // A negative value means not sampled yet. Only the first LateUpdate is kept, so a tween
    // applied one frame late would leave 0 here for good instead of 7.
    float seenInLate = -1;
    void update() override {
        if (!requested) Tween::moveTo(gameObject(), TweenArgs().setY(7).setTime(0).setLocal());
        requested = true;
    }
    void lateUpdate() override {
        if (seenInLate < 0) seenInLate = transform().localPosition().y;
    }
};

// Gives each test a new world with one object at the origin, since gtest builds a fixture per
// test. The type registry is a shared instance, so the same types are added to it again before
// every test. The go pointer must not be followed once a test has destroyed the object.
struct TweenFixture : ::testing::Test {
    World world;
    GameObject* go = nullptr;
    void SetUp() override {
        auto& r = TypeRegistry::instance();
        r.add<Receiver>();
        r.add<Tinted>();
        r.add<Shown>();
        r.add<Bobber>();
        r.add<SameFrame>();
        go = world.createObject("Mover");
    }
    void run(float seconds) {
        // Times that are multiples of 1/64 s are hit exactly, such as 16 frames for 0.25 s. Others
        // go to the nearest frame: 4.9 s is 313.6 frames, so 314 are run.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world.frame(kDt);
    }
    float y() const { return go->transform().localPosition().y; }
    // Looks for the words anywhere inside the last 50 log messages, so a test need not know the
    // full text of a message.
    static bool logged(const std::string& words) {
        for (auto& e : Log::tail(50))
            if (e.message.find(words) != std::string::npos) return true;
        return false;
    }
};

// --- easing ----------------------------------------------------------------------------------

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the curves by their number, which relies on the enum values running from 0 to
    // kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(easeName(e));
        EXPECT_NEAR(evaluateEase(e, 0.0f), 0.0f, 1e-5f);
        // Punch is the one curve that ends where it began, so a tween using it returns to its
        // start value.
        EXPECT_NEAR(evaluateEase(e, 1.0f), e == Ease::Punch ? 0.0f : 1.0f, 1e-5f);
        // Names round-trip, whatever their case.
        ASSERT_TRUE(parseEase(easeName(e)).has_value());
        EXPECT_EQ(*parseEase(easeName(e)), e);
    }
    EXPECT_EQ(parseEase("EASEINOUTQUAD"), Ease::EaseInOutQuad);
    // An unknown name gives an empty result and not some default curve, which lets the caller
    // report it.
    EXPECT_FALSE(parseEase("easeInOutWobble").has_value());
}

TEST(Easing, MidpointsOfTheStandardCurves) {
    // The expected values follow from the usual formulas. EaseOutQuad at 0.5 is 1 - 0.5 * 0.5 =
    // 0.75, and EaseOutQuint is 1 - 0.5^5 = 0.96875. In and out forms mirror each other, so the
    // two bounce values, 0.234375 and 0.765625, add up to 1. EaseInOutQuad is sampled at 0.25
    // because every symmetric in-out curve gives 0.5 at the middle.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::EaseInQuad, 0.5f, 0.25f},
        {Ease::EaseOutQuad, 0.5f, 0.75f},    {Ease::EaseInOutQuad, 0.25f, 0.125f},
        {Ease::EaseInCubic, 0.5f, 0.125f},   {Ease::EaseOutCubic, 0.5f, 0.875f},
        {Ease::EaseInOutCubic, 0.5f, 0.5f},  {Ease::EaseInQuart, 0.5f, 0.0625f},
        {Ease::EaseOutQuint, 0.5f, 0.96875f}, {Ease::EaseInSine, 0.5f, 0.29289322f},
        {Ease::EaseOutSine, 0.5f, 0.70710678f}, {Ease::EaseInExpo, 0.5f, 0.03125f},
        {Ease::EaseOutExpo, 0.5f, 0.96875f}, {Ease::EaseInCirc, 0.5f, 0.1339746f},
        {Ease::EaseOutBack, 0.5f, 1.0876975f}, {Ease::EaseInBack, 0.5f, -0.0876975f},
        {Ease::EaseOutBounce, 0.5f, 0.765625f}, {Ease::EaseInBounce, 0.5f, 0.234375f},
        {Ease::EaseInOutElastic, 0.5f, 0.5f}, {Ease::EaseInOutBounce, 0.5f, 0.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(easeName(c.ease));
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f);
    }
    // The springy curves overshoot on the way; punch swings out and comes back.
    EXPECT_GT(evaluateEase(Ease::EaseOutElastic, 0.1f), 1.0f);
    EXPECT_GT(evaluateEase(Ease::Spring, 0.5f), 1.0f);
    EXPECT_GT(evaluateEase(Ease::Punch, 1.0f / 12), 0.9f);
}

// --- moves, spaces, speed ----------------------------------------------------------------------

TEST_F(TweenFixture, MoveIsAbsoluteAndKeepsTheAxesNotNamed) {
    go->transform().setLocalPosition({5, 0, -2});
    Tween::moveTo(*go, TweenArgs().setY(3).setTime(1).setLocal());
    // 32 frames are exactly half the duration, and with no easing named the way is linear, so y is
    // half of 3.
    run(0.5f);
    EXPECT_NEAR(y(), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 5);
    EXPECT_FLOAT_EQ(go->transform().localPosition().z, -2);
    run(0.5f);
    EXPECT_FLOAT_EQ(y(), 3);
    // A finished tween is removed, not kept at its end value, so the object counts none.
    EXPECT_EQ(Tween::count(*go), 0);
}

TEST_F(TweenFixture, LocalAndWorldSpaceUnderAMovedParent) {
    GameObject* parent = world.createObject("Parent");
    parent->transform().setLocalPosition({0, 10, 0});
    GameObject* a = world.createObject("A", &parent->transform());
    GameObject* b = world.createObject("B", &parent->transform());
    // Under the parent at height 10, a local target of 3 ends at world height 13. The same target
    // in world space ends at 3, which is -7 as seen from the parent.
    Tween::moveTo(*a, TweenArgs().setY(3).setTime(0.5f).setLocal());
    Tween::moveTo(*b, TweenArgs().setY(3).setTime(0.5f));  // world space is the default
    run(1);
    EXPECT_NEAR(a->transform().position().y, 13, 1e-4f);
    EXPECT_NEAR(b->transform().position().y, 3, 1e-4f);
    EXPECT_NEAR(b->transform().localPosition().y, -7, 1e-4f);
}

TEST_F(TweenFixture, SpeedGivesTheDurationFromTheDistance) {
    // The expected duration in seconds is distance divided by speed. Scaling from (1, 1, 1) to (4,
    // 1, 1) covers 3 units, so speed 1 takes 3 s. Rotations count the full angle named, turns
    // included: 108000 degrees at 200 per second take 540 s.
    struct Case {
        TweenKind kind;
        TweenArgs args;
        float expected;
    } cases[] = {
        {TweenKind::Move, TweenArgs().setZ(10).setSpeed(2).setLocal(), 5.0f},
        {TweenKind::Rotate, TweenArgs().setY(1080).setSpeed(35).setLocal(), 1080.0f / 35},
        {TweenKind::Rotate, TweenArgs().setX(108000).setSpeed(200).setLocal(), 540.0f},
        {TweenKind::Scale, TweenArgs().setPosition({4, 1, 1}).setSpeed(1), 3.0f},
        {TweenKind::Move, TweenArgs().setZ(10).setSpeed(2).setTime(1).setLocal(), 5.0f},  // speed wins
        {TweenKind::Move, TweenArgs().setZ(10).setLocal(), 1.0f},                         // neither: 1 s
    };
    for (auto& c : cases) {
        // Each case gets its own object, so that the moves do not replace one another and each
        // distance is measured from an untouched transform.
        GameObject* o = world.createObject("O");
        Tween::start(c.kind, *o, c.args);
        world.frame(kDt);
        auto d = TweenSystem::of(world).duration(*o, c.kind);
        ASSERT_TRUE(d.has_value());
        EXPECT_NEAR(*d, c.expected, 1e-3f);
    }
    // And the move really takes that long.
    Tween::moveTo(*go, TweenArgs().setZ(10).setSpeed(2).setLocal());
    // This runs 314 frames, or 4.906 s, just short of the 5 s needed; the next 13 frames take it
    // to 5.109 s.
    run(4.9f);
    EXPECT_LT(go->transform().localPosition().z, 10);
    run(0.2f);
    EXPECT_FLOAT_EQ(go->transform().localPosition().z, 10);
}

TEST_F(TweenFixture, EasingShapesTheWay) {
    Tween::moveTo(*go, TweenArgs().setY(1).setTime(1).setEase("easeInQuad").setLocal());
    run(0.5f);
    EXPECT_NEAR(y(), 0.25f, 1e-4f);
}

// --- loops -------------------------------------------------------------------------------------

TEST_F(TweenFixture, LoopRestartsFromTheStartValue) {
    auto* rx = go->addComponent<Receiver>();
    Tween::moveTo(*go, TweenArgs().setY(1).setTime(1).setLoop(LoopType::Loop).setLocal().setOnComplete("moveDown"));
    // Whole passes are cut off the time: at 2.5 s two passes are done and the third is half-way,
    // so y is 0.5. Restarting from the current value instead of the start value would leave y at 1
    // after the first pass.
    struct Sample {
        float at, y;
    } samples[] = {{0.25f, 0.25f}, {1.25f, 0.25f}, {2.5f, 0.5f}, {3.75f, 0.75f}};
    float now = 0;
    for (auto& s : samples) {
        run(s.at - now);
        now = s.at;
        EXPECT_NEAR(y(), s.y, 1e-3f) << "at " << s.at;
    }
    EXPECT_EQ(Tween::count(*go), 1);
    // By 3.75 s three passes have ended and the fourth is under way, so a looping tween reports
    // each pass and still counts as running.
    EXPECT_EQ(rx->calls.size(), 3u);  // one per finished pass
}

TEST_F(TweenFixture, PingPongTurnsAtEachEnd) {
    go->transform().setLocalPosition({0, 2, 0});
    Tween::moveTo(*go, TweenArgs().setY(4).setTime(1).setLoop(LoopType::PingPong).setLocal());
    // Odd passes rise from 2 to 4 and even ones fall back. At 1.25 s the second pass has gone a
    // quarter of the way down, 4 - 0.5 = 3.5; at 3.75 s the fourth is three quarters down, at 2.5.
    struct Sample {
        float at, y;
    } samples[] = {{0.25f, 2.5f}, {1.25f, 3.5f}, {2.25f, 2.5f}, {3.75f, 2.5f}, {4.5f, 3.0f}, {5.75f, 2.5f}};
    float now = 0;
    for (auto& s : samples) {
        run(s.at - now);
        now = s.at;
        EXPECT_NEAR(y(), s.y, 1e-3f) << "at " << s.at;
    }
}

// --- family rules ------------------------------------------------------------------------------

TEST_F(TweenFixture, IdenticalRequestEachFrameRunsOneTween) {
    TweenArgs args = TweenArgs().setZ(460.5f).setTime(15).setLoop(LoopType::Loop).setLocal();
    TweenId first = Tween::moveTo(*go, args);
    for (int i = 0; i < 64 * 3; ++i) {
        // Getting the first id back shows that the request was recognised as the running tween.
        // Were it restarted each frame, z would never get further than the first step.
        EXPECT_EQ(Tween::moveTo(*go, args), first);
        world.frame(kDt);
    }
    EXPECT_EQ(Tween::count(*go), 1);
    EXPECT_NEAR(go->transform().localPosition().z, 460.5f * 3 / 15, 1e-2f);
    // After 15 s it is back at the start and rising again.
    for (int i = 0; i < 64 * 13; ++i) {
        Tween::moveTo(*go, args);
        world.frame(kDt);
    }
    // 3 s and 13 s make 16 s in all, one second into the second pass of 15 s, hence a fifteenth of
    // the way.
    EXPECT_NEAR(go->transform().localPosition().z, 460.5f * 1 / 15, 1e-1f);
}

TEST_F(TweenFixture, DifferentTweenOfTheSameKindReplacesTheRunningOne) {
    auto* rx = go->addComponent<Receiver>();
    Tween::moveTo(*go, TweenArgs().setY(10).setTime(10).setLocal().setOnComplete("moveDown"));
    Tween::rotateTo(*go, TweenArgs().setY(90).setTime(4).setLocal());
    run(1);
    EXPECT_NEAR(y(), 1, 1e-3f);
    // Same object and kind but other arguments, so this takes the place of the first move at y =
    // 1. The rotation is of another kind and keeps running.
    Tween::moveTo(*go, TweenArgs().setY(0).setTime(1).setLocal());
    world.frame(kDt);
    EXPECT_EQ(Tween::count(*go), 2);  // the new move and the rotation
    EXPECT_EQ(TweenSystem::of(world).count(*go, TweenKind::Move), 1);
    run(1);
    EXPECT_NEAR(y(), 0, 1e-4f);
    // Long enough for the first move to have reached its 10 s end, so a tween that was only hidden
    // would show up now, in y or in the completion calls.
    run(10);
    EXPECT_NEAR(y(), 0, 1e-4f);
    EXPECT_TRUE(rx->calls.empty());  // the replaced tween never completes
    EXPECT_NEAR(go->transform().localEulerAngles().y, 90, 1e-2f);
}

TEST_F(TweenFixture, ADelayedReplacementTakesOverWhenItStarts) {
    Tween::moveTo(*go, TweenArgs().setY(10).setTime(10).setLocal());
    // The delay belongs to the replacement alone. The first move goes on at 1 unit per second
    // until the delay is over, and the second then starts from where that left the object, about y
    // = 1.
    Tween::moveTo(*go, TweenArgs().setY(-5).setTime(1).setDelay(1).setLocal());
    run(1);
    EXPECT_NEAR(y(), 1, 1e-2f);  // the first kept moving during the delay
    run(1);
    EXPECT_NEAR(y(), -5, 1e-4f);
    // Nothing is left: the first move ended when the second took over and does not carry on
    // towards 10 afterwards.
    EXPECT_EQ(Tween::count(*go), 0);
}

TEST_F(TweenFixture, RestartingBeforeTheEndSettlesIntoAShorterSwing) {
    // A wait of 1 s between moves of 2 s: each move replaces the one before half-way.
    float lo = 1e9f, hi = -1e9f;
    bool down = true;
    for (int step = 0; step < 12; ++step) {
        // Targets are absolute, so the step of 0.3 is added to the current height. Only half of
        // each 2 s move runs before the next one, so the object covers 0.15 per step and swings
        // between 0 and -0.15.
        float target = y() + (down ? -0.3f : 0.3f);
        Tween::moveTo(*go, TweenArgs().setY(target).setTime(2).setLocal());
        down = !down;
        for (int i = 0; i < 64; ++i) {
            world.frame(kDt);
            // The first four steps are left out, so that only the settled swing is measured.
            if (step >= 4) {
                lo = std::min(lo, y());
                hi = std::max(hi, y());
            }
        }
    }
    EXPECT_NEAR(hi, 0, 0.01f);
    EXPECT_NEAR(lo, -0.15f, 0.01f);
}

TEST_F(TweenFixture, AnObjectsTweensPauseAndResumeTogether) {
    Tween::moveTo(*go, TweenArgs().setY(1).setTime(1).setLocal());
    Tween::scaleTo(*go, TweenArgs().setPosition({2, 2, 2}).setTime(1));
    GameObject* other = world.createObject("Other");
    Tween::moveTo(*other, TweenArgs().setY(1).setTime(1).setLocal());
    run(0.5f);
    // Pausing goes by object: both the move and the scaling stop half-way, at 0.5 and 1.5, while
    // the other object's tween runs to its end.
    Tween::pause(*go);
    EXPECT_TRUE(TweenSystem::of(world).isPaused(*go));
    run(2);
    EXPECT_NEAR(y(), 0.5f, 1e-3f);
    EXPECT_NEAR(go->transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(other->transform().localPosition().y, 1);  // not paused
    // While paused, the same request is still the running tween (a lift's up button).
    Tween::moveTo(*go, TweenArgs().setY(1).setTime(1).setLocal());
    // Still one move and one scaling. The repeated request neither added a tween nor started the
    // move over, so the remaining half second is enough to finish it.
    EXPECT_EQ(Tween::count(*go), 2);
    Tween::resume(*go);
    run(0.5f);
    EXPECT_FLOAT_EQ(y(), 1);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2);
}

TEST_F(TweenFixture, PauseAlsoHoldsTheDelay) {
    Tween::moveTo(*go, TweenArgs().setY(1).setTime(0).setDelay(1).setLocal());
    run(0.5f);
    Tween::pause(*go);
    run(3);
    EXPECT_FLOAT_EQ(y(), 0);
    Tween::resume(*go);
    // Half a second of the delay was used before the pause. These 29 frames bring it to 0.953 s,
    // still waiting, and the 6 after them to 1.047 s, past the delay.
    run(0.45f);
    EXPECT_FLOAT_EQ(y(), 0);
    run(0.1f);
    EXPECT_FLOAT_EQ(y(), 1);
}

// --- completion ---------------------------------------------------------------------------------

TEST_F(TweenFixture, CompletionIsCalledByNameOnItsTarget) {
    GameObject* ctrl = world.createObject("GamePlay");
    auto* onCtrl = ctrl->addComponent<Receiver>();
    auto* onSelf = go->addComponent<Receiver>();
    // The target is the x the object already has, yet the tween still takes its full 0.5 s before
    // it completes. The call goes to the controller even though the tweened object has a method of
    // the same name.
    Tween::moveTo(*go, TweenArgs().setX(0).setTime(0.5f).setLocal().setOnComplete("moveDown", ctrl));
    // A null target means the tweened object itself, and the last argument is handed to the
    // method, here as its int parameter.
    Tween::rotateTo(*go, TweenArgs().setX(10).setTime(0.25f).setLocal().setOnComplete("withArg", nullptr, 7));
    run(0.4f);
    EXPECT_EQ(onSelf->calls, std::vector<std::string>{"withArg"});  // default target: the tweened object
    EXPECT_EQ(onSelf->lastArg, 7);
    EXPECT_TRUE(onCtrl->calls.empty());
    run(0.2f);
    EXPECT_EQ(onCtrl->calls, std::vector<std::string>{"moveDown"});
    // An unknown name is a logged error, not a crash.
    Tween::moveTo(*go, TweenArgs().setX(1).setTime(0).setOnComplete("noSuchMethod"));
    world.frame(kDt);
    EXPECT_TRUE(logged("no method \"noSuchMethod\""));
}

TEST_F(TweenFixture, CompletionChainedPhasesOscillate) {
    auto* b = go->addComponent<Bobber>();
    run(0.25f);
    // The tolerance allows for a frame of lag at the start or between phases: one frame at speed 2
    // moves 1/32, about 0.031.
    EXPECT_NEAR(y(), 0.5f, 0.05f);  // rising at 2 units per second
    run(0.5f);
    EXPECT_NEAR(y(), 0.5f, 0.05f);  // on its way down again
    run(4);
    // 4.75 s hold nine whole phases of 0.5 s and part of a tenth. The bounds leave room for a
    // little time lost at each change of direction.
    EXPECT_GE(b->ups, 5);
    EXPECT_GE(b->downs, 4);
    EXPECT_EQ(Tween::count(*go), 1);
}

TEST_F(TweenFixture, TimeZeroCompletesOnItsFirstTickWhateverTheScale) {
    auto* rx = go->addComponent<Receiver>();
    world.setTimeScale(0);
    // With no duration there is no progress to wait for, so the first tick ends the tween even
    // while scaled time stands still. The curve that overshoots must not get in the way of that.
    Tween::moveTo(*go, TweenArgs().setY(0).setTime(0).setEase(Ease::EaseOutBack).setLocal().setOnComplete("moveDown"));
    GameObject* slow = world.createObject("Slow");
    Tween::moveTo(*slow, TweenArgs().setY(1).setTime(1).setLocal());
    GameObject* delayed = world.createObject("Delayed");
    // A duration of zero does not skip the delay, which counts scaled time and so never runs out
    // at scale 0.
    Tween::moveTo(*delayed, TweenArgs().setY(1).setTime(0).setDelay(0.1f).setLocal());
    world.frame(kDt);
    EXPECT_EQ(rx->calls.size(), 1u);
    run(2);
    EXPECT_FLOAT_EQ(slow->transform().localPosition().y, 0);     // scaled time stands still
    EXPECT_FLOAT_EQ(delayed->transform().localPosition().y, 0);  // and so does a delay
    // Unless a tween asks for unscaled time.
    Tween::moveTo(*slow, TweenArgs().setY(1).setTime(1).setLocal().setIgnoreTimeScale());
    run(1);
    EXPECT_FLOAT_EQ(slow->transform().localPosition().y, 1);
}

TEST_F(TweenFixture, TweensRunAfterUpdateAndBeforeLateUpdate) {
    auto* s = go->addComponent<SameFrame>();
    // A single frame has to hold the whole chain: the request in Update, the tween's tick and the
    // reading in LateUpdate.
    world.frame(kDt);
    EXPECT_FLOAT_EQ(s->seenInLate, 7);
}

TEST_F(TweenFixture, ChangingTheDurationKeepsHowFarAlong) {
    Tween::moveTo(*go, TweenArgs().setX(100).setTime(10).setLocal());
    run(2);
    EXPECT_NEAR(go->transform().localPosition().x, 20, 1e-2f);
    // 2 s of 10 s is a fifth of the way, and that fifth is what is kept. Keeping the 2 s instead
    // would put the object at 2/5, a jump from 20 to 40. From here it moves 100 / 5 = 20 units per
    // second, reaching 80 after 3 s.
    Tween::setDuration(*go, 5);
    world.frame(kDt);
    EXPECT_NEAR(go->transform().localPosition().x, 20 + 100 * kDt / 5, 1e-2f);  // no jump
    run(3 - kDt);
    EXPECT_NEAR(go->transform().localPosition().x, 80, 1e-2f);
}

// --- rotations ----------------------------------------------------------------------------------

TEST_F(TweenFixture, RotationsKeepTheirTurnsAndSigns) {
    // -70 then +70 swings through 0, not through 180 (-70 reads back as 290).
    Tween::rotateTo(*go, TweenArgs().setX(-70).setTime(1).setLocal());
    run(1);
    // Starting from 290 instead of -70, the half-way angle would be (290 + 70) / 2 = 180 and not
    // 0.
    Tween::rotateTo(*go, TweenArgs().setX(70).setTime(1).setLocal());
    run(0.5f);
    EXPECT_LT(Quaternion::angle(go->transform().localRotation(), Quaternion::identity()), 1.0f);
    run(0.5f);
    // Past 90 degrees of pitch the read-back angles flip; the chain still continues from -100.
    GameObject* lid = world.createObject("Lid");
    Tween::rotateTo(*lid, TweenArgs().setX(-100).setTime(1).setLocal());
    run(1);
    // The pose at -100 can also be read as a pitch of -80 with the other two axes at 180. Those
    // axes are not named here and would keep their 180, so starting from the read-back angles
    // would end in a different pose.
    Tween::rotateTo(*lid, TweenArgs().setX(-160).setTime(1).setLocal());
    run(1);
    EXPECT_LT(Quaternion::angle(lid->transform().localRotation(), Quaternion::euler(-160, 0, 0)), 0.5f);
    // A spinner really turns: 0 to 1080 is three turns, half a turn after 0.5 s of 3 s.
    GameObject* wheel = world.createObject("Wheel");
    Tween::rotateTo(*wheel, TweenArgs().setY(1080).setTime(3).setLocal());
    run(0.5f);
    // The angle between two rotations never exceeds 180 degrees and says nothing about turns, so
    // the test looks in mid-turn, where a wheel that stood still would give 0.
    EXPECT_NEAR(Quaternion::angle(wheel->transform().localRotation(), Quaternion::identity()), 180, 0.5f);
}

TEST_F(TweenFixture, ForgettingTheAnglesSpinsAgainFromWhatTheRotationReads) {
    // After 0 to 1080 the wheel continues from 1080: the same target again does not turn.
    GameObject* wheel = world.createObject("Wheel");
    Tween::rotateTo(*wheel, TweenArgs().setY(1080).setTime(1).setLocal());
    run(1);
    // The system remembers 1080 as the wheel's current angle although the rotation itself reads 0,
    // so there is no distance left to turn.
    Tween::rotateTo(*wheel, TweenArgs().setY(1080).setTime(3).setLocal());
    run(0.5f);
    EXPECT_LT(Quaternion::angle(wheel->transform().localRotation(), Quaternion::identity()), 0.5f);
    // Lets this tween reach its full 3 s, so that none is running when the angles are forgotten.
    run(2.5f);
    // Forgotten, it reads 0 and spins its three turns again: half a turn after 0.5 s of 3 s.
    Tween::forgetAngles(*wheel);
    Tween::rotateTo(*wheel, TweenArgs().setY(1080).setTime(3).setLocal());
    run(0.5f);
    EXPECT_NEAR(Quaternion::angle(wheel->transform().localRotation(), Quaternion::identity()), 180, 0.5f);
    // Three whole turns end in the pose they began in, so this checks the finish, while the half
    // turn above shows that the wheel moved.
    run(2.5f);
    EXPECT_LT(Quaternion::angle(wheel->transform().localRotation(), Quaternion::identity()), 0.5f);
}

TEST_F(TweenFixture, AScenePoseWithNegativeAnglesTurnsTheShortWay) {
    go->transform().setLocalEulerAngles({-90, 0, 0});
    // Half-way from -90 to -103 is -96.5. If the pose were taken as 270, the tween would cover 373
    // degrees and be at 83.5 by now.
    Tween::rotateTo(*go, TweenArgs().setX(-103).setTime(1).setLocal());
    run(0.5f);
    EXPECT_LT(Quaternion::angle(go->transform().localRotation(), Quaternion::euler(-96.5f, 0, 0)), 0.5f);
}

// --- colour -------------------------------------------------------------------------------------

TEST_F(TweenFixture, ColourTweensReachReflectedAndDirectColours) {
    auto* tint = go->addComponent<Tinted>();
    tint->color = Color(1, 1, 1, 0);
    Tween::colorTo(*go, TweenArgs().setColor(Color(1, 1, 1, 0.5f)).setTime(0.5f));
    run(0.25f);
    EXPECT_NEAR(tint->color.a, 0.25f, 1e-3f);
    run(0.25f);
    EXPECT_FLOAT_EQ(tint->color.a, 0.5f);

    GameObject* both = world.createObject("Both");
    auto* t2 = both->addComponent<Tinted>();
    auto* shown = both->addComponent<Shown>();
    // The object has both kinds of colour. Only one of them is tweened, so the reflected colour
    // must keep its alpha of 1.
    Tween::colorTo(*both, TweenArgs().setAlpha(0).setTime(0.5f));
    run(0.5f);
    EXPECT_GT(shown->writes, 0);  // the direct interface wins over reflection
    EXPECT_FLOAT_EQ(shown->shown.a, 0);
    EXPECT_FLOAT_EQ(shown->shown.r, 0);  // channels not named are kept
    EXPECT_FLOAT_EQ(t2->color.a, 1);

    GameObject* plain = world.createObject("Plain");
    Tween::colorTo(*plain, TweenArgs().setAlpha(0).setTime(1));
    // The missing colour is reported once the tween gets its tick, and the tween is then dropped
    // instead of failing again each frame.
    world.frame(kDt);
    EXPECT_TRUE(logged("no colour to tween on \"Plain\""));
    EXPECT_EQ(Tween::count(*plain), 0);
}

// --- lifetime -----------------------------------------------------------------------------------

TEST_F(TweenFixture, InactiveObjectsWaitAndDestroyedOnesDropTheirTweens) {
    auto* ctrlRx = world.createObject("Ctrl")->addComponent<Receiver>();
    // The completion goes to a separate object that outlives the tweened one, so a call made after
    // the destruction would still be recorded.
    Tween::moveTo(*go, TweenArgs().setY(1).setTime(1).setLocal().setOnComplete("moveDown", &ctrlRx->gameObject()));
    run(0.5f);
    go->setActive(false);
    // Time spent inactive does not count. The tween goes on from 0.5 and needs only a quarter
    // second to reach 0.75.
    run(2);
    EXPECT_NEAR(y(), 0.5f, 1e-3f);
    go->setActive(true);
    run(0.25f);
    EXPECT_NEAR(y(), 0.75f, 1e-3f);
    world.destroy(go);
    run(1);
    EXPECT_EQ(TweenSystem::of(world).size(), 0u);
    EXPECT_TRUE(ctrlRx->calls.empty());
}

// --- the data form ------------------------------------------------------------------------------

TEST_F(TweenFixture, ArgsFromTheirDataForm) {
    // Keys and easing names are matched whatever their case, as with "EaseType" and "looptype".
    // Keys that are absent stay unset, which is how an unnamed axis is told from one set to 0.
    TweenArgs a = TweenArgs::fromJson(Json::parse(R"({"y": -0.5, "speed": 3, "delay": 0.5, "EaseType": "easeInOutElastic",
        "looptype": "pingPong", "islocal": true, "oncomplete": "moveDown", "oncompleteparams": 2})"));
    EXPECT_EQ(a.y, -0.5f);
    EXPECT_FALSE(a.x.has_value());
    EXPECT_EQ(a.speed, 3.0f);
    EXPECT_EQ(a.delay, 0.5f);
    EXPECT_EQ(a.ease, Ease::EaseInOutElastic);
    EXPECT_EQ(a.loop, LoopType::PingPong);
    EXPECT_TRUE(a.isLocal);
    EXPECT_EQ(a.onComplete, "moveDown");
    EXPECT_EQ(a.onCompleteParams, MethodArg(2));
    // Writing the arguments out and reading them back must give an equal value, so a field handled
    // in only one direction would be noticed here if this sample sets it.
    EXPECT_EQ(TweenArgs::fromJson(a.toJson()), a);
    // A key named by data (a mover's "axis" and "timeOrSpeed" fields).
    TweenArgs b;
    b.set("x", 40).set("time", 2);
    EXPECT_EQ(b.x, 40.0f);
    EXPECT_EQ(b.time, 2.0f);

    GameObject* target = world.createObject("GamePlay");
    // The target is given by name and no world is passed along with it, so the world has to be
    // made current before the lookup.
    world.makeCurrent();
    EXPECT_EQ(TweenArgs::of({{"oncompletetarget", "GamePlay"}}).onCompleteTarget.get(), target);

    // Each entry must be refused with a message holding these words, so that whoever wrote the
    // data can find the key or value at fault. A time of 0 is allowed, but a speed of 0 is not,
    // since the distance is divided by it.
    struct Bad {
        const char* json;
        const char* words;
    } bad[] = {
        {R"({"wobble": 1})", "unknown tween key \"wobble\""},
        {R"({"easetype": "easeInWobble"})", "unknown easing"},
        {R"({"looptype": "forever"})", "unknown loop type"},
        {R"({"time": -1})", "\"time\": time must not be negative"},
        {R"({"speed": 0})", "speed must be above 0"},
        {R"({"y": "up"})", "\"y\": expected a number"},
        {R"({"oncompletetarget": "Nobody"})", "no object \"Nobody\""},
        {R"([1, 2])", "expected an object of tween keys"},
    };
    for (auto& c : bad) {
        SCOPED_TRACE(c.json);
        try {
            TweenArgs::fromJson(Json::parse(c.json));
            // Reached only when the input was accepted. The failure is not fatal, so the remaining
            // entries are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}

// --- colour fades -------------------------------------------------------------------------------

TEST_F(TweenFixture, ChainedColourFadeRunsItsStepsThenItsAction) {
    auto* tint = go->addComponent<Tinted>();
    tint->color = Color(0, 0, 0, 0);
    int done = 0;
    // The action belongs to the whole chain: up to 1 in 1 s, then down to 0 in 0.5 s, then one
    // call. It captures the counter by reference, so the counter has to live as long as a fade may
    // still call it.
    ColorFade::alphaTo(*go, 1, 1)->thenAlpha(0, 0.5f).onComplete([&] { ++done; });
    run(0.5f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-3f);
    // 1.25 s in all: the first step is over and the second is half-way, so alpha reads 0.5 again,
    // this time falling.
    run(0.75f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-2f);  // half-way back
    EXPECT_EQ(done, 0);
    run(0.3f);
    EXPECT_FLOAT_EQ(tint->color.a, 0);
    EXPECT_EQ(done, 1);
    // Runs on after the end to show that the action is not repeated.
    run(1);
    EXPECT_EQ(done, 1);
    // A second fade on the same object does not replace the first; both run.
    ColorFade::to(*go, Color(1, 0, 0, 1), 1)->onComplete([&] { ++done; });
    // Shorter than the fade above and on the same object. Both actions must be counted, which
    // takes the total from 1 to 3.
    ColorFade::alphaTo(*go, 1, 0.5f)->onComplete([&] { ++done; });
    run(1.1f);
    EXPECT_EQ(done, 3);
    // A destroyed object ends its fade without the action.
    ColorFade::alphaTo(*go, 0, 1)->onComplete([&] { ++done; });
    world.destroy(go);
    // Twice the length of the fade, so its action would have been called by now if the fade had
    // outlived its object.
    run(2);
    EXPECT_EQ(done, 3);
}

}  // namespace
