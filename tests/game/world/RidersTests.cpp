/*
 * Drives the two AI riders around small circuits and checks their start-up draws, stuck recovery
 * and waypoint turns. RiderCircuit supplies the waypoints and the shared tuning, the riders read
 * them, and the results show in the bike controller's throttle and steering and in the rider's
 * yaw, index and flags. The controller is mostly disabled, so a rider moves only when the test or
 * its own script changes its transform. Timings are counted in frames, 60 to the second.
 */
#include "WorldFixture.h"
#include "engine/core/Random.h"
#include "engine/kits/Motorbike.h"
#include "game/world/HeadingSteeredAIRider.h"
#include "game/world/RiderCircuit.h"
#include "game/world/TagSteeredAIRider.h"

namespace {

struct RidersTest : WorldTest {
    // Each point is a position, a yaw and an optional tag; a null tag leaves the object's tag
    // alone. The order given is the order of the waypoints, and the yaw is the heading a rider
    // should have after that turn.
    engine::GameObject* circuit(std::vector<std::tuple<engine::Vector3, float, const char*>> points, float radius = 10,
                                float offset = 0) {
        engine::GameObject* g = at("Circuit");
        auto* pts = g->addComponent<RiderCircuit>();
        int k = 0;
        for (auto& [pos, yaw, tag] : points) {
            engine::GameObject* p = at(("WP" + std::to_string(k++)).c_str(), pos);
            p->transform().setEulerAngles({0, yaw, 0});
            if (tag) p->setTag(tag);
            pts->AI_points_give.emplace_back(p);
        }
        pts->distanceFindFromPoint = radius;
        pts->turnPoints_offset = offset;
        // Equal bounds leave no spread in the recovery time, so stuck checks fall on predictable
        // frames.
        pts->time_to_recover_MIN = 100;
        pts->time_to_recover_MAX = 100;
        return g;
    }
    // A rider that stays where it is put: its bike's physics is switched off.
    template <class R>
    R* rider(engine::Vector3 pos, float yaw) {
        engine::GameObject* g = at("Rider", pos);
        g->transform().setEulerAngles({0, yaw, 0});
        // Disabling the controller stops its physics, but its throttle, steering and limits can
        // still be written by the rider and read by the test.
        g->addComponent<engine::MotorbikeController>()->setEnabled(false);
        return g->addComponent<R>();
    }
    static engine::MotorbikeController* bike(AIRider* r) { return r->bikeControl.get(); }
    static float yawOf(AIRider* r) { return r->transform().eulerAngles().y; }
    void frames(int n) {
        for (; n > 0; --n) w.frame(kDt);
    }
};

TEST_F(RidersTest, StartDrawsThrottlePowerAndSpeedLimitInTheirRangesAndTakesTheSharedTuning) {
    // Radius 12 and offset 3 differ from the rider's own values, so a copy of the shared tuning is
    // visible; before it, TagSteeredAIRider reports 25.
    circuit({{{0, 0, 100}, 0, nullptr}}, 12, 3);
    auto* a = rider<TagSteeredAIRider>({0, 0, 0}, 0);
    auto* b = rider<HeadingSteeredAIRider>({5, 0, 0}, 0);
    w.frame(kDt);
    EXPECT_EQ(b->distanceFindFromPoint, 12) << "bikeAIv2 copies at once";
    EXPECT_EQ(a->distanceFindFromPoint, 25) << "bikeAI1 waits 0.1 s";
    // With the first frame this makes 8 frames, about 0.13 s, enough to pass the 0.1 s wait.
    frames(7);
    EXPECT_EQ(a->distanceFindFromPoint, 12);
    EXPECT_EQ(a->turnPoints_offset, 3);
    // The casts give the list a single element type, so one loop can check the ranges both riders
    // share. The upper speed limits differ, 50 and 55, and are checked separately below.
    for (AIRider* r : {static_cast<AIRider*>(a), static_cast<AIRider*>(b)}) {
        EXPECT_GE(bike(r)->accelerationForward, 0.68f);
        EXPECT_LE(bike(r)->accelerationForward, 1.1f);
        EXPECT_GE(bike(r)->enginePower, 25);
        EXPECT_LE(bike(r)->enginePower, 35);
        EXPECT_GE(bike(r)->forwardSpeedLimit, 35);
    }
    EXPECT_LE(bike(a)->forwardSpeedLimit, 50);
    EXPECT_LE(bike(b)->forwardSpeedLimit, 55);
}

TEST_F(RidersTest, TheSameSeedRidesTheSame) {
    std::vector<float> draws[2];
    for (auto& d : draws) {
        engine::World local;
        local.makeCurrent();
        // The generator is shared by all worlds, so it is reseeded for each pass. The draws match
        // exactly only while both passes ask for the same numbers in the same order; an additional
        // draw in just one of them would shift the rest.
        engine::Random::seed(42);
        engine::GameObject* g = local.createObject("Rider");
        g->addComponent<engine::MotorbikeController>();
        auto* r = g->addComponent<TagSteeredAIRider>();
        local.frame(kDt);
        d = {r->bikeControl->accelerationForward, r->bikeControl->enginePower, r->bikeControl->forwardSpeedLimit};
    }
    w.makeCurrent();
    EXPECT_EQ(draws[0], draws[1]);
}

// TagSteeredAIRider stuck: every 150 frames; first a turn of 80 degrees, then the re-aim at the waypoint,
// then a turn again. Not at the first check (vold starts 10 units ahead), never at throttle 0.
TEST_F(RidersTest, Bike1StuckRecoveryTurnsThenReAimsAlternately) {
    // The waypoint is 100 units away with a radius of 10, so it is never reached and stuck
    // recovery alone can turn the rider.
    circuit({{{100, 0, 0}, 0, nullptr}});
    auto* r = rider<TagSteeredAIRider>({0, 0, 0}, 0);
    frames(150);
    EXPECT_EQ(r->flag_vold, 0) << "the first check finds it 10 units from vold";
    EXPECT_NEAR(yawOf(r), 0, 1e-3);
    frames(150);
    EXPECT_EQ(r->flag_vold, 1);
    EXPECT_NEAR(yawOf(r), 80, 1e-3);
    frames(150);
    EXPECT_EQ(r->flag_vold, 2);
    EXPECT_NEAR(yawOf(r), 90, 0.01f) << "re-aimed at the waypoint due east (offset 0)";
    EXPECT_TRUE(r->isInvoking("dont_change_my_rot")) << "the re-aim goes on by itself";
    // The next check is a turn again, added to the re-aimed heading: 90 + 80 = 170.
    frames(150);
    EXPECT_NEAR(yawOf(r), 170, 0.01f);

    auto* idle = rider<TagSteeredAIRider>({0, 0, 50}, 0);
    // The first frame draws a throttle, so zero has to be set after it or it would be overwritten.
    // The 600 frames that follow span four checks.
    frames(1);
    idle->bikeControl->accelerationForward = 0;
    frames(600);
    EXPECT_EQ(idle->flag_vold, 0) << "throttle 0 is never stuck";
}

TEST_F(RidersTest, Bike2StuckTurnsMinus90EveryCheckWithTheSameVold) {
    circuit({{{100, 0, 0}, 0, nullptr}});
    auto* r = rider<HeadingSteeredAIRider>({0, 0, 0}, 180);
    // The first check leaves the heading alone; the next two each take off 90 degrees, giving 90
    // and then 0.
    frames(100);
    EXPECT_NEAR(yawOf(r), 180, 1e-3);
    frames(100);
    EXPECT_NEAR(yawOf(r), 90, 1e-3);
    frames(100);
    EXPECT_NEAR(yawOf(r), 0, 1e-3);
    // Moved 0.5 or more since the last check: not stuck.
    r->transform().setPosition({0.6f, 0, 0});
    frames(100);
    EXPECT_NEAR(yawOf(r), 0, 1e-3);
}

// TagSteeredAIRider turns by the waypoint's tag, aligns strictly within 0.5 degrees of its yaw, then
// leaves the turn: 0.8, 0.9 after 0.3 s, a cruise value 0.2 s later.
TEST_F(RidersTest, Bike1TurnsByTheTagAndAlignsWithinHalfADegree) {
    circuit({{{0, 0, 5}, 90, "turn_right"}, {{0, 0, 200}, 180, "turn_left"}, {{0, 0, 400}, 0, "turn_straight"}});
    auto* r = rider<TagSteeredAIRider>({0, 0, 0}, 0);
    // The first waypoint is 5 units ahead, inside the radius of 10. Reaching it moves the index
    // on, raises check_direction, cuts the throttle to 0.1 and steers 1 for the turn_right tag.
    frames(5);
    EXPECT_TRUE(r->check_direction);
    EXPECT_EQ(r->index, 1);
    EXPECT_EQ(bike(r)->steering, 1);
    EXPECT_FLOAT_EQ(bike(r)->accelerationForward, 0.1f);
    // The rider can't turn by itself here, so the test sets the yaw: 90.55 is 0.55 off and keeps
    // the turn going, while 90.3 falls within the limit of 0.5 and ends it.
    r->transform().setEulerAngles({0, 90.55f, 0});
    frames(1);
    EXPECT_TRUE(r->check_direction) << "0.55 off is not aligned";
    r->transform().setEulerAngles({0, 90.3f, 0});
    frames(1);
    EXPECT_FALSE(r->check_direction);
    EXPECT_EQ(bike(r)->steering, 0);
    EXPECT_NEAR(yawOf(r), 90, 1e-3) << "snapped onto the waypoint's heading";
    EXPECT_FLOAT_EQ(bike(r)->accelerationForward, 0.8f);
    // 19 frames are about 0.32 s, just over the 0.3 s before the throttle rises to 0.9.
    frames(19);
    EXPECT_FLOAT_EQ(bike(r)->accelerationForward, 0.9f);
    frames(19);  // straight2, 0.3 s after straight, draws the cruise throttle
    EXPECT_GE(bike(r)->accelerationForward, 0.68f);
    EXPECT_NE(bike(r)->accelerationForward, 0.9f);

    // The last waypoint wraps the index to 0, and alignment takes the last waypoint's heading.
    r->index = 2;
    r->transform().setPosition({0, 0, 398});
    frames(5);
    EXPECT_EQ(r->index, 0);
    EXPECT_EQ(bike(r)->steering, 0) << "turn_straight leaves the steering as it was";
    r->transform().setEulerAngles({0, 0.2f, 0});
    frames(1);
    EXPECT_FALSE(r->check_direction) << "aligned with the last waypoint (yaw 0)";
}

TEST_F(RidersTest, Bike2SteersTowardsItsHeadingErrorAndWrapsWithoutAligning) {
    struct Case {
        float riderYaw, waypointYaw;
        float steering;
    };
    // The error is the plain difference of the yaws. 100 against 90 gives 10 and steers -1, 80
    // gives -10 and steers 1, and differences under 5 steer 0. 359 against 1 counts as 358, so it
    // steers -1 and is not aligned.
    const Case cases[] = {{100, 90, -1}, {80, 90, 1}, {90.5f, 90, 0}, {89.2f, 90, 0}, {359, 1, -1}};
    for (const Case& c : cases) {
        engine::World local;
        local.makeCurrent();
        // The waypoint list is static and outlives each local world, so it is emptied before the
        // next case fills it with its own objects.
        RiderCircuit::AI_points.clear();
        engine::GameObject* c0 = local.createObject("WP0");
        c0->transform().setPosition({0, 0, 5});
        c0->transform().setEulerAngles({0, c.waypointYaw, 0});
        engine::GameObject* c1 = local.createObject("WP1");
        // Far outside the radius, so the index stays at 1 and the turn belongs to WP0 throughout.
        c1->transform().setPosition({0, 0, 300});
        auto* pts = local.createObject("Circuit")->addComponent<RiderCircuit>();
        pts->AI_points_give = {engine::Ref<engine::GameObject>(c0), engine::Ref<engine::GameObject>(c1)};
        pts->distanceFindFromPoint = 10;
        engine::GameObject* g = local.createObject("Rider");
        g->transform().setEulerAngles({0, c.riderYaw, 0});
        g->addComponent<engine::MotorbikeController>()->setEnabled(false);
        auto* r = g->addComponent<HeadingSteeredAIRider>();
        for (int n = 0; n < 5; ++n) local.frame(kDt);
        EXPECT_EQ(r->index, 1);
        EXPECT_EQ(r->bikeControl->steering, c.steering) << "rider " << c.riderYaw << ", waypoint " << c.waypointYaw;
        const bool aligned = std::fabs(c.riderYaw - c.waypointYaw) < 5;
        // An aligned rider has "straight" pending by name, which starts the chain that finally
        // clears check_direction.
        EXPECT_EQ(r->isInvoking("straight"), aligned) << "rider " << c.riderYaw;
        EXPECT_TRUE(r->check_direction) << "stays set after alignment, until straight3";
        // 60 frames last 1 s, longer than the 0.8 s chain.
        for (int n = 0; n < 60; ++n) local.frame(kDt);  // straight, straight2, straight3: 0.8 s
        if (aligned) {
            EXPECT_FALSE(r->check_direction);
        }
    }
    w.makeCurrent();

    // Reaching the last waypoint: index 0, d = 0, no alignment until the next waypoint.
    circuit({{{0, 0, 300}, 90, nullptr}, {{0, 0, 5}, 45, nullptr}});
    auto* r = rider<HeadingSteeredAIRider>({0, 0, 0}, 120);
    // Starting at index 1 makes the near waypoint the last one, so reaching it wraps the index to
    // 0. The rider is 75 degrees off its heading, yet the steering stays 0.
    r->index = 1;
    frames(5);
    EXPECT_EQ(r->index, 0);
    EXPECT_EQ(bike(r)->steering, 0);
    EXPECT_FLOAT_EQ(bike(r)->accelerationForward, 0.1f);
    // Even an exact match with that waypoint's yaw of 45 must not start the straightening while
    // the index is 0.
    r->transform().setEulerAngles({0, 45, 0});
    frames(10);
    EXPECT_FALSE(r->isInvoking("straight")) << "no alignment at index 0";
}

}  // namespace
