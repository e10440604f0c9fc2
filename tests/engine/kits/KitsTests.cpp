/*
 * Plays the gameplay kits inside a live World with physics and checks where things end up, how
 * fast they go and which callbacks ran. Tests build their objects in the fixture's world, set
 * buttons, sticks or fields by hand, run simulated time in fixed frames and then read the
 * components back. The fixture, and so the world, is new for each test, while the type registry
 * some tests add to is a process-wide instance. The vehicle tests run once as a boat and once as a
 * car through a shared rig builder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/CarKit.h"
#include "engine/kits/Follow.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/Motorbike.h"
#include "engine/kits/NavAgent.h"
#include "engine/kits/Shooting.h"
#include "engine/kits/Swimmer.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Frames last 1/60 s and the fixture's physics steps 1/50 s, so six frames cover the time of five
// steps. The two do not line up frame by frame, which is one reason the motion checks use
// tolerances.
constexpr float kFrame = 1.0f / 60.0f;

// The physics world is added and the world made current before a test body creates its first
// object. Objects made through the helpers belong to this world, so the pointers they return must
// not be used after it is gone.
struct KitsFixture : ::testing::Test {
    World world;
    void SetUp() override {
        world.time().fixedDeltaTime = 0.02f;
        world.add<PhysicsWorld>();
        world.makeCurrent();
    }
    void run(float seconds) {
        // Rounding matters because the quotient may land just under a whole number: run(0.1f) has
        // to give 6 frames, not 5. run(kFrame) gives exactly one, and anything under half a frame
        // gives none.
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) world.frame(kFrame);
    }
    // Takes the height of the surface, not of the box's centre: the slab is 1 thick and sits half
    // of that lower, so y = 0 puts its centre at -0.5 and its top at 0.
    GameObject* ground(float y = 0) {
        GameObject* g = world.createObject("Ground");
        g->transform().setPosition({0, y - 0.5f, 0});
        g->addComponent<BoxCollider>()->size = {2000, 1, 2000};
        return g;
    }
    HoldButton* button(const std::string& name) { return world.createObject(name)->addComponent<HoldButton>(); }
};

// --- vehicle ----------------------------------------------------------------------------------

struct VehicleRig {
    // Plain pointers into the fixture's world, which owns the objects; they hold while the test
    // destroys none of them.
    GameObject* craft;
    VehicleController* vc;
    HoldButton* gas;
    HoldButton* brake;
};

// Builds the same body for either mode and changes only what carries it: a water volume and
// buoyancy for the boat, the ground slab for the car. Both buttons are wired to the controller, so
// a test can drive by setting their held flags or by writing the controller's inputs directly.
VehicleRig makeVehicle(KitsFixture& f, VehicleController::Mode mode) {
    VehicleRig r;
    if (mode == VehicleController::Mode::Boat) {
        f.world.createObject("Sea")->addComponent<WaterVolume>();
    } else {
        f.ground();
    }
    r.craft = f.world.createObject("Craft");
    // The box is 1 high, so a car centred at 0.6 starts with its underside 0.1 above the ground
    // and drops onto it instead of starting inside it.
    r.craft->transform().setPosition({0, mode == VehicleController::Mode::Boat ? 0.0f : 0.6f, 0});
    r.craft->addComponent<BoxCollider>()->size = {2, 1, 4};
    auto* rb = r.craft->addComponent<Rigidbody>();
    // The box encloses 2 x 1 x 4 = 8 cubic metres, about 8000 kg of water.
    rb->mass = 2000;  // a quarter of the water it can displace: floats high
    if (mode == VehicleController::Mode::Boat) r.craft->addComponent<Buoyancy>();
    r.vc = r.craft->addComponent<VehicleController>();
    r.vc->mode = mode;
    r.gas = f.button("Gas");
    r.brake = f.button("Brake");
    r.vc->gasButton = r.gas;
    r.vc->brakeButton = r.brake;
    return r;
}

// Joins the fixture to the mode parameter, so each TEST_P below runs once per mode with its own
// world.
class VehicleModes : public KitsFixture, public ::testing::WithParamInterface<VehicleController::Mode> {};

TEST_P(VehicleModes, ReachesHoldsAndObeysTopSpeedThenReverses) {
    VehicleRig v = makeVehicle(*this, GetParam());
    v.vc->topSpeed = 60;
    v.vc->reverseTopSpeed = 20;
    // Two seconds without input let the craft settle on its water or ground, and show that it does
    // not creep off by itself.
    run(2);
    EXPECT_LT(v.vc->speed(), 1.0f);
    v.gas->held = true;
    run(12);
    EXPECT_NEAR(v.vc->speed(), 60.0f, 2.0f);
    float z0 = v.craft->transform().position().z;
    run(3);  // holds it
    EXPECT_NEAR(v.vc->speed(), 60.0f, 2.0f);
    // Speeds are in km/h and positions in metres: 60 / 3.6 is 16.7 m/s, or 50 m in 3 s. Only z is
    // measured, so a craft that veered off would come up short.
    EXPECT_NEAR(v.craft->transform().position().z - z0, 60 / 3.6f * 3, 3.0f);  // straight ahead
    EXPECT_FALSE(v.vc->reverseGear());

    v.vc->topSpeed = 30;  // the game lowers it
    run(6);
    EXPECT_NEAR(v.vc->speed(), 30.0f, 1.5f);

    v.gas->held = false;
    v.brake->held = true;
    // This stretch has to cover braking from 30 to a stop, the change into reverse and the run up
    // to reverseTopSpeed, all on the one brake button.
    run(12);
    EXPECT_TRUE(v.vc->reverseGear());
    EXPECT_NEAR(v.vc->speed(), 20.0f, 1.5f);
    Rigidbody* rb = v.craft->getComponent<Rigidbody>();
    // speed() reads positive in reverse too, so the direction has to come from the velocity along
    // the nose. 20 km/h is 5.6 m/s, which leaves room beyond the bound of -4.
    EXPECT_LT(Vector3::dot(rb->velocity(), v.craft->transform().forward()), -4.0f);

    // Gas again: brakes, then forward gear.
    v.brake->held = false;
    v.gas->held = true;
    run(6);
    EXPECT_FALSE(v.vc->reverseGear());
    EXPECT_GT(Vector3::dot(rb->velocity(), v.craft->transform().forward()), 4.0f);
}

TEST_P(VehicleModes, SteersRightWithTheRightInputAndStaysUpright) {
    VehicleRig v = makeVehicle(*this, GetParam());
    v.vc->throttleInput = 1;
    // The craft gets up to speed before the wheel is turned, so the check is of steering under way
    // and not from rest.
    run(4);
    v.vc->steerInput = 1;
    run(1);
    Vector3 fwd = v.craft->transform().forward();
    EXPECT_GT(fwd.x, 0.3f);  // turned towards +x, the right
    // An up.y of 0.95 is a lean of about 18 degrees, the most this turn may cause.
    EXPECT_GT(v.craft->transform().up().y, 0.95f);
}

TEST_P(VehicleModes, BackingWithLeftHeldSwingsTheNoseByItsMode) {
    VehicleRig v = makeVehicle(*this, GetParam());
    v.brake->held = true;
    run(5);  // stopped, reverse gear engaged, backing up to speed
    // The steering result below means something only while the craft is truly backing up, so the
    // test stops here if the gear or the motion is wrong.
    ASSERT_TRUE(v.vc->reverseGear());
    Rigidbody* rb = v.craft->getComponent<Rigidbody>();
    ASSERT_LT(Vector3::dot(rb->velocity(), v.craft->transform().forward()), -4.0f);
    v.vc->steerInput = -1;
    run(1);
    Vector3 fwd = v.craft->transform().forward();
    // A boat's nose goes left (-x) with left held whichever way it moves; a car's goes right.
    if (GetParam() == VehicleController::Mode::Boat)
        EXPECT_LT(fwd.x, -0.2f);
    else
        EXPECT_GT(fwd.x, 0.2f);
    EXPECT_TRUE(v.vc->reverseGear());
}

// The lambda names the instances, and GoogleTest needs those names to be unique. A mode added to
// Values would fall into the "Car" branch and clash, so it needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(Kits, VehicleModes,
                         ::testing::Values(VehicleController::Mode::Boat, VehicleController::Mode::Car),
                         [](const auto& info) { return info.param == VehicleController::Mode::Boat ? "Boat" : "Car"; });

TEST_F(KitsFixture, VehicleSpeedCanBeForcedToZero) {
    VehicleRig v = makeVehicle(*this, VehicleController::Mode::Boat);
    v.gas->held = true;
    run(5);
    ASSERT_GT(v.vc->speed(), 20.0f);
    v.gas->held = false;
    v.vc->setSpeed(0);
    // No frame has run since setSpeed, so this checks that the new speed is readable at once.
    EXPECT_FLOAT_EQ(v.vc->speed(), 0.0f);
    // As the throttle lever does at neutral: forced every frame.
    for (int i = 0; i < 30; ++i) {
        // Repeated for half a second, ahead of each frame, so that the boat's remaining motion or
        // the water cannot bring the speed back.
        v.vc->setSpeed(0);
        world.frame(kFrame);
    }
    EXPECT_LT(v.vc->speed(), 1.0f);
}

TEST_F(KitsFixture, HoldButtonInputValueRisesAndFallsSmoothly) {
    HoldButton* b = button("Gas");
    b->held = true;
    run(0.1f);
    // The value climbs by about 5 per second: 0.1 s gives 0.5, and the further 0.2 s would give
    // 1.5 but stops at 1. After release it falls at the same pace, back to 0.5 in 0.1 s.
    EXPECT_NEAR(b->inputValue, 0.5f, 0.05f);
    run(0.2f);
    EXPECT_FLOAT_EQ(b->inputValue, 1.0f);
    b->release();
    run(0.1f);
    EXPECT_NEAR(b->inputValue, 0.5f, 0.05f);
    EXPECT_FALSE(b->held);
}

TEST_F(KitsFixture, HeldButtonLooksPressedAndReturnsToItsColour) {
    TypeRegistry::instance().add<MeshRenderer>();  // the colour is reached by reflection
    GameObject* go = world.createObject("Brake");
    auto* face = go->addComponent<MeshRenderer>();
    face->setColor({0.2f, 0.3f, 0.4f, 0.6f});
    auto* b = go->addComponent<HoldButton>();
    b->pressedBrightness = 2;
    b->held = true;
    run(0.05f);
    // The brightness of 2 multiplies the colour channels, so red goes from 0.2 to 0.4 and blue
    // from 0.4 to 0.8.
    EXPECT_NEAR(face->color().r, 0.4f, 1e-5);
    EXPECT_NEAR(face->color().b, 0.8f, 1e-5);
    EXPECT_NEAR(face->color().a, 0.6f, 1e-5);  // alpha is kept
    b->held = false;
    run(0.05f);
    EXPECT_NEAR(face->color().r, 0.2f, 1e-5);
    // Released by switching the button off while held: the colour comes back too.
    b->held = true;
    run(0.05f);
    b->setEnabled(false);
    // Read with no frame in between, so disabling the button must itself restore the colour; a
    // disabled button cannot leave that to a later update.
    EXPECT_NEAR(face->color().g, 0.3f, 1e-5);
}

// --- car AI -------------------------------------------------------------------------------------

TEST_F(KitsFixture, AiDriverLapsASquareOfFourWaypoints) {
    ground();
    const Vector3 corners[] = {{0, 0, 40}, {40, 0, 40}, {40, 0, 0}, {0, 0, 0}};
    GameObject* car = world.createObject("Traffic");
    // Starts just past the last corner, on the side that leads to the first one at z = 40.
    car->transform().setPosition({0, 0.6f, 2});
    car->addComponent<BoxCollider>()->size = {2, 1, 4};
    car->addComponent<Rigidbody>()->mass = 1000;
    auto* ai = car->addComponent<CarAIDriver>();
    for (int i = 0; i < 4; ++i) {
        GameObject* w = world.createObject("WP" + std::to_string(i));
        w->transform().setPosition(corners[i]);
        ai->waypoints.push_back(w);
    }
    ai->targetSpeed = 40;
    std::vector<int> order;
    // The limit is 3600 frames, one simulated minute, so a driver that gets stuck fails the lap
    // check instead of hanging the test.
    for (int f = 0; f < 60 * 60 && ai->lapsCompleted < 2; ++f) {
        world.frame(kFrame);
        // Notes a waypoint only when it changes, which turns thousands of frames into the plain
        // order of targets.
        if (order.empty() || order.back() != ai->currentWaypoint) order.push_back(ai->currentWaypoint);
    }
    EXPECT_GE(ai->lapsCompleted, 2);
    // Five entries give four changes, enough to include the wrap from waypoint 3 back to 0, which
    // the modulo below expects.
    ASSERT_GE(order.size(), 5u);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) EXPECT_EQ(order[i + 1], (order[i] + 1) % 4);
    EXPECT_GT(ai->currentSpeed(), 5.0f);
    // Disabled, it stops driving and the car rolls to a halt.
    ai->setEnabled(false);
    run(15);
    EXPECT_LT(ai->currentSpeed(), 1.0f);
}

TEST_F(KitsFixture, CarOnAKinematicBodyMovesItUnlessToldToHoldIt) {
    for (bool drive : {true, false}) {
        SCOPED_TRACE(drive ? "driven" : "held");
        GameObject* car = world.createObject("Kinematic");
        car->transform().setPosition({0, 1, 0});
        car->addComponent<Rigidbody>()->setKinematic(true);
        auto* c = car->addComponent<CarController>();
        c->driveKinematic = drive;
        c->throttle = 1;
        run(1);
        // The car started at z = 0, so its position is also the distance travelled.
        const float moved = car->transform().position().z;
        if (drive) {
            EXPECT_GT(moved, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(moved, 0);
            // Full throttle is still applied here, so a held car must report no speed as well as
            // stay in place.
            EXPECT_FLOAT_EQ(c->currentSpeed(), 0);
        }
        world.destroy(car);
        // Lets a frame pass after the destroy, so the second car is not created at the same spot
        // in the frame that removes the first.
        run(kFrame);
    }
}

// The motorbike's counterpart of the car test, with accelerationForward as the throttle.
// driveKinematic has to mean the same in both controllers, so a change to one should be checked
// against the other.
TEST_F(KitsFixture, MotorbikeOnAKinematicBodyMovesItUnlessToldToHoldIt) {
    for (bool drive : {true, false}) {
        SCOPED_TRACE(drive ? "driven" : "held");
        GameObject* bike = world.createObject("KinematicBike");
        bike->transform().setPosition({0, 1, 0});
        bike->addComponent<Rigidbody>()->setKinematic(true);
        auto* m = bike->addComponent<MotorbikeController>();
        m->driveKinematic = drive;
        m->accelerationForward = 1;
        run(1);
        const float moved = bike->transform().position().z;
        if (drive) {
            EXPECT_GT(moved, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(moved, 0);
            EXPECT_FLOAT_EQ(m->speed(), 0);
        }
        world.destroy(bike);
        run(kFrame);
    }
}

// --- joystick -----------------------------------------------------------------------------------

TEST_F(KitsFixture, JoystickRestsAtZeroFollowsDragsAndFlagsTheSwimmingSound) {
    auto* j = world.createObject("Stick")->addComponent<Joystick>();
    run(kFrame);
    EXPECT_EQ(Joystick::current(), j);
    EXPECT_EQ(j->position(), (Vector2{0, 0}));
    EXPECT_FALSE(j->dragSoundOn);
    EXPECT_TRUE(j->soundIdle);

    PointerEvent e;
    e.pressPosition = {200, 200};
    e.position = {200, 200};
    j->onPointerDown(e);
    e.position = {250, 200};
    j->onDrag(e);
    // A drag of 50 from the press point reads 0.5, so the stick's radius is 100 here. The next
    // drag is 300 up and would read 3 without the clamp.
    EXPECT_NEAR(j->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(j->position().y, 0.0f, 1e-5f);
    e.position = {200, 500};  // beyond the radius: clamped to the rim
    j->onDrag(e);
    EXPECT_NEAR(j->position().y, 1.0f, 1e-5f);
    // dragSoundOn follows the pointer calls at once, while soundIdle is checked only after a frame
    // has run; the same holds on release.
    EXPECT_TRUE(j->dragSoundOn);
    run(kFrame);
    EXPECT_FALSE(j->soundIdle);  // the sound started once
    j->onPointerUp(e);
    EXPECT_EQ(j->position(), (Vector2{0, 0}));
    EXPECT_FALSE(j->dragSoundOn);
    run(kFrame);
    EXPECT_TRUE(j->soundIdle);

    world.destroy(j->gameObjectPtr());
    run(kFrame);
    // current() must let go of a destroyed stick, or later callers would be handed a dangling
    // pointer.
    EXPECT_EQ(Joystick::current(), nullptr);
}

TEST_F(KitsFixture, SwimmerSwimsWithTheStickFloatsAtRestAndHoldsStillWhenKinematic) {
    auto* stick = world.createObject("Stick")->addComponent<Joystick>();
    GameObject* diver = world.createObject("Swimmer");
    diver->transform().setPosition({0, -0.3f, 0});
    auto* body = diver->addComponent<Rigidbody>();
    body->mass = 70;
    diver->addComponent<CapsuleCollider>();
    auto* swim = diver->addComponent<SwimmerController>();
    swim->joystick.reset(stick);
    swim->swimSpeed = 4;
    // Frames and physics steps at different rates: the water still carries it exactly.
    run(2);
    EXPECT_NEAR(diver->transform().position().y, -0.3f, 0.01f) << "floats where it is at rest";

    stick->setPosition({1, 0});  // full right, world axes: east
    run(1);
    Vector3 p = diver->transform().position();
    // One second at a swimSpeed of 4 is 4 m; the tolerance allows for getting under way and for
    // the uneven frame and step rates.
    EXPECT_NEAR(p.x, 4, 0.4f);
    EXPECT_NEAR(p.z, 0, 0.1f);
    EXPECT_NEAR(diver->transform().eulerAngles().y, 90, 2) << "turns to face where it swims";

    body->setKinematic(true);  // frozen by the game: the stick no longer moves it
    // The stick is still pushed fully right, so only the kinematic body can account for the
    // swimmer staying put and isMoving() being false.
    run(1);
    EXPECT_NEAR(diver->transform().position().x, p.x, 0.01f);
    EXPECT_FALSE(swim->isMoving());
}

// --- navigation ---------------------------------------------------------------------------------

TEST_F(KitsFixture, NavAgentReachesItsDestinationAroundAWall) {
    GameObject* wall = world.createObject("Wall");
    wall->transform().setPosition({0, 0, 10});
    // Spans x from -4 to 4 and z from 9.5 to 10.5, squarely across the straight line from the
    // start at the origin to the destination.
    wall->addComponent<BoxCollider>()->size = {8, 4, 1};
    GameObject* swimmer = world.createObject("Companion");
    auto* agent = swimmer->addComponent<NavAgent>();
    agent->speed = 4;
    agent->stoppingDistance = 1;
    agent->setDestination({0, 0, 20});
    EXPECT_FALSE(agent->reached());
    // Holds the smallest sideways distance seen while level with the wall. The agent covers about
    // 0.07 m a frame, so it cannot skip the 1 m deep band, and a result above 4 means it passed
    // beyond the wall's end.
    float closestToWall = 1e9f;
    for (int f = 0; f < 60 * 30 && !agent->reached(); ++f) {
        world.frame(kFrame);
        Vector3 p = swimmer->transform().position();
        if (std::fabs(p.z - 10) < 0.5f) closestToWall = std::min(closestToWall, std::fabs(p.x));
    }
    EXPECT_TRUE(agent->reached());
    // The agent counts as arrived at its stoppingDistance, so about 1 m is left rather than 0.
    EXPECT_NEAR(agent->remainingDistance(), 1.0f, 0.3f);
    EXPECT_GT(closestToWall, 4.0f);  // went round, not through
    EXPECT_FLOAT_EQ(swimmer->transform().position().y, 0.0f);
    // It stays put once there.
    Vector3 there = swimmer->transform().position();
    run(1);
    EXPECT_LT((swimmer->transform().position() - there).magnitude(), 0.05f);
}

// --- shooting -----------------------------------------------------------------------------------

TEST_F(KitsFixture, GunShotThroughTheScreenCentreDamagesTheTargetAndHonoursTheCooldown) {
    GameObject* cam = world.createObject("Eye");
    cam->setTag("MainCamera");
    GameObject* bottle = world.createObject("Bottle");
    bottle->transform().setPosition({0, 0, 10});
    bottle->addComponent<BoxCollider>();
    auto* target = bottle->addComponent<ShootTarget>();
    target->health = 50;
    auto* gun = world.createObject("Gun")->addComponent<Gun>();
    // With touch firing off, the explicit calls below are the only shots, which keeps the counts
    // exact.
    gun->fireOnTouch = false;
    gun->damage = 30;
    gun->cooldown = 0.5f;
    int deaths = 0;
    target->deathCallback = [&](ShootTarget&) { ++deaths; };
    run(kFrame);

    EXPECT_TRUE(gun->fire());
    // One hit takes 30 from 50. The second would take more than the 20 left, so it kills.
    EXPECT_FLOAT_EQ(target->health, 20.0f);
    EXPECT_FALSE(gun->fire());  // cooling down
    run(0.6f);
    EXPECT_TRUE(gun->fire());
    EXPECT_TRUE(target->dead);
    EXPECT_EQ(deaths, 1);
    run(0.6f);
    EXPECT_TRUE(gun->fire());  // a dead target takes no more damage and dies once
    EXPECT_EQ(deaths, 1);
    // The call refused during the cooldown is not counted as a shot, and the one at the dead
    // target counts as a shot but not as a hit.
    EXPECT_EQ(gun->shots, 3);
    EXPECT_EQ(gun->hits, 2);
    // Off to the side: a miss.
    run(0.6f);
    // fireAt returns whether a shot was fired, not whether it struck anything, so a miss still
    // gives true.
    EXPECT_TRUE(gun->fireAt({0, 0}));
    EXPECT_EQ(gun->hits, 2);
}

}  // namespace

namespace {

// Receives a hold button's press and release bindings.
struct PressProbe : Behaviour {
    ENGINE_TYPE(PressProbe, Behaviour, "PressProbe")
    std::string got;
    // Registers the two methods under the names that the bindings in the test refer to as strings,
    // so both places must change together. Each call appends a word, which records the order as
    // well as the number of calls.
    static void bind(TypeBuilder<PressProbe>& t) {
        t.method("down", [](PressProbe& p, const MethodArg&) { p.got += "down "; });
        t.method("up", [](PressProbe& p, const MethodArg&) { p.got += "up "; });
    }
};

TEST_F(KitsFixture, HoldButtonCallsItsBindingsWhenThePlayerPressesAndLetsGo) {
    TypeRegistry::instance().add<PressProbe>();
    auto& input = world.add<Input>();
    auto* probe = world.createObject("Probe")->addComponent<PressProbe>();
    HoldButton* b = button("AimLeft");
    b->keys = {"Left"};
    b->onPress.push_back(UiBinding{Ref<Object>(probe), "down", {}, ""});
    b->onRelease.push_back(UiBinding{Ref<Object>(probe), "up", {}, ""});
    PointerEvent e;
    // The pointer handlers are called directly with no frame between them, so even a tap that
    // short has to give both calls.
    b->onPointerDown(e);
    b->onPointerUp(e);
    input.setKey("Left", true);
    // The key goes through Input and reaches the button only when frames run, unlike the pointer
    // calls above.
    run(0.05f);
    EXPECT_TRUE(b->held);
    input.setKey("Left", false);
    run(0.05f);
    // Game code writing the held flag is not a press.
    b->held = true;
    run(0.05f);
    b->held = false;
    run(0.05f);
    // One pair comes from the pointer and one from the key; a third would mean that the flag
    // written by code had fired the bindings.
    EXPECT_EQ(probe->got, "down up down up ");
}

}  // namespace

namespace {

TEST_F(KitsFixture, LaunchedProjectileFliesUnderGravityAndIsGoneAfterItsLife) {
    registerEngineTypes();  // copies are made through the type registry
    GameObject* shell = world.createObject("Shell");
    auto* body = shell->addComponent<Rigidbody>();
    body->mass = 2;
    shell->addComponent<SphereCollider>()->radius = 0.2f;
    shell->setActive(false);  // the template itself takes no part
    GameObject* copy = launchProjectile(world, *shell, {0, 10, 0}, Quaternion::euler(0, 90, 0), 100, 1.0f);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(shell->activeInHierarchy());
    run(0.5f);
    // One push of 100 N over a 0.02 s step on 2 kg: 1 m/s along +x (its forward); then it falls.
    const Vector3 p = copy->transform().position();
    EXPECT_NEAR(p.x, 0.5f, 0.05f);
    // Half a second of fall under earth gravity is about 1.2 m, which brings it from 10 to roughly
    // 8.8.
    EXPECT_LT(p.y, 9.0f);
    EXPECT_NEAR(p.z, 0, 1e-3);
    run(0.6f);
    // 1.1 s have now passed against a life of 1 s. The inactive template still exists under this
    // name, so the check also relies on find passing over inactive objects.
    EXPECT_EQ(world.find("Shell"), nullptr) << "the copy outlived its life";

    // Effects copied with a life go the same way; without one they stay.
    GameObject* kept = spawnCopy(world, *shell, {}, Quaternion::identity());
    spawnCopy(world, *shell, {}, Quaternion::identity(), 0.2f);
    run(0.3f);
    // Only the copy spawned without a life is left to count: the 0.2 s one has expired after 0.3
    // s, and the template is inactive.
    EXPECT_EQ(world.findAllWithTag(shell->tag()).size(), 1u);
    EXPECT_TRUE(kept->activeInHierarchy());
    EXPECT_FLOAT_EQ(easeFieldOfView(60, 40, 0.5f), 50);
    // A factor above 1 stops at the target; carried on in a straight line, 3 would give 0 degrees.
    EXPECT_FLOAT_EQ(easeFieldOfView(60, 40, 3), 40);
}

// A towed load hangs back on its line: pulled along when the line is taut, facing the one
// towing it, left where it is when the line is slack; without a trail it is carried exactly.
TEST_F(KitsFixture, TowedFollowerHangsBackOnATautLineAndStaysPutWhenSlack) {
    GameObject* tug = world.createObject("Tug");
    GameObject* load = world.createObject("Load");
    load->transform().setPosition({0, 0, -5});
    auto* follow = load->addComponent<FollowPosition>();
    follow->target = &tug->transform();
    follow->trail = 10;
    tug->transform().setPosition({30, 2, 0});
    world.frame(kFrame);
    Vector3 p = load->transform().position();
    // The line's length is measured on the ground plane only, since the load takes its height
    // straight from the tug.
    EXPECT_NEAR(std::hypot(p.x - 30, p.z), 10, 1e-3);
    EXPECT_NEAR(p.y, 2, 1e-4) << "rides at the tug's height";
    const Vector3 f = load->transform().forward();
    // The taut line is 10 long, so dividing the offset to the tug by 10 gives the unit direction
    // the load should face.
    EXPECT_NEAR(f.x, (30 - p.x) / 10, 1e-3);
    EXPECT_NEAR(f.z, -p.z / 10, 1e-3);
    // The tug backs towards the load: slack, nothing moves.
    tug->transform().setPosition({p.x + 4, 2, p.z});
    // The two are now 4 apart on a line of 10, so the load must neither be pushed away nor drawn
    // closer.
    world.frame(kFrame);
    EXPECT_NEAR((load->transform().position() - p).magnitude(), 0, 1e-4);

    // A trail of 0 switches the line off, and the load then sits at the target's position plus the
    // offset.
    follow->trail = 0;
    follow->offset = {0, 3, 0};
    world.frame(kFrame);
    EXPECT_NEAR((load->transform().position() - (tug->transform().position() + Vector3{0, 3, 0})).magnitude(), 0, 1e-4);
}

}  // namespace
