/*
 * Checks the scene's moving objects in two ways. Plan tests ask a component which tween it wants
 * for a level and compare a one-line text from describe, so no frame has to run. Motion tests put
 * components on objects, step a world frame by frame and compare positions, angles and flags with
 * values worked out from speed, time and delay. The game state reached through gm outlives the
 * local worlds some tests build, so level and stage are set before the frames that read them. A
 * test that makes a local world current hands the role back to w at its end.
 */
#include <functional>
#include <memory>
#include <sstream>

#include "WorldFixture.h"
#include "engine/kits/VehicleController.h"
#include "game/world/CargoLiftControl.h"
#include "game/world/Movers.h"
#include "game/world/SpeedActivatedEffect.h"

namespace {

using engine::TweenKind;

// "move y=-0.5 speed=3 delay=0.5 local loop=none ->moveDown @target"
std::string describe(const game::MoverTween& m) {
    // Parts come in a fixed order, and unset axes, a zero delay and linear easing are left out. A
    // plan that gains an unexpected delay or easing therefore prints an extra word and fails the
    // comparison. Numbers use the stream's default six significant digits, so 0.00034 prints as
    // written in the tables.
    std::ostringstream s;
    s << engine::tweenKindName(m.kind);
    if (m.args.x) s << " x=" << *m.args.x;
    if (m.args.y) s << " y=" << *m.args.y;
    if (m.args.z) s << " z=" << *m.args.z;
    if (m.args.time) s << " time=" << *m.args.time;
    if (m.args.speed) s << " speed=" << *m.args.speed;
    if (m.args.delay != 0) s << " delay=" << m.args.delay;
    if (m.args.ease != engine::Ease::Linear) s << " eased";
    s << (m.args.isLocal ? " local" : " world") << " " << engine::loopTypeName(m.args.loop);
    if (!m.args.onComplete.empty()) s << " ->" << m.args.onComplete;
    if (!m.target.empty()) s << " @" << m.target;
    return s.str();
}

struct MoversTest : WorldTest {
    // Hands back the component itself, so a test can ask it for plans directly without stepping
    // the world.
    template <class T>
    T* on(const char* name = "Mover") {
        return at(name)->addComponent<T>();
    }
};

// Every member's tween: component, level, target, kind, axis values, time or speed, easing,
// loop and space, as the scene meets them.
TEST_F(MoversTest, EachMemberAsksForItsOwnTween) {
    struct Case {
        const char* member;
        int level;
        // Type-erased, because the components in the table have different classes and are called
        // here through nothing but plan(level).
        std::function<std::optional<game::MoverTween>(int)> plan;
        const char* expected;  // nullptr: the member does nothing at that level
    };
    auto* cartrye_ = on<FastTyreSpin>();
    auto* movetrye = on<SlowTyreSpin>();
    auto* container_ = on<BobbingContainer>();
    auto* dogmove_ = on<DogWalk>();
    auto* dogdown_ = on<DogPairWalk>();
    auto* walk_ = on<PedestrianWalk>();
    auto* updown_ = on<SlowSettle>();
    auto* cars1 = on<Car6LaneLoop>();
    auto* cars2 = on<Car7LaneLoop>();
    auto* cycle = on<TruckLaneLoop>();
    auto* arrows = on<ArrowBounce>();
    // Wraps a component pointer of whatever type in a callable that passes the level on. It keeps
    // the pointer, not a copy, so the component must outlive the table.
    auto of = [](auto* c) { return [c](int l) { return c->plan(l); }; };
    // The level column matters where a member chooses by level: walk gives the same plan at 1, 6
    // and 10 but none at 2, and move picks arrow1, arrow2 or arrow3 at levels 1 to 3 and nothing
    // at 0 or 4.
    const Case cases[] = {
        {"cartrye", 1, of(cartrye_), "rotate x=-1080 speed=300 world loop"},
        {"MOVETRYE", 1, of(movetrye), "rotate x=-1080 speed=35 world loop"},
        {"container", 1, of(container_), "move y=3.7 speed=0.25 local pingPong"},
        {"dogmove", 1, of(dogmove_), "move y=1.93 z=-8 speed=1.5 local none"},
        {"dogdown", 1, of(dogdown_), "move y=0.07 z=-23 speed=1.5 local none"},
        {"walk", 1, of(walk_), "move z=610 speed=1 local none"},
        {"walk", 6, of(walk_), "move z=610 speed=1 local none"},
        {"walk", 10, of(walk_), "move z=610 speed=1 local none"},
        {"walk", 2, of(walk_), nullptr},
        {"updown", 2, of(updown_), "move y=0.00034 speed=0.003 local none"},
        {"updown", 11, of(updown_), "move y=0.00034 speed=0.003 local none"},
        {"updown", 1, of(updown_), nullptr},
        {"carsmove1", 4, of(cars1), "move z=460.5 time=15 local loop @Car_6"},
        {"carmove2", 4, of(cars2), "move z=210 time=25 local loop @Car_7"},
        {"CYCLEMOVE", 4, of(cycle), "move z=208 time=90 local loop @Model_Truck"},
        {"move", 1, of(arrows), "move z=-180 time=1 local pingPong @arrow1"},
        {"move", 2, of(arrows), "move z=99 time=1 local pingPong @arrow2"},
        {"move", 3, of(arrows), "move z=-415 time=1 local pingPong @arrow3"},
        {"move", 4, of(arrows), nullptr},
        {"move", 0, of(arrows), nullptr},
    };
    for (const Case& c : cases) {
        auto m = c.plan(c.level);
        // A null expectation means the optional must be empty. The continue keeps such a row from
        // reaching the dereference below.
        if (!c.expected) {
            EXPECT_FALSE(m) << c.member << " at level " << c.level;
            continue;
        }
        // ASSERT rather than EXPECT, since dereferencing an empty optional is undefined; a failure
        // here ends the test and skips the remaining rows.
        ASSERT_TRUE(m) << c.member << " at level " << c.level;
        EXPECT_EQ(describe(*m), c.expected) << c.member << " at level " << c.level;
    }
}

// Both phases of every completion-chained oscillator, each naming the other.
TEST_F(MoversTest, OscillatorPhasesNameEachOther) {
    // One row holds both halves of a cycle: up is the text for phase(false), down the text for
    // phase(true).
    struct Case {
        const char* member;
        int level;
        ChainedOscillator* o;
        const char* up;
        const char* down;
    };
    auto* j = on<BobbingBuoy>();
    auto* j1 = on<BobbingBuoyPerLevel>();
    auto* lp_ = on<CraneHookLift>();
    auto* ra = on<SpinnerWithSwing>();
    auto* ra1 = on<RiserWithSwing>();
    // The names close the loop: the first phase completes into moveDown, the second into
    // startMoving. Only the first phase carries a delay, so the object pauses before going up and
    // not before coming down. Levels change the targets: BobbingBuoy comes down to -1.45 at level
    // 3 but to -1.4 at level 1.
    const Case cases[] = {
        {"jack", 3, j, "move y=-0.5 speed=3 delay=0.5 local none ->moveDown", "move y=-1.45 speed=3 local none ->startMoving"},
        {"jack", 1, j, "move y=-0.5 speed=3 delay=0.5 local none ->moveDown", "move y=-1.4 speed=3 local none ->startMoving"},
        {"jack1", 7, j1, "move y=0.7 speed=3 delay=0.2 local none ->moveDown", "move y=-0.2 speed=3 local none ->startMoving"},
        {"jack1", 6, j1, "move y=-0.2 speed=3 delay=0.2 local none ->moveDown", "move y=-1.3 speed=3 local none ->startMoving"},
        {"jack1", 2, j1, "move y=-0.5 speed=3 delay=0.3 local none ->moveDown", "move y=-1.25 speed=3 local none ->startMoving"},
        {"loopro", 1, lp_, "move y=12.75 speed=2 delay=2 local none ->moveDown", "move y=9.12 speed=2 local none ->startMoving"},
        {"looproat", 1, ra, "rotate x=-20 speed=55 delay=0.5 local none ->moveDown", "rotate x=-70 speed=55 local none ->startMoving"},
        {"looproat1", 1, ra1, "rotate x=-100 speed=55 delay=0.5 local none ->moveDown", "rotate x=-160 speed=55 local none ->startMoving"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(c.o->phase(false, c.level)), c.up) << c.member << " at level " << c.level;
        EXPECT_EQ(describe(c.o->phase(true, c.level)), c.down) << c.member << " at level " << c.level;
    }
    // The first three components begin their own chain; the two swing components must report
    // false, or the chain would have two starters.
    EXPECT_TRUE(j->startsItself() && j1->startsItself() && lp_->startsItself());
    EXPECT_FALSE(ra->startsItself() || ra1->startsItself()) << "the scene starts their chain";
}

// Completion-chained: BobbingBuoy at level 3 goes up to -0.5 (after 0.5 s), down to -1.45, and back.
TEST_F(MoversTest, CompletionChainedJackOscillatesBetweenItsTwoTargets) {
    // Level 3 selects the lower target of -1.45 that is checked at the end.
    gm->i_CurrentLevel = 3;
    engine::GameObject* g = at("Jack", {0, -1, 0});
    g->addComponent<BobbingBuoy>();
    run(0.4f);
    EXPECT_NEAR(lp(g).y, -1, 1e-4) << "waits out its delay";
    // In total 0.67 s have passed against 0.5 + 0.5 / 3 = 0.667 s needed. At 3 units per second
    // one frame covers about 0.05, which the tolerance of 0.06 allows for.
    run(0.27f);  // 0.5 s delay, then 0.5 units at 3 per second
    EXPECT_NEAR(lp(g).y, -0.5f, 0.06f);
    // Both start beyond the opposite end of the range, so the first frame replaces them. The 240
    // frames last 4 s, while one cycle takes about 0.32 s down, 0.5 s waiting and 0.32 s up, so
    // both ends are met several times.
    float lo = 0, hi = -2;
    for (int n = 0; n < 240; ++n) {
        w.frame(kDt);
        lo = std::min(lo, lp(g).y);
        hi = std::max(hi, lp(g).y);
    }
    EXPECT_NEAR(lo, -1.45f, 1e-3);
    EXPECT_NEAR(hi, -0.5f, 1e-3);
}

// Routine-chained: each move starts one wait after the one before it started.
TEST_F(MoversTest, BarrelsSwingByTheirOffsetOrShortOfItWhenTheWaitIsShorterThanTheMove) {
    struct Case {
        const char* name;
        // Each callable adds a different class but returns it as the common base, through which
        // the test reads params().
        std::function<BobbingBarrel*(engine::GameObject*)> add;
        float wait, offset, time;
        float swing;  // how far below the start the barrel reaches once settled
    };
    // The reach is the offset times the share of the move that fits into one wait. For barelMov3,
    // 1 s of a 2 s move over 0.3 gives 0.15; for barelMov4, 2 s of 3 s over 1.0 gives 2/3. Where
    // wait and time are equal, the whole offset is covered.
    const Case cases[] = {
        {"barelMov", [](engine::GameObject* g) { return g->addComponent<BobbingBarrel>(); }, 3, 0.5f, 3, 0.5f},
        {"barelMov1", [](engine::GameObject* g) { return g->addComponent<BobbingBarrelBrisk>(); }, 2, 0.8f, 2, 0.8f},
        {"barelMov2", [](engine::GameObject* g) { return g->addComponent<BobbingBarrelSlow>(); }, 4, 0.7f, 4, 0.7f},
        {"barelMov3", [](engine::GameObject* g) { return g->addComponent<BobbingBarrelShallow>(); }, 1, 0.3f, 2, 0.15f},
        {"barelMov4", [](engine::GameObject* g) { return g->addComponent<BobbingBarrelChoppy>(); }, 2, 1.0f, 3,
         2.0f / 3},
        {"barelMov5", [](engine::GameObject* g) { return g->addComponent<BobbingBarrelDeep>(); }, 3, 1.1f, 3, 1.1f},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps the barrels apart. It has to be current before its
        // objects are created and stepped, and it is destroyed at the end of the pass.
        engine::World local;
        local.makeCurrent();
        engine::GameObject* g = local.createObject(c.name);
        g->transform().setLocalPosition({1, 5, 10});
        BobbingBarrel* b = c.add(g);
        const BobbingBarrel::Params p = b->params();
        EXPECT_EQ(p.wait, c.wait) << c.name;
        EXPECT_EQ(p.offset, c.offset) << c.name;
        EXPECT_EQ(p.time, c.time) << c.name;
        // Stops 0.1 s short of the first wait, with the seconds rounded to whole frames: a wait of
        // 3 s gives 2.9 s, or 174 frames. Nothing has moved yet, so the height can be compared
        // exactly.
        for (int n = static_cast<int>(std::lround((c.wait - 0.1f) / kDt)); n > 0; --n) local.frame(kDt);
        EXPECT_EQ(lp(g).y, 5) << c.name << ": still before its first wait ends";
        // Settle for a few rounds, then watch two whole rounds.
        for (int n = static_cast<int>(std::lround(6 * c.wait / kDt)); n > 0; --n) local.frame(kDt);
        float lo = 100, hi = -100;
        // A round is one wait down and one wait up, so four waits make the two rounds.
        for (int n = static_cast<int>(std::lround(4 * c.wait / kDt)); n > 0; --n) {
            local.frame(kDt);
            lo = std::min(lo, lp(g).y);
            hi = std::max(hi, lp(g).y);
            // The start is y 5 and z 10, so equal distances from those values show one offset
            // applied to both axes.
            EXPECT_NEAR(lp(g).z - 10, lp(g).y - 5, 1e-3) << c.name << ": y and z move together";
        }
        EXPECT_NEAR(hi, 5, 0.05f) << c.name;
        EXPECT_NEAR(5 - lo, c.swing, 0.05f) << c.name;
        EXPECT_EQ(lp(g).x, 1) << c.name << ": x is not named, so it keeps its value";
    }
    // The local worlds are gone by now, so the fixture's world becomes the current one again.
    w.makeCurrent();
}

TEST_F(MoversTest, BarrelMovLogsItsStartAndIsAlwaysMovingAfterTheFirstWait) {
    engine::GameObject* g = at("Barrel", {0, 0, 0});
    auto* b = g->addComponent<BobbingBarrel>();
    w.frame(kDt);
    EXPECT_EQ(count("vhfv"), 1);
    // Just past the first wait of 3 s, the fields hold the first step, minus the offset of 0.5, on
    // both axes.
    run(3.1f);
    EXPECT_NEAR(b->pos, -0.5, 1e-6);
    EXPECT_NEAR(b->posz, -0.5, 1e-6);
    float prev = lp(g).y;
    // Wait and move time are both 3 s, so one move starts as the previous one ends and no frame
    // may show the height of the frame before, not even at the turn.
    for (int n = 0; n < 360; ++n) {  // 6 s: down 3, up 3
        w.frame(kDt);
        EXPECT_NE(lp(g).y, prev) << "frame " << n;
        prev = lp(g).y;
    }
    // A derived barrel runs its first frame too, and the count of the log line must stay at 1.
    at("Other")->addComponent<BobbingBarrelBrisk>();
    w.frame(kDt);
    EXPECT_EQ(count("vhfv"), 1) << "only barelMov logs";
}

// Requested every frame, the tween runs on uninterrupted: the car reaches its end after 15 s
// and jumps back to its start.
TEST_F(MoversTest, EveryFrameRequestsRunOneLoopingTween) {
    engine::GameObject* car = at("Car_6", {0, 0, 0.5f});
    at("Traffic")->addComponent<Car6LaneLoop>();
    run(7.5f);
    // The path runs from 0.5 to 460.5, so 460 units in 15 s put the car 230 further on after 7.5
    // s. A request that restarted the tween would keep it near the start.
    EXPECT_NEAR(lp(car).z, 0.5f + 230, 1.0f) << "half way after half the time: not restarted each frame";
    EXPECT_EQ(engine::Tween::count(*car), 1);
    // Two extra frames carry the car past the 15 s mark. At about 31 units per second it is still
    // close to its start, well under 40.
    run(7.5f + 2 * kDt);
    EXPECT_LT(lp(car).z, 40) << "back at the start after 15 s";
}

TEST_F(MoversTest, ArrowSwingsBackAndForthOnceASecond) {
    // Level 2 selects arrow2 and its target of 99. Starting from 97, the arrow travels 2 units in
    // 1 s.
    gm->i_CurrentLevel = 2;
    engine::GameObject* arrow = at("arrow2", {0, 0, 97});
    at("Arrows")->addComponent<ArrowBounce>();
    run(1.0f + kDt);
    EXPECT_NEAR(lp(arrow).z, 99, 0.1f);
    run(1.0f);
    EXPECT_NEAR(lp(arrow).z, 97, 0.1f) << "ping-pong: back after another second";
}

// The test creates neither Car_7 nor the lids, so both components must run without a target and
// leave no tween registered.
TEST_F(MoversTest, MissingTargetLeavesTheMemberWithoutEffect) {
    at("Traffic")->addComponent<Car7LaneLoop>();
    at("Bin")->addComponent<GarbageLidOpener>();
    run(0.5f);
    EXPECT_EQ(engine::TweenSystem::of(w).size(), 0u);
}

// The first swing starts at 2 s: at 3 s it is half way to -70, at 4 s it is there. The next covers
// 140 degrees by 6 s, and at 7 s the bottle is half way back, at 0. The tolerance of 3 allows for
// a frame or two at 70 degrees per second.
TEST_F(MoversTest, BottleSwingsToMinusAndPlus70) {
    engine::GameObject* g = at("Bottle");
    g->addComponent<RockingBottle>();
    // A new swing starts every 2 s, each one taking 2 s.
    run(3.0f);
    EXPECT_NEAR(angle(g, 0), -35, 2);
    run(1.0f);
    EXPECT_NEAR(angle(g, 0), -70, 3);
    run(2.0f);
    EXPECT_NEAR(angle(g, 0), 70, 3);
    run(1.0f);
    EXPECT_NEAR(angle(g, 0), 0, 3);
}

TEST_F(MoversTest, ContainerBobsAndRocks) {
    engine::GameObject* g = at("Container", {0, 3.6f, 0});
    g->addComponent<BobbingContainer>();
    run(0.4f);
    EXPECT_GT(lp(g).y, 3.6f);
    // The rocking follows the world clock, so the expected angle of sin(7t) degrees is computed
    // from the same clock, not from a sum of frame times. Both the x and z angles use it, while
    // the tween lifts y.
    const float t = static_cast<float>(w.time().time);
    EXPECT_NEAR(angle(g, 0), std::sin(7 * t), 0.05f);
    EXPECT_NEAR(angle(g, 2), std::sin(7 * t), 0.05f);
}

TEST_F(MoversTest, DogdownPlacesItsAnimalsOnlyAtTheSecondStage) {
    for (int stage : {1, 2}) {
        engine::World local;
        local.makeCurrent();
        // The stage is set before the component exists, so its first frame already sees the right
        // value.
        gm->count = stage;
        engine::GameObject* d = local.createObject("Dog");
        engine::GameObject* d1 = local.createObject("Dog1");
        engine::GameObject* self = local.createObject("Walker");
        auto* c = self->addComponent<DogPairWalk>();
        c->dog.reset(d);
        c->dog1.reset(d1);
        for (int n = 0; n < 60; ++n) local.frame(kDt);
        // Only stage 2 puts the two animals at fixed places, one of them also turned to face 180
        // degrees.
        if (stage == 2) {
            EXPECT_NEAR(lp(d).z, -10, 1e-4);
            EXPECT_NEAR(lp(d1).y, 1.62f, 1e-4);
            EXPECT_LT(off(d, {-1.5f, 180, 0}), 0.01f);
        } else {
            EXPECT_EQ(lp(d).z, 0) << "stage 1 leaves them where the scene put them";
        }
        // After 60 frames, or 1 s, at 1.5 units per second the walker should be near -1.5.
        EXPECT_LT(lp(self).z, -1.4f) << "its own object moves at every stage";
    }
    w.makeCurrent();
}

TEST_F(MoversTest, WalkShowsTheLadyAtLevel10AndDoesNothingAtLevel2) {
    for (int level : {10, 2}) {
        engine::World local;
        local.makeCurrent();
        gm->i_CurrentLevel = level;
        engine::GameObject* lady = local.createObject("lady");
        // Hidden first, so finding her active afterwards can only come from the component.
        lady->setActive(false);
        engine::GameObject* self = local.createObject("Walker");
        self->addComponent<PedestrianWalk>()->lady.reset(lady);
        for (int n = 0; n < 60; ++n) local.frame(kDt);
        EXPECT_EQ(lady->activeSelf(), level == 10);
        // At speed 1 the walker covers about 1 unit in 60 frames; at level 2 it must stay put.
        EXPECT_EQ(lp(self).z > 0.5f, level == 10);
    }
    w.makeCurrent();
}

TEST_F(MoversTest, MoveTooRotatesOnceByItsFieldsAndRefusesUnknownKeys) {
    engine::GameObject* g = at("Gate");
    auto* m = g->addComponent<RotateToAngle>();
    m->axis = "z";
    m->value = 90;
    m->timeOrSpeed = "speed";
    m->ThatValueTime = 90;
    m->delay = 0.5f;
    ASSERT_TRUE(m->plan());
    EXPECT_EQ(describe(*m->plan()), "rotate z=90 speed=90 delay=0.5 local none");
    // The delay of 0.5 s plus 90 degrees at 90 per second end at 1.5 s, just before this check.
    run(1.6f);
    EXPECT_NEAR(angle(g, 2), 90, 0.5f);
    run(2);
    EXPECT_NEAR(angle(g, 2), 90, 0.5f) << "runs once";
    // plan() reads the fields anew on each call, so changing them is enough to test it. The axis
    // goes back to a valid "x" before the second check, leaving the unknown "fast" as the sole
    // cause of the refusal.
    m->axis = "w";
    EXPECT_FALSE(m->plan());
    m->axis = "x";
    m->timeOrSpeed = "fast";
    EXPECT_FALSE(m->plan());
}

// Each slide takes 2 s: left by 2 s, right by 4 s, left again by 6 s. A full crossing is 7 units,
// about 0.06 a frame, hence the wider tolerance after the first slide.
TEST_F(MoversTest, FinishMoveSlidesLeftThenRight) {
    engine::GameObject* g = at("Finish");
    g->addComponent<FinishBannerSlide>();
    run(2.0f);
    EXPECT_NEAR(lp(g).x, -3.5f, 0.1f);
    run(2.0f + kDt);
    EXPECT_NEAR(lp(g).x, 3.5f, 0.15f);
    run(2.0f);
    EXPECT_NEAR(lp(g).x, -3.5f, 0.15f);
}

TEST_F(MoversTest, GarbageLidsOpenOneAfterTheOther) {
    engine::GameObject* l1 = at("dhakan1");
    engine::GameObject* l2 = at("dhakan2");
    at("Truck")->addComponent<GarbageLidOpener>();
    w.frame(kDt);
    // The first frame already sets the starting poses: -90 for the first lid, 90 for the second.
    EXPECT_LT(off(l1, {-90, 0, 0}), 0.5f);
    EXPECT_LT(off(l2, {90, 0, 0}), 0.01f);
    run(4.0f);
    EXPECT_LT(off(l2, {90, 0, 0}), 0.01f) << "the second lid waits for the first";
    // Just over 5 s in, the first lid has gone from -90 to -103. The second then needs the next
    // 6.2 s to reach -161.
    run(1.15f);
    EXPECT_LT(off(l1, {-103, 0, 0}), 0.5f);
    run(6.2f);
    EXPECT_LT(off(l2, {-161, 0, 0}), 0.5f);
}

// A different move replaces the running one; an identical one is ignored.
TEST_F(MoversTest, ADifferentMoveReplacesTheRunningOneAndAnIdenticalOneIsIgnored) {
    engine::GameObject* lift = at("Lift", {0, 0.1f, 0});
    auto* l = at("Lifter")->addComponent<CargoLiftControl>();
    l->up1.reset(lift);
    w.frame(kDt);
    l->up();
    run(1.0f);
    const float y1 = lp(lift).y;
    // The lift rose 0.05 in 1 s from 0.1. That speed gives the later values too: 0.2 after another
    // second, then 0.025 lower after half a second of down().
    EXPECT_NEAR(y1, 0.15f, 0.002f);
    l->up();  // identical: the running move goes on, not restarted
    run(1.0f);
    EXPECT_NEAR(lp(lift).y, 0.2f, 0.002f);
    l->down();
    run(0.5f);
    EXPECT_NEAR(lp(lift).y, 0.175f, 0.002f) << "down replaces up and starts from where the lift is";
}

// Pressing up sets its flag at once, and up2 is the release that clears both flags and halts the
// lift. Pressing down clears both flags, but marks the lift as lowering only 0.5 s later.
TEST_F(MoversTest, LiftFlagsFollowTheButtons) {
    engine::GameObject* lift = at("Lift", {0, 0.1f, 0});
    auto* l = at("Lifter")->addComponent<CargoLiftControl>();
    l->up1.reset(lift);
    w.frame(kDt);
    l->up();
    EXPECT_TRUE(gm->up);
    EXPECT_FALSE(gm->down);
    run(0.5f);
    l->up2();
    EXPECT_FALSE(gm->up || gm->down);
    const float stopped = lp(lift).y;
    run(0.5f);
    EXPECT_EQ(lp(lift).y, stopped) << "released: the lift stops where it is";
    l->down();
    EXPECT_FALSE(gm->up || gm->down);
    // Checks either side of the 0.5 s mark: 0.45 s is too early, 0.55 s is past it.
    run(0.45f);
    EXPECT_FALSE(gm->down) << "lowering, first 0.5 s";
    run(0.1f);
    EXPECT_TRUE(gm->down);
    EXPECT_LT(lp(lift).y, stopped);
    // A quick down then up: the rising lift is never marked lowering.
    l->down();
    run(0.2f);
    l->up();
    // The earlier down() would have set its flag 0.3 s into this run, so the check fails if up()
    // leaves that pending mark alive.
    run(0.5f);
    EXPECT_TRUE(gm->up);
    EXPECT_FALSE(gm->down);
}

TEST_F(MoversTest, BoasShowsItsPartFromSpeed3) {
    engine::GameObject* car = at("Car");
    auto* kit = car->addComponent<engine::VehicleController>();
    engine::GameObject* part = at("Spray");
    auto* b = at("Effect")->addComponent<SpeedActivatedEffect>();
    b->car.reset(car);
    b->part.reset(part);
    // The values straddle the limit, with 3.0 itself counting as fast enough, and end at 1 to show
    // that the part is hidden again when the car slows.
    for (float speed : {0.0f, 2.99f, 3.0f, 40.0f, 1.0f}) {
        kit->setSpeed(speed);
        w.frame(kDt);
        EXPECT_EQ(part->activeSelf(), kit->speed() >= 3) << "speed " << speed;
    }
}

}  // namespace
