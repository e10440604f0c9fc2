/*
 * Drives the bike's on-screen buttons, pedals, keyboard walker and rider fall in a hand-stepped
 * world. A test sets an input or a flag, steps frames of 1/60 s and then reads what reached the
 * motorbike controller or a transform. The controller is disabled, so its input fields hold what
 * the buttons last wrote. The game state lives in a singleton shared between tests, which is why
 * the fixture resets it before building the bike.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Motorbike.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/craft/BikeControls.h"
#include "game/state/GameManager.h"
#include "game/world/PedalSpinner.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct BikeControls : ::testing::Test {
    engine::World w;
    engine::GameObject* bikeObject = nullptr;
    engine::MotorbikeController* bike = nullptr;
    void SetUp() override {
        engine::registerEngineTypes();
        game::registerGameTypes();
        game::resetGameState();
        w.makeCurrent();
        bikeObject = w.createObject("Bike");
        bike = bikeObject->addComponent<engine::MotorbikeController>();
        bike->setEnabled(false);  // only its inputs matter here
    }
    // The object name decides which controller input the button feeds, so a test must pass one of
    // the names the game knows, such as Gas or Left.
    BikeControlButton* button(const char* name) {
        auto* b = w.createObject(name)->addComponent<BikeControlButton>();
        b->PLAYER.reset(bikeObject);
        return b;
    }
    void frames(int n) {
        for (; n > 0; --n) w.frame(kDt);
    }
};

// The numbers rest on a rate of 5 per second, which is 1/12 a frame: 6 frames held give 0.5, and 3
// frames released take it back to 0.25.
TEST_F(BikeControls, InputRisesAndFallsAtSensitivityAndATapGivesAPartialValue) {
    auto* gas = button("Gas");
    gas->pressing = true;
    frames(6);  // 0.1 s
    EXPECT_NEAR(gas->input, 0.5f, 1e-4);
    EXPECT_NEAR(bike->accelerationForward, 0.5f, 1e-4);
    gas->pressing = false;
    frames(3);
    EXPECT_NEAR(gas->input, 0.25f, 1e-4) << "decays at the same rate";
    frames(10);
    EXPECT_EQ(gas->input, 0);
    gas->pressing = true;
    // 30 frames would add 2.5 without a limit, so an exact 1 shows the clamp.
    frames(30);
    EXPECT_EQ(gas->input, 1) << "never above 1";
}

// The name table: what each button writes into the motorbike controller.
TEST_F(BikeControls, EachButtonFeedsTheControllerByItsName) {
    auto* gas = button("Gas");
    auto* brake = button("Brake");
    auto* shift = button("Shift");
    gas->pressing = true;
    // 12 frames of 1/12 reach 1 up to rounding; the 13th settles it on the limit.
    frames(13);
    EXPECT_FLOAT_EQ(bike->accelerationForward, 1);
    brake->pressing = true;
    frames(1);
    EXPECT_EQ(bike->accelerationForward, 0) << "brake above 0 cuts the throttle, gas held or not";
    EXPECT_NEAR(bike->accelerationBackward, -brake->input, 1e-6);
    frames(13);
    EXPECT_FLOAT_EQ(bike->accelerationBackward, -1);
    brake->pressing = false;
    frames(13);
    EXPECT_EQ(bike->accelerationBackward, 0);

    shift->pressing = true;
    frames(1);
    EXPECT_FALSE(bike->shift) << "0.08 is below 0.3";
    // Four frames in total give 0.33, past the 0.3 threshold.
    frames(3);
    EXPECT_TRUE(bike->shift);
}

TEST_F(BikeControls, SteeringFollowsTheButtonAbove02AndCentresWhenBothAreBelow01) {
    auto* left = button("Left");
    auto* right = button("Right");
    left->pressing = true;
    frames(2);  // 0.17: no steering yet
    EXPECT_EQ(bike->steering, 0);
    EXPECT_FALSE(left->steer_bool);
    // The third frame brings the input to 0.25, past 0.2, and left writes it with a minus sign.
    frames(1);
    EXPECT_NEAR(bike->steering, -0.25f, 1e-4);
    EXPECT_TRUE(left->steer_bool);
    frames(10);
    EXPECT_FLOAT_EQ(bike->steering, -1);
    left->pressing = false;
    frames(10);  // 1 - 0.83: between 0.1 and 0.2, the last value stays
    EXPECT_NEAR(left->input, 0.1667f, 1e-3);
    // Nine frames down the input was 0.25, the last value above 0.2, so steering still holds that
    // one.
    EXPECT_NEAR(bike->steering, -0.25f, 1e-3);
    frames(2);
    EXPECT_EQ(bike->steering, 0) << "both below 0.1: straight";
    right->pressing = true;
    frames(13);
    EXPECT_FLOAT_EQ(bike->steering, 1);
}

TEST_F(BikeControls, PedalsSpinWithTheBikeSpeed) {
    engine::GameObject* pedal = w.createObject("Pedal");
    auto* c = bikeObject->addComponent<BicyclePedals>();
    c->pedal.reset(pedal);
    frames(2);
    // The test adds no spinner itself, so finding one shows that the pedals component put it on
    // the pedal.
    auto* spinner = pedal->getComponent<PedalSpinner>();
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->speed, bike->speed());
    EXPECT_EQ(c->counter, 1002);
    frames(40);
    EXPECT_TRUE(engine::TweenSystem::of(w).isPaused(*pedal)) << "a bike at rest: pedals still";
}

TEST_F(BikeControls, WalkerTurnsWalksAndStaysInsideItsSquare) {
    engine::GameObject* man = w.createObject("Walker");
    man->addComponent<KeyboardWalker>();
    auto* in = &w.add<engine::Input>();
    in->setKey("Left", true);
    in->setKey("Right", true);
    frames(30);
    // A yaw of -60 reads back as 300, because the angles come in the range 0 to 360.
    EXPECT_NEAR(man->transform().eulerAngles().y, 300, 0.1f) << "left wins: -60 degrees in 0.5 s";
    in->setKey("Left", false);
    in->setKey("Right", false);
    // Yaw 90 points forwards along +x, so the walk at 30 units a second shows in x.
    man->transform().setEulerAngles({0, 90, 0});
    in->setKey("W", true);
    frames(60);
    EXPECT_NEAR(man->transform().position().x, 30, 0.01f);
    frames(60);
    EXPECT_EQ(man->transform().position().x, 50) << "stops at the edge";
    in->setKey("S", true);
    frames(10);
    EXPECT_EQ(man->transform().position().x, 50) << "forward and back cancel";
    in->setKey("W", false);
    frames(60);
    EXPECT_NEAR(man->transform().position().x, 20, 0.01f);
    in->setKey("S", false);
}

TEST_F(BikeControls, TheRiderDropsWhileFallingIsSet) {
    engine::GameObject* rider = w.createObject("Rider", &bikeObject->transform());
    auto* anim = bikeObject->addComponent<engine::RiderAnimation>();
    bikeObject->addComponent<RiderFall>();
    frames(2);
    EXPECT_FALSE(anim->riderDown());
    GameManager::Instance().falling = true;
    frames(2);
    EXPECT_TRUE(anim->riderDown());
    EXPECT_NE(rider->transform().parent(), &bikeObject->transform()) << "off the bike";
    GameManager::Instance().falling = false;
    frames(2);
    EXPECT_FALSE(anim->riderDown());
}

}  // namespace
