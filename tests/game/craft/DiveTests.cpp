/*
 * Follows the dive off the boat from the touch to the hand-over, then a swimmer steered with two
 * sticks. A touch sets an animator flag, the state machine runs OnBoat, Diving, FinishedDiving,
 * and the clip's root motion reaches the rigid body as velocity. When the dive ends, the saved
 * FirstTimeVisit value picks the path: unset, the tutorial opens and play waits for okBtn; set to
 * 1, control passes straight to the craft. The fixtures install the engine before creating
 * objects, and finish wiring references before the frame that starts the components.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/Swimmer.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game.h"
#include "game/craft/DiveOffBoat.h"
#include "game/craft/TwinStickSwimmer.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Persistence is off and data goes under the temp directory, which keeps these runs apart from a
// player's own data folder.
engine::EngineConfig headless() {
    engine::EngineConfig c;
    c.assetsDir = TIDEWATER_SOURCE_DIR "/assets";
    c.dataDir = std::filesystem::temp_directory_path() / "tidewater-craft-tests";
    c.persistent = false;
    return c;
}

// The opening without its scene file: a diver whose dive moves it 2 m forwards in 1 s, the
// objects the end of the dive switches, and a craft for the rider. No sound manager.
struct Dive : ::testing::Test {
    engine::World w;
    DiveOffBoat* dive = nullptr;
    engine::GameObject *diverObj = nullptr, *tutorial = nullptr, *rider = nullptr, *kid = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    engine::VehicleController* craft = nullptr;
    std::vector<engine::GameObject*> controls;

    void SetUp() override {
        engine::registerEngineTypes();
        game::registerGameTypes();
        game::resetGameState();
        engine::installEngine(w, headless());
        w.makeCurrent();
        // No reference to these is wired below, so the name is what ties them to the dive: first
        // and tap shrink to nothing on the touch, and Camera can no longer be found after the
        // hand-over.
        for (const char* n : {"first", "tap", "Camera"}) w.createObject(n);
        engine::GameObject* group = w.createObject("DiverOnBoatWithCameraManager");
        tutorial = w.createObject("TutorialPanel");
        tutorial->setActive(false);
        kid = w.createObject("Kid");
        kid->setActive(false);
        engine::GameObject* ski = w.createObject("JetSki");
        ski->addComponent<engine::Rigidbody>()->isKinematic = true;
        craft = ski->addComponent<engine::VehicleController>();
        craft->setEnabled(false);
        rider = w.createObject("Rider", &ski->transform());
        rider->setActive(false);
        // Controls start at scale 0 and the hand-over brings them to 2; the fourth is also
        // inactive, so it has to be activated as well.
        for (int i = 0; i < 4; ++i) {
            controls.push_back(w.createObject("Control" + std::to_string(i)));
            controls.back()->transform().setLocalScale({0, 0, 0});
        }
        controls[3]->setActive(false);

        diverObj = w.createObject("Diver", &group->transform());
        diverObj->setActive(false);  // set up fully before its hooks run
        animator = diverObj->addComponent<engine::Animator>();
        engine::AnimationClip clip;
        clip.name = "Dive";
        // Two keys 1 s apart and 2 m apart along z give 2 m/s, the speed expected of the body in
        // mid-dive.
        clip.tracks.push_back({"", engine::TrackProperty::Position, {{0, {0, 0, 0}}, {1, {0, 0, 2}}}});
        engine::AnimatorController c;
        c.parameters = {{"ShouldDive?", false}};
        c.defaultState = "OnBoat";
        // OnBoat waits for the flag. Diving has no condition and leaves at exit time 1, the end of
        // its clip, and FinishedDiving has no way out, so the machine rests there until the
        // controller is swapped.
        c.states = {{"OnBoat", std::nullopt, 1, {{"Diving", {{"ShouldDive?", true}}, std::nullopt}}},
                    {"Diving", clip, 1, {{"FinishedDiving", {}, 1.0f}}},
                    {"FinishedDiving", std::nullopt, 1, {}}};
        animator->controller = c;
        body = diverObj->addComponent<engine::Rigidbody>();
        body->useGravity = false;
        capsule = diverObj->addComponent<engine::CapsuleCollider>();
        // The body starts without gravity and with its collider off; the returning-player test
        // expects both on after the hand-over.
        capsule->setEnabled(false);
        dive = diverObj->addComponent<DiveOffBoat>();
        dive->TutorialPanel.reset(tutorial);
        dive->diver.reset(rider);
        dive->kid.reset(kid);
        for (auto* c2 : controls) dive->controls.emplace_back(c2);
        engine::AnimatorController swim;
        // Idel does not exist in the dive set, so being in that state proves the swap.
        swim.defaultState = "Idel";
        swim.states = {{"Idel", std::nullopt, 1, {}}};
        dive->movemenetController = swim;
        diverObj->setActive(true);
        run(0.1f);
    }
    void run(float seconds) {
        // Rounding to the nearest frame matters: 0.3 / kDt may come out a hair below 18, and plain
        // truncation would drop a frame.
        for (int n = static_cast<int>(seconds / kDt + 0.5f); n > 0; --n) w.frame(kDt);
    }
    // Press and release fall in separate frames, so the press lasts for one whole frame before it
    // ends.
    void touch() {
        auto* in = w.get<engine::Input>();
        in->beginTouch(0, {640, 360});
        w.frame(kDt);
        in->endTouch(0);
        w.frame(kDt);
    }
};

TEST_F(Dive, TheCameraKeyDoesNotDiveATouchDoesSilently) {
    auto* in = w.get<engine::Input>();
    in->setKey("V", true);
    w.frame(kDt);
    in->setKey("V", false);
    w.frame(kDt);
    EXPECT_FALSE(dive->hasDived);
    EXPECT_TRUE(animator->isInState("OnBoat"));

    touch();
    EXPECT_TRUE(dive->hasDived);
    EXPECT_TRUE(animator->getBool("ShouldDive?"));
    // The animator leaves the transform alone; the clip's movement arrives as body velocity
    // instead.
    EXPECT_FALSE(animator->applyRootMotion);
    EXPECT_EQ(w.find("first")->transform().localScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(w.find("tap")->transform().localScale(), engine::Vector3(0, 0, 0));
    // Without a sound manager nothing waits to play the dive-in sound.
    EXPECT_EQ(w.runningSequences(), 0u);
}

TEST_F(Dive, RootMotionDrivesTheBodyThroughItsVelocity) {
    touch();
    // 0.3 s is well inside the 1 s clip, so the velocity is read in mid-dive.
    run(0.3f);
    ASSERT_TRUE(animator->isInState("Diving"));
    EXPECT_NEAR(body->velocity().z, 2.0f, 0.05f);  // 2 m over the 1 s clip
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
}

TEST_F(Dive, FirstDiveWaitsForTheTutorial) {
    touch();
    // 1.2 s outlasts the 1 s clip and leaves time for the step to FinishedDiving.
    run(1.2f);
    EXPECT_TRUE(dive->finishedDiving);
    EXPECT_TRUE(tutorial->activeSelf());
    EXPECT_FALSE(GameManager::Instance().b_IsTimeEnable);
    EXPECT_FALSE(craft->enabled());

    dive->okBtn();
    // Storing 1 here is what sends the next dive down the path tested below.
    EXPECT_EQ(Prefs::GetInt("FirstTimeVisit"), 1);
    EXPECT_FALSE(tutorial->activeSelf());
    EXPECT_TRUE(GameManager::Instance().b_IsTimeEnable);
}

TEST_F(Dive, AReturningPlayerGoesStraightToTheCraft) {
    // Both values go in before the touch: the first skips the tutorial, and level 7 brings up the
    // kid.
    Prefs::SetInt("FirstTimeVisit", 1);
    GameManager::Instance().i_CurrentLevel = 7;
    touch();
    run(1.2f);
    GameManager& gm = GameManager::Instance();
    EXPECT_FALSE(tutorial->activeSelf());
    EXPECT_TRUE(gm.b_IsTimeEnable);
    EXPECT_FALSE(dive->enabled());
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(capsule->enabled());
    EXPECT_TRUE(animator->isInState("Idel"));  // the swimming set took over
    EXPECT_EQ(controls[0]->transform().localScale(), engine::Vector3(2, 2, 2));
    EXPECT_TRUE(controls[3]->activeSelf());
    EXPECT_EQ(w.find("Camera"), nullptr);
    EXPECT_EQ(w.find("DiverOnBoatWithCameraManager"), nullptr);
    EXPECT_TRUE(rider->activeSelf());
    EXPECT_TRUE(craft->enabled());
    EXPECT_TRUE(kid->activeSelf());  // level 7 only
}

// --- two-stick swimming --------------------------------------------------------------------------

struct Sticks : ::testing::Test {
    engine::World w;
    engine::Joystick *left = nullptr, *right = nullptr;
    TwinStickSwimmer* man = nullptr;
    engine::GameObject *self = nullptr, *pivot = nullptr;

    void SetUp() override {
        engine::registerEngineTypes();
        game::registerGameTypes();
        engine::installEngine(w, headless());
        w.makeCurrent();
        left = w.createObject("LeftStick")->addComponent<engine::Joystick>();
        right = w.createObject("RightStick")->addComponent<engine::Joystick>();
        pivot = w.createObject("Pivot");
        self = w.createObject("Swimmer");
        self->transform().setPosition({0, 5, 0});
        self->addComponent<engine::Rigidbody>()->useGravity = false;
        man = self->addComponent<TwinStickSwimmer>();
        man->joystickLeft.reset(left);
        man->joystickRight.reset(right);
        man->playerCameraPivot.reset(&pivot->transform());
        w.frame(kDt);
    }
};

TEST_F(Sticks, LeftStickStepsPerFrameInTheSwimmersOwnAxes) {
    self->transform().setRotation(engine::Quaternion::euler(0, 90, 0));  // facing +x
    engine::Vector3 before = self->transform().position();
    left->setPosition({0, 1});
    w.frame(kDt);
    w.frame(kDt);
    engine::Vector3 moved = self->transform().position() - before;
    EXPECT_NEAR(moved.x, 0.2f, 1e-3);  // 0.1 a frame at full deflection, forwards
    EXPECT_NEAR(moved.z, 0.0f, 1e-3);
    EXPECT_NEAR(engine::Vector3::distance(pivot->transform().position(), self->transform().position()), 0, 1e-4);
    EXPECT_NEAR(self->transform().eulerAngles().y, 90, 1e-2);  // the left stick does not turn
}

TEST_F(Sticks, RightStickTurnsAndThePivotTakesTheHeading) {
    right->setPosition({1, 0});
    w.frame(kDt);
    float yaw = self->transform().eulerAngles().y;
    // 50 degrees a second for one frame is about 0.83 degrees.
    EXPECT_NEAR(yaw, 50 * kDt, 0.05f);
    EXPECT_NEAR(pivot->transform().eulerAngles().y, yaw, 0.05f);
}

TEST_F(Sticks, JumpsOnlyFromTheGround) {
    man->PlayerJump();
    w.frame(kDt);
    EXPECT_FALSE(man->isGrounded);
    EXPECT_NEAR(self->getComponent<engine::Rigidbody>()->velocity().y, 0, 1e-3);

    engine::GameObject* ground = w.createObject("Ground");
    // The box is 0.2 thick and centred at 4.5, so its top lies at 4.6, 0.4 below the swimmer at 5.
    ground->transform().setPosition({0, 4.5f, 0});
    ground->addComponent<engine::BoxCollider>()->size = {10, 0.2f, 10};
    w.frame(kDt);
    w.frame(kDt);
    EXPECT_TRUE(man->isGrounded);
    man->PlayerJump();
    // Read before another frame runs: the jump writes the velocity at once.
    EXPECT_NEAR(self->getComponent<engine::Rigidbody>()->velocity().y, 5, 1e-3);
}

}  // namespace
