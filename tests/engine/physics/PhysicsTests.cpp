/*
 * Runs a small simulated world in known steps and checks what the physics reports: trigger and
 * collision hooks, motion, sleeping, raycasts, buoyancy and trigger bindings. The shared fixture
 * owns the world, and its helpers place boxes, give them bodies and attach a logging behaviour.
 * Loggers append to one common event list, so the list holds the order of hooks across objects,
 * and tests clear it to look at a single phase. Changes to transforms, bodies or colliders are
 * generally followed by a step before their contacts are checked, since hooks arrive while the
 * world advances. Expected positions and speeds come from simple formulas, with tolerances for the
 * stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerRelay.h"

using namespace engine;

namespace {

// Serves both as the fixed timestep and as the frame length, so 50 steps make one simulated
// second.
constexpr float kStep = 0.02f;

// Writes every contact hook it receives as "enter:Other" and so on.
struct ContactLog : Behaviour {
    ENGINE_TYPE(ContactLog, Behaviour, "ContactLog")
    std::vector<std::string>* out = nullptr;
    // Tells listeners apart when several write to the same list, as in "ball.enter:Zone" against
    // "zone.enter:Ball".
    std::string prefix;
    // Without a target list the hooks are dropped silently, so the component may exist before
    // listen() has wired it up.
    void put(const std::string& s) {
        if (out) out->push_back(prefix + s);
    }
    void onTriggerEnter(GameObject& o) override { put("enter:" + o.name()); }
    void onTriggerStay(GameObject& o) override { put("stay:" + o.name()); }
    void onTriggerExit(GameObject& o) override { put("exit:" + o.name()); }
    // Collision events carry a leading "c" to keep them distinct from trigger events: "center" is
    // collision enter, not a midpoint.
    void onCollisionEnter(const Collision& c) override {
        put("center:" + c.gameObject->name());
        lastContacts = c.contacts.size();
    }
    void onCollisionStay(const Collision& c) override { put("cstay:" + c.gameObject->name()); }
    void onCollisionExit(const Collision& c) override { put("cexit:" + c.gameObject->name()); }
    // Number of contact points in the latest collision enter; stays and exits leave it unchanged.
    std::size_t lastContacts = 0;
};

// Gives each test a fresh world with physics. The event list lives in the fixture and loggers hold
// a plain pointer to it, so it is shared by the listeners of one test.
struct PhysicsFixture : ::testing::Test {
    World world;
    PhysicsWorld* physics = nullptr;
    std::vector<std::string> events;

    // The world is made current because the static Physics::raycast calls take no world argument.
    void SetUp() override {
        world.time().fixedDeltaTime = kStep;
        physics = &world.add<PhysicsWorld>();
        world.makeCurrent();
    }
    // One frame of exactly one physics step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
    // The size goes to the collider and the transform's scale is left alone. Until body() is
    // called on the result, the box is a static collider.
    GameObject* box(const std::string& name, Vector3 pos, Vector3 size = {1, 1, 1}) {
        GameObject* go = world.createObject(name);
        go->transform().setPosition(pos);
        go->addComponent<BoxCollider>()->size = size;
        return go;
    }
    // Turns an existing object into a simulated body. Tests about contacts mostly pass false for
    // gravity so that nothing drifts out of the trigger.
    Rigidbody* body(GameObject* go, bool gravity = true) {
        auto* rb = go->addComponent<Rigidbody>();
        rb->useGravity = gravity;
        return rb;
    }
    // Adding a logger to either side of a pair records that side's view; the other side stays
    // unlogged unless it is listened to as well.
    ContactLog* listen(GameObject* go, const std::string& prefix = "") {
        auto* l = go->addComponent<ContactLog>();
        l->out = &events;
        l->prefix = prefix;
        return l;
    }
    // Events collapsed: repeated stays counted once per run ("stay:Zone x3").
    std::vector<std::string> collapsed() const {
        // Only neighbouring equal events merge. When two listeners take turns, as in ball.stay,
        // zone.stay, ball.stay, nothing collapses.
        std::vector<std::string> out;
        // Counts repeats beyond the first. Enter, stay, stay, stay ends with run = 2, which is
        // written as "stay x3".
        int run = 0;
        for (std::size_t i = 0; i < events.size(); ++i) {
            // A non-empty out means at least one event was handled already, so events[i - 1]
            // exists.
            if (!out.empty() && events[i] == events[i - 1]) {
                ++run;
                continue;
            }
            if (run) out.back() += " x" + std::to_string(run + 1);
            run = 0;
            out.push_back(events[i]);
        }
        // A run that reaches the end of the list has no following event to close it, so its count
        // is added here.
        if (run) out.back() += " x" + std::to_string(run + 1);
        return out;
    }
};

// The ball's half width is 0.25 and the zone spans x -1..1, so they overlap while the ball's
// centre is between -1.25 and 1.25. At 5 m/s that is about 0.5 s, or 25 steps.
TEST_F(PhysicsFixture, BodyPassingThroughTriggerGetsEnterStayExitInOrder) {
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* ball = box("Ball", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = body(ball, false);
    rb->setVelocity({5, 0, 0});
    listen(ball, "ball.");
    listen(zone, "zone.");
    step(70);  // 1.4 s at 5 m/s: from x = -3 to 4, through the zone

    std::vector<std::string> c = collapsed();
    ASSERT_GE(c.size(), 4u) << ::testing::PrintToString(events);
    // Both sides hear the enter in the same step, then stays, then the exits.
    std::vector<std::string> first{c[0], c[1]};
    // Sorted because which side is told first is not part of what this test demands.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"ball.enter:Zone", "zone.enter:Ball"}));
    int enters = 0, exits = 0, stays = 0;
    // firstExit starts past the last index, so std::min takes the first exit found and a run
    // without exits leaves it at the end.
    std::size_t lastStay = 0, firstExit = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].find("enter:") != std::string::npos) ++enters;
        if (events[i].find("stay:") != std::string::npos) ++stays, lastStay = i;
        if (events[i].find("exit:") != std::string::npos) {
            ++exits;
            firstExit = std::min(firstExit, i);
        }
    }
    // One enter and one exit for each of the two listeners: a repeated enter during the overlap
    // would raise the count.
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 2);
    EXPECT_GT(stays, 10);
    // Comparing the last stay of either side with the first exit of either side rules out a stay
    // after any exit.
    EXPECT_LT(lastStay, firstExit);
    EXPECT_NE(events.back().find("exit:"), std::string::npos);
    EXPECT_NEAR(ball->transform().position().x, 4.0f, 0.05f);
}

// The cart has no velocity; its jump from x = -5 into the zone is made through the transform
// alone, and the next step must notice the new overlap.
TEST_F(PhysicsFixture, KinematicBodyMovedByTransformEntersStaticTrigger) {
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* cart = box("Cart", {-5, 0, 0});
    body(cart)->isKinematic = true;
    listen(zone);
    step(3);
    // At x = -5 the cart spans -5.5..-4.5, well clear of the zone's edge at -1.
    EXPECT_TRUE(events.empty());
    cart->transform().setPosition({0, 0, 0});
    step();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "enter:Cart");
    // Kinematic: gravity does not move it.
    EXPECT_NEAR(cart->transform().position().y, 0.0f, 1e-5f);
}

TEST_F(PhysicsFixture, TriggerPairsNeedABodyOnOneSide) {
    // A static trigger meets kinematic bodies but not static colliders.
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* cart = box("Cart", {0.5f, 0, 0});
    body(cart)->isKinematic = true;
    box("Wall", {0, 0, 0.5f});
    listen(zone);
    step(2);
    // Wall overlaps the zone too but has no body, so it must be absent. Two steps give the cart
    // one enter and one stay.
    EXPECT_EQ(collapsed(), (std::vector<std::string>{"enter:Cart", "stay:Cart"}));

    // A trigger on a kinematic body meets static colliders too.
    events.clear();
    // Sensor and Rock are unit boxes half a unit apart, so they overlap from the start, and at x =
    // 20 they are far from the first group.
    GameObject* sensor = box("Sensor", {20, 0, 0});
    sensor->getComponent<BoxCollider>()->isTrigger = true;
    body(sensor)->isKinematic = true;
    box("Rock", {20.5f, 0, 0});
    listen(sensor, "sensor.");
    step();
    // The first zone is still listening and still holds the cart, so its stays are removed.
    // Searching backwards from position 0 matches at the very start or not at all, which makes
    // rfind a prefix test.
    std::erase_if(events, [](const std::string& e) { return e.rfind("sensor.", 0) != 0; });
    EXPECT_EQ(events, (std::vector<std::string>{"sensor.enter:Rock"}));
}

// Switching off a whole object ends its contacts for the partner, while the inactive object itself
// hears nothing.
TEST_F(PhysicsFixture, DeactivatedTriggerObjectGetsNoMoreStayAndTheOtherSideAnExit) {
    GameObject* zone = box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* ball = box("Ball", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    body(ball, false);
    listen(ball, "ball.");
    listen(zone, "zone.");
    step(3);
    // Equal last entries mean the final event carries no " xN" suffix: the two listeners' stays
    // alternate instead of forming a run.
    ASSERT_EQ(collapsed().back(), events.back());
    ASSERT_NE(events.back().find("stay:"), std::string::npos);
    events.clear();
    zone->setActive(false);
    step(5);
    // Five steps give a single exit, so the ended contact is not reported again, and no "zone."
    // event appears.
    EXPECT_EQ(events, (std::vector<std::string>{"ball.exit:Zone"}));
    // Back on: a fresh enter.
    events.clear();
    zone->setActive(true);
    step();
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"ball.enter:Zone", "zone.enter:Ball"}));
}

// Here the object stays active and just its collider component is switched, which must end and
// restart the contact in the same way.
TEST_F(PhysicsFixture, DisabledColliderAndTriggerSwitchEndTheContact) {
    GameObject* zone = box("Zone", {0, 0, 0}, {4, 4, 4});
    auto* zc = zone->getComponent<BoxCollider>();
    zc->isTrigger = true;
    GameObject* ball = box("Ball", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    body(ball, false);
    listen(ball);
    step(2);
    events.clear();
    zc->setEnabled(false);
    step(3);
    // The exit still names the zone, because its object exists and only the collider left the
    // simulation.
    EXPECT_EQ(events, (std::vector<std::string>{"exit:Zone"}));
    events.clear();
    zc->setEnabled(true);
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"enter:Zone"}));
}

// The body sits on the parent, which has no collider of its own; the shape that touches belongs to
// the child.
TEST_F(PhysicsFixture, ContactsAlsoReachTheBodyWhenTheColliderIsOnAChild) {
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* craft = world.createObject("Craft");
    craft->transform().setPosition({0, 0, 0});
    body(craft, false);
    GameObject* hull = box("Hull", {0, 0, 0});
    hull->transform().setParent(&craft->transform());
    listen(craft, "craft.");
    listen(hull, "hull.");
    step();
    // Compared unsorted on purpose: the collider's own object hears the event first, then the
    // object holding the body.
    EXPECT_EQ(events, (std::vector<std::string>{"hull.enter:Zone", "craft.enter:Zone"}));
}

// One body with two child colliders. The zone spans x 2..4 and the right float 2..3, while the
// left float ends at x = -2.5.
TEST_F(PhysicsFixture, TheChildColliderThatTouchesIsTheOneReported) {
    GameObject* zone = box("Zone", {3, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* craft = world.createObject("Craft");
    body(craft, false);
    GameObject* left = box("LeftFloat", {-3, 0, 0});
    left->transform().setParent(&craft->transform());
    GameObject* right = box("RightFloat", {2.5f, 0, 0});
    right->transform().setParent(&craft->transform());
    listen(zone, "zone.");
    listen(left, "left.");
    listen(right, "right.");
    step();
    std::sort(events.begin(), events.end());
    // The zone is told RightFloat rather than Craft, and the left float's logger stays silent
    // although it belongs to the same body.
    EXPECT_EQ(events, (std::vector<std::string>{"right.enter:Zone", "zone.enter:RightFloat"}));
}

TEST_F(PhysicsFixture, GravityOnAndOffAndSwitchedAtRunTime) {
    GameObject* a = box("A", {0, 10, 0});
    Rigidbody* ra = body(a, true);
    GameObject* b = box("B", {5, 10, 0});
    Rigidbody* rbb = body(b, false);
    step(50);  // 1 s
    EXPECT_NEAR(ra->velocity().y, -9.81f, 0.05f);
    // The exact fall in 1 s is 4.905. An Euler step of 0.02 s differs from it by about 9.81 * 0.02
    // / 2 = 0.098, which the tolerance allows for.
    EXPECT_NEAR(a->transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(rbb->velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(b->transform().position().y, 10.0f);
    rbb->useGravity = true;
    ra->useGravity = false;
    // Switching gravity off removes the acceleration but keeps the speed gained so far, so this
    // value must still hold 25 steps later.
    float va = ra->velocity().y;
    step(25);
    EXPECT_NEAR(ra->velocity().y, va, 1e-4f);
    EXPECT_NEAR(rbb->velocity().y, -9.81f * 0.5f, 0.05f);
}

// For a push of 10 on 2 kg the four speeds are 0.1, 0.2, 5 and 10: the first two modes are scaled
// by the step length, and Force and Impulse are divided by the mass.
TEST_F(PhysicsFixture, ForceModesChangeVelocityAsExpected) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a push of 10 on a 2 kg body
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    float x = 0;
    for (const Case& c : cases) {
        GameObject* go = box("B", {x, 0, 0});
        // Bodies from earlier rounds stay in the world and keep moving, so each new one starts 5
        // units further on to avoid touching them.
        x += 5;
        Rigidbody* rb = body(go, false);
        rb->mass = 2;
        step();
        rb->addForce({10, 0, 0}, c.mode);
        step();
        // The mode is printed as a number so that a failure shows which case it came from.
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // A continuous force lasts one step only.
        step();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsFixture, DragAndConstraints) {
    GameObject* go = box("B", {0, 0, 0});
    Rigidbody* rb = body(go, false);
    rb->drag = 1;
    rb->setVelocity({10, 0, 0});
    step(50);
    // v / (1 + drag dt) each step: 10 / 1.02^50
    EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.02f, 50.0f), 0.05f);

    GameObject* f = box("F", {10, 0, 0});
    Rigidbody* rf = body(f, true);
    // Gravity is on and a torque is applied, so both constraints have something to resist. Without
    // them the box would drop about 0.2 in ten steps and spin.
    rf->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rf->addTorque({0, 5, 0}, ForceMode::VelocityChange);
    step(10);
    EXPECT_NEAR(f->transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(rf->angularVelocity().magnitude(), 0.0f, 1e-5f);
}

// A falling body must stop where it is when made kinematic, then fall again once released.
TEST_F(PhysicsFixture, SwitchingKinematicAtRunTimeFreezesAndReleases) {
    GameObject* go = box("B", {0, 10, 0});
    Rigidbody* rb = body(go);
    step(10);
    float y = go->transform().position().y;
    EXPECT_LT(y, 10.0f);
    rb->isKinematic = true;
    step(10);
    EXPECT_NEAR(go->transform().position().y, y, 1e-5f);
    rb->isKinematic = false;
    step(10);
    // Even starting from rest, 0.2 s of falling covers 0.5 * 9.81 * 0.04 = 0.196, so the 0.05
    // margin does not depend on whether the old speed was kept.
    EXPECT_LT(go->transform().position().y, y - 0.05f);
}

TEST_F(PhysicsFixture, BodyMovedBackWhileKinematicStartsThereWhenDynamicAgain) {
    // Held kinematic, taken away and brought back to the very spot it left: once dynamic again
    // it is where its transform says, not where the held body last was.
    GameObject* cart = box("Cart", {0, 5, 0});
    Rigidbody* rb = body(cart, false);
    step();
    rb->isKinematic = true;
    cart->transform().setPosition({0, -15, 0});
    step(2);
    // The transform is back at its last dynamic position and the switch follows with no step
    // between, so comparing against that old position alone would reveal no move.
    cart->transform().setPosition({0, 5, 0});
    rb->isKinematic = false;
    step(2);
    EXPECT_NEAR(cart->transform().position().y, 5.0f, 1e-3f);
}

TEST_F(PhysicsFixture, BodyRestsOnStaticGroundAndReportsCollision) {
    GameObject* ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = box("Crate", {0, 2, 0});
    body(crate);
    listen(crate);
    step(150);
    // The ground's top is at y = 0 and the crate is one unit high, so its centre rests at 0.5. The
    // fall takes about 0.55 s of the 3 s simulated.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    std::vector<std::string> c = collapsed();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c[0], "center:Ground");
    // Tests the beginning only, because the merged stay carries a count such as " x100" at its
    // end.
    EXPECT_EQ(c.back().rfind("cstay:Ground", 0), 0u);
    EXPECT_GT(crate->getComponent<ContactLog>()->lastContacts, 0u);
    (void)ground;
}

// A crate settled on a plank, asleep, with its contacts logged from then on.
struct SleepFixture : PhysicsFixture {
    GameObject* plank = nullptr;
    GameObject* crate = nullptr;
    Rigidbody* rb = nullptr;
    // Starts the crate 0.1 above its resting height so it lands gently. If it is not asleep by the
    // end, the fatal assertion keeps the test body from running, and clearing the list hides the
    // landing from the tests.
    void SetUp() override {
        PhysicsFixture::SetUp();
        plank = box("Plank", {0, -0.5f, 0}, {6, 1, 6});
        crate = box("Crate", {0, 0.6f, 0});
        rb = body(crate);
        listen(crate);
        step(250);  // settled, then two seconds still
        ASSERT_TRUE(rb->isSleeping());
        events.clear();
    }
};

TEST_F(SleepFixture, ASleepingBodyKeepsItsContacts) {
    float y = crate->transform().position().y;
    step(50);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_FLOAT_EQ(crate->transform().position().y, y);
    // One stay for each of the 50 steps and no exit: sleeping must not look like the end of a
    // contact.
    EXPECT_EQ(collapsed(), std::vector<std::string>{"cstay:Plank x50"});
}

// The push is given once, and the crate must have moved and still be awake ten steps later.
TEST_F(SleepFixture, AForceWakesIt) {
    rb->addForce({0, 0, 400});
    step(10);
    EXPECT_FALSE(rb->isSleeping());
    EXPECT_GT(crate->transform().position().z, 0.01f);
}

TEST_F(SleepFixture, AKinematicTriggerMovedOntoItIsEnteredAndWakesIt) {
    // At y = 5 the zone spans 4..6, clear of the crate, whose top is near 1. Moving it down to 0.5
    // makes it span -0.5..1.5 and overlap.
    GameObject* zone = box("Zone", {0, 5, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    body(zone, false)->isKinematic = true;
    step();
    events.clear();
    zone->transform().setPosition({0, 0.5f, 0});
    step();
    // Searched rather than compared as a whole, because the crate also goes on reporting its
    // contact with the plank.
    EXPECT_NE(std::find(events.begin(), events.end(), "enter:Zone"), events.end());
    EXPECT_FALSE(rb->isSleeping());
}

TEST_F(SleepFixture, TheGroundTakenAwayWakesItAndItFalls) {
    plank->setActive(false);
    step(20);
    EXPECT_FALSE(rb->isSleeping());
    // In 0.4 s a free fall covers about 0.78, which takes the crate's centre from 0.5 to below
    // zero.
    EXPECT_LT(crate->transform().position().y, 0.0f);
    EXPECT_EQ(collapsed().front(), "cexit:Plank");
}

TEST_F(SleepFixture, TurningItKinematicAndBackWakesIt) {
    rb->isKinematic = true;
    step();
    rb->isKinematic = false;
    // The plank's top drops to -2.5, so the crate would come to rest at -2. After 0.6 s it has
    // fallen about 1.77 and is near -1.27, past the limit but still in the air.
    plank->transform().setPosition({0, -3, 0});
    step(30);
    EXPECT_LT(crate->transform().position().y, -1.0f);
}

// The collider has no body, so the simulation must take its new place from the transform. The
// plank's top moves from 0 to 1.5, and a ray from y = 5 shortens from 5 to 3.5.
TEST_F(PhysicsFixture, StaticColliderMovedByTransformIsMovedInTheSimulation) {
    GameObject* plank = box("Plank", {0, -0.5f, 0}, {4, 1, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 20, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    plank->transform().setPosition({0, 1, 0});
    step();
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 20, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(PhysicsFixture, RaycastDownFindsTheGround) {
    GameObject* ground = box("Ground", {0, -1, 0}, {50, 2, 50});
    GameObject* zone = box("Zone", {0, 3, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({1, 10, 2}, {0, -1, 0}, 100, hit, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_EQ(hit.collider, ground->getComponent<BoxCollider>());
    // Triggers are hit unless asked otherwise.
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
    // The zone's top is at y = 4, above the ground, so a ray down the middle meets it first.
    EXPECT_EQ(hit.gameObject, zone);
    // Too short, or pointing away.
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 9.5f, QueryTriggers::Ignore));
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, 1, 0}, 100));
    // A ray from inside a body's collider ignores that collider (ground checks).
    GameObject* diver = world.createObject("Diver");
    diver->transform().setPosition({0, 1, 0});
    diver->addComponent<CapsuleCollider>();
    body(diver, false);
    // The ray starts inside the diver's capsule and is just 0.1 longer than the distance to the
    // ground, so the result shows that the capsule was passed over.
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, -1, 0}, 1.1f, hit, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

TEST_F(PhysicsFixture, DestroyedBodyLeavesTheSimulation) {
    GameObject* zone = box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* ball = box("Ball", {0, 0, 0});
    body(ball, false);
    listen(zone);
    step(2);
    world.destroy(ball);
    step();  // destruction happens at the end of this frame
    // Cleared after the frame in which the ball goes, since the zone may still have logged
    // contacts during that frame.
    events.clear();
    step(3);
    // The destroyed object cannot be handed to a hook: its contacts end without an exit.
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);
    // The counts show that the ball's body and collider are gone from the simulation and just the
    // zone's collider remains.
    EXPECT_EQ(physics->bodyCount(), 0u);
    EXPECT_EQ(physics->colliderCount(), 1u);
}

// A unit box displaces one cubic metre, or 1000 kg of water, so the share of it under water equals
// its mass divided by 1000.
TEST_F(PhysicsFixture, BuoyantBoxSettlesAtTheWaterLine) {
    GameObject* water = world.createObject("Sea");
    water->transform().setPosition({0, 2, 0});
    water->addComponent<WaterVolume>();
    GameObject* crate = box("Crate", {0, 6, 0});
    Rigidbody* rb = body(crate);
    rb->mass = 500;  // half the mass of the water it can displace: floats half under
    crate->addComponent<Buoyancy>();
    step(600);
    EXPECT_NEAR(crate->transform().position().y, 2.0f, 0.08f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
    EXPECT_NEAR(crate->getComponent<Buoyancy>()->submersion(), 0.5f, 0.08f);
    // A heavier box sits deeper.
    GameObject* heavy = box("Heavy", {4, 6, 0});
    body(heavy)->mass = 800;
    heavy->addComponent<Buoyancy>();
    step(600);
    // At 800 kg, 0.8 of the height is under water: the top stands 0.2 above the surface, which
    // puts the centre 0.3 below it.
    EXPECT_NEAR(heavy->transform().position().y, 2.0f - 0.3f, 0.08f);
}

// The water is looked up once and again only when the scene changes: each change shows at once.
TEST_F(PhysicsFixture, TheWaterLevelFollowsTheScenesChanges) {
    // The default applies while no active water volume exists, and must return when the volume is
    // switched off or destroyed.
    physics->setDefaultWaterLevel(-5);
    EXPECT_FLOAT_EQ(physics->waterLevel(world), -5);
    GameObject* sea = world.createObject("Sea");
    sea->transform().setPosition({0, 2, 0});
    auto* volume = sea->addComponent<WaterVolume>();
    EXPECT_FLOAT_EQ(physics->waterLevel(world), 2);
    sea->transform().setPosition({0, 3, 0});  // moving it is no structural change: read live
    volume->level = 0.5f;
    // The volume's level is an offset from its transform's height: 3 + 0.5.
    EXPECT_FLOAT_EQ(physics->waterLevel(world), 3.5f);
    sea->setActive(false);
    EXPECT_FLOAT_EQ(physics->waterLevel(world), -5);
    sea->setActive(true);
    EXPECT_FLOAT_EQ(physics->waterLevel(world), 3.5f);
    world.destroy(sea);
    // Destruction is carried out during a frame, so one must run before the default level can show
    // again.
    step();
    EXPECT_FLOAT_EQ(physics->waterLevel(world), -5);
}

}  // namespace

namespace {

// Counts the calls a trigger relay makes.
struct RelayProbe : Behaviour {
    ENGINE_TYPE(RelayProbe, Behaviour, "RelayProbe")
    int calls = 0;
    // Publishes the method under the name "hit", which the relay's binding uses to reach it. The
    // argument is ignored because calls are merely counted.
    static void bind(TypeBuilder<RelayProbe>& t) {
        t.method("hit", [](RelayProbe& p, const MethodArg&) { ++p.calls; });
    }
};

TEST_F(PhysicsFixture, TriggerRelayCallsItsBindingsForTheTagsItTakes) {
    // The type is registered before a binding names its method, so that "hit" can be looked up.
    TypeRegistry::instance().add<RelayProbe>();
    auto* probe = world.createObject("Probe")->addComponent<RelayProbe>();
    GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    auto* relay = zone->addComponent<TriggerRelay>();
    relay->tags = {"myCar"};
    relay->onEnter.push_back(UiBinding{Ref<Object>(probe), "hit", {}, ""});
    GameObject* stranger = box("Stranger", {-5, 0, 0});
    body(stranger)->isKinematic = true;
    GameObject* car = box("Car", {-5, 0, 4});
    car->setTag("myCar");
    body(car)->isKinematic = true;
    // Moves an object in or out and runs two steps so the change is noticed. The outside spots
    // differ in z, 4 for the car and 0 for the stranger, so the two do not overlap there.
    auto in = [&](GameObject* go, bool inside) {
        go->transform().setPosition(inside ? Vector3{0, 0, 0} : Vector3{-5, 0, go == car ? 4.0f : 0.0f});
        step(2);
    };
    // The stranger is left in the zone from here on, so later calls have to come from the car's
    // entries alone.
    in(stranger, true);
    EXPECT_EQ(probe->calls, 0);  // not a tag it takes
    in(car, true);
    EXPECT_EQ(probe->calls, 1);
    // The car must leave first, because a new enter arises only from a new overlap.
    in(car, false);
    in(car, true);
    EXPECT_EQ(probe->calls, 1);  // once: a second entry is not answered
    relay->once = false;
    in(car, false);
    in(car, true);
    // With once switched off the relay answers again, although it had already fired.
    EXPECT_EQ(probe->calls, 2);
}

}  // namespace
