/*
 * Checks how the world's time drives delayed calls, fixed steps, delta time and coroutine
 * sequences. The tests step a fresh world by hand at 60 frames per second, so waits are measured
 * in frame time. One component counts its callbacks and keeps a trail of the points its sequences
 * reach, which is compared with what the elapsed time should have produced.
 */
#include <gtest/gtest.h>

#include "support/Probe.h"

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct Clock : Behaviour {
    ENGINE_TYPE(Clock, Behaviour, "Clock")
    int fixedSteps = 0;
    int fired = 0;
    std::vector<std::string> trail;
    void fixedUpdate() override { ++fixedSteps; }
    void tick() { ++fired; }
    // The delayed-call tests name "tick" as a string, which is resolved through this binding.
    static void bind(TypeBuilder<Clock>& t) { t.method("tick", &Clock::tick); }

    Sequence child() {
        trail.push_back("child-begin");
        co_await seconds(0.5f);
        trail.push_back("child-end");
    }
    Sequence scripted() {
        trail.push_back("begin");
        co_await seconds(1.0f);
        trail.push_back("after-1s");
        co_await nextFrame();
        trail.push_back("next-frame");
        // The parent stays suspended until the child's own half-second wait is over, so
        // "child-end" precedes "after-child".
        co_await child();
        trail.push_back("after-child");
        co_await realtime(1.0f);
        trail.push_back("after-realtime");
    }
};

struct TimeFixture : ::testing::Test {
    World world;
    Clock* clock = nullptr;
    void SetUp() override {
        TypeRegistry::instance().add<Clock>();
        clock = world.createObject("Clock")->addComponent<Clock>();
    }
    void run(float seconds) {
        // Rounds to whole frames, so 0.45 s gives 27; truncating could lose a frame when the
        // quotient lands just below a whole number.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world.frame(kDt);
    }
};

TEST_F(TimeFixture, DelayedCallsRunOnScaledTime) {
    struct Case {
        float scale;
        float wait;  // real seconds
        bool fired;
    } cases[] = {{1.0f, 0.45f, false}, {1.0f, 0.55f, true}, {0.2f, 2.4f, false},
                 {0.2f, 2.6f, true},   {0.0f, 10.0f, false}};
    for (auto& c : cases) {
        clock->fired = 0;
        // The cases share one clock, and the 0.45 s case leaves its call pending; uncancelled, it
        // would fire during the next case.
        clock->cancelInvoke();
        world.setTimeScale(c.scale);
        clock->invoke("tick", 0.5f);
        // At scale 0.2, 2.4 real seconds make 0.48 scaled ones, short of the 0.5 s delay, while
        // 2.6 make 0.52.
        run(c.wait);
        EXPECT_EQ(clock->fired > 0, c.fired) << "scale " << c.scale << " after " << c.wait << " s";
    }
}

TEST_F(TimeFixture, DelayedCallsSurviveDisablingButNotDestruction) {
    world.frame(kDt);
    clock->invoke("tick", 0.1f);
    clock->setEnabled(false);
    run(0.2f);
    EXPECT_EQ(clock->fired, 1);
    clock->invoke("tick", 0.1f);
    Ref<Clock> ref(clock);
    world.destroy(&clock->gameObject());
    run(0.3f);
    EXPECT_FALSE(ref);  // and nothing crashed calling into a destroyed component
}

TEST_F(TimeFixture, RepeatingInvokeAndCancel) {
    clock->invoke("tick", 0.1f, 0.1f);
    // Calls fall due at 0.1, 0.2 and so on up to 0.5; stopping at 0.55 keeps clear of rounding
    // around the sixth.
    run(0.55f);
    EXPECT_EQ(clock->fired, 5);
    clock->cancelInvoke("tick");
    run(0.5f);
    EXPECT_EQ(clock->fired, 5);
}

TEST_F(TimeFixture, FixedStepsPerFrameFollowTheTimeScale) {
    struct Case {
        float scale;
        int expectedSteps;  // over one real second at 0.02 s steps
    } cases[] = {{1.0f, 50}, {0.5f, 25}, {0.2f, 10}, {0.0f, 0}, {2.0f, 100}};
    for (auto& c : cases) {
        world.setTimeScale(c.scale);
        clock->fixedSteps = 0;
        run(1.0f);
        // A step due right at the end of the second may land on either side of it, hence the
        // tolerance.
        EXPECT_NEAR(clock->fixedSteps, c.expectedSteps, 1) << "scale " << c.scale;
    }
}

TEST_F(TimeFixture, DeltaTimeIsScaledAndCapped) {
    world.setTimeScale(0.5f);
    world.frame(0.1f);
    EXPECT_NEAR(world.time().deltaTime, 0.05f, 1e-6);
    world.setTimeScale(1.0f);
    world.frame(5.0f);  // a long hitch
    EXPECT_NEAR(world.time().deltaTime, 1.0f / 3.0f, 1e-6);
}

TEST_F(TimeFixture, SequencesWaitScaledRealtimeFramesAndChildren) {
    world.frame(kDt);
    clock->startSequence(clock->scripted());
    EXPECT_EQ(clock->trail, std::vector<std::string>{"begin"});  // runs at once up to its first wait
    run(0.9f);
    EXPECT_EQ(clock->trail.size(), 1u);
    run(0.2f);
    // Later steps may already have run, so only a minimum is required; the assert also guards the
    // index below.
    ASSERT_GE(clock->trail.size(), 2u);
    EXPECT_EQ(clock->trail[1], "after-1s");
    world.frame(kDt);
    run(0.1f);
    EXPECT_EQ(clock->trail[2], "next-frame");
    EXPECT_EQ(clock->trail[3], "child-begin");
    run(0.6f);
    EXPECT_EQ(clock->trail[4], "child-end");
    EXPECT_EQ(clock->trail[5], "after-child");
    // Realtime waits run at time scale 0.
    world.setTimeScale(0);
    // The realtime wait began when the child ended, so part of its second has already passed at
    // scale 1.
    run(1.1f);
    ASSERT_EQ(clock->trail.size(), 7u);
    EXPECT_EQ(clock->trail[6], "after-realtime");
}

TEST_F(TimeFixture, SequencesStopWhenTheirObjectIsDeactivated) {
    world.frame(kDt);
    clock->startSequence(clock->scripted());
    clock->gameObject().setActive(false);
    EXPECT_EQ(world.runningSequences(), 0u);
    clock->gameObject().setActive(true);
    run(2.0f);
    EXPECT_EQ(clock->trail, std::vector<std::string>{"begin"});  // never resumed
}

TEST_F(TimeFixture, ScaledSequenceWaitsFreezeAtTimeScaleZero) {
    world.frame(kDt);
    clock->startSequence(clock->scripted());
    world.setTimeScale(0);
    run(3.0f);
    EXPECT_EQ(clock->trail.size(), 1u);
}

}  // namespace
