/*
 * Runs the camera scripts frame by frame at the fixed step kDt and checks where they end up and
 * how they are turned. The orbit and approach cameras depend only on their target, while the two
 * shake scripts share the shot flag in the game manager: they shake while it is set, and a timed
 * wait in either one clears it for both.
 */
#include "WorldFixture.h"
#include "game/world/Cameras.h"

namespace {

struct CamerasTest : WorldTest {};

// The component's own flag picks which camera shows next, and the start hook must clear it for the
// first press to show cam.
TEST_F(CamerasTest, ToggleShowsCamFirstThenCam1) {
    engine::GameObject* cam = at("Cam");
    engine::GameObject* cam1 = at("Cam1");
    cam->setActive(false);
    auto* t = at("Toggle")->addComponent<CameraToggle>();
    t->cam.reset(cam);
    t->cam1.reset(cam1);
    t->check = true;  // whatever the scene says, the start hook clears it
    w.frame(kDt);
    EXPECT_FALSE(cam->activeSelf()) << "nothing is touched before the first press";
    EXPECT_TRUE(cam1->activeSelf());
    t->camer();
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_FALSE(cam1->activeSelf());
    t->camer();
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_TRUE(cam1->activeSelf());
}

// A sideways step and a look each frame: the camera circles at its distance, facing the target.
TEST_F(CamerasTest, OrbitingCamerasCircleTheirTargetFacingIt) {
    engine::GameObject* target = at("Target", {0, 0, 0});
    engine::GameObject* a = at("Orbit", {0, 2, -10});
    auto* look = a->addComponent<OrbitCamera>();
    look->mainTarget.reset(target);
    engine::GameObject* b = at("Orbit2", {0, 2, -10});
    auto* mv = b->addComponent<FrameStepOrbitCamera>();
    mv->traget.reset(target);
    mv->speed = 5;
    run(2);
    const engine::Vector3 p = a->transform().position();
    // Ten units along a circle of radius 10 is one radian, and 10 x sin(1) is about 8.4, hence the
    // bound of 8.
    EXPECT_GT(p.x, 8) << "about 10 units along the circle";
    const engine::Vector3 toTarget = (target->transform().position() - p).normalized();
    EXPECT_GT(engine::Vector3::dot(a->transform().forward(), toTarget), 0.999f);
    EXPECT_NEAR(p.y, 2, 1e-3);
    // The first frame fixes FrameStepOrbitCamera's step: at a fixed frame time it matches OrbitCamera.
    EXPECT_NEAR((b->transform().position() - p).magnitude(), 0, 1e-2);

    // PresetFrameStepOrbitCamera fixes its step from the first frame: 2.5 x that frame time.
    engine::GameObject* c = at("Orbit3", {0, 2, -10});
    auto* mv2 = c->addComponent<PresetFrameStepOrbitCamera>();
    mv2->target.reset(target);
    w.frame(kDt);
    EXPECT_NEAR(mv2->speed, 2.5f * kDt, 1e-6);
}

// The target stands to the side at x = 10, so a turn towards it shows up as a change of the y
// angle.
TEST_F(CamerasTest, ApproachingCameraTurnsOnlyWithin20) {
    engine::GameObject* target = at("Target", {10, 0, 30});
    engine::GameObject* cam = at("Cam", {0, 0, 0});
    auto* l = cam->addComponent<ApproachCamera>();
    l->target.reset(target);
    l->speed = 6;
    w.frame(kDt);
    EXPECT_GT(l->zDist, 20);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 0, 1e-3) << "far off: keeps its orientation";
    while (l->zDist > 20.5f && w.time().time < 10) w.frame(kDt);
    // Checked again just outside the limit, at about 20.5, to show that the turn does not begin
    // early.
    EXPECT_NEAR(cam->transform().eulerAngles().y, 0, 1e-3);
    // Half a second more brings the distance under 20, where turning starts.
    run(0.5f);
    EXPECT_LE(l->zDist, 20);
    EXPECT_GT(cam->transform().eulerAngles().y, 5) << "close: turned to the target";
}

// The starting angle of 40 degrees proves that an idle script actively writes zero. During a shot
// the x and z angles follow sines of the world clock, not of the time since the shot.
TEST_F(CamerasTest, ShotShakeRunsWhileAShotIsPendingAndItsWaitClearsTheFlag) {
    engine::GameObject* view = at("View");
    view->transform().setLocalEulerAngles({0, 40, 0});
    view->addComponent<CameraFiringShake>();
    w.frame(kDt);
    EXPECT_NEAR(angle(view, 1), 0, 1e-4) << "no shot: pinned to zero";
    gm->shootcheck = true;
    run(0.1f);
    EXPECT_TRUE(gm->shootcheck);
    const float t = static_cast<float>(w.time().time);
    EXPECT_NEAR(angle(view, 0), std::sin(30 * t), 0.02f);
    EXPECT_NEAR(angle(view, 2), std::sin(20 * t), 0.02f);
    // 0.1 s and 0.2 s add up to 0.3 s, past the 0.25 s wait.
    run(0.2f);
    EXPECT_FALSE(gm->shootcheck) << "cleared 0.25 s after the first frame that saw it";
    // The flag is cleared during a frame, and the next one puts the view back to zero.
    w.frame(kDt);
    EXPECT_NEAR(angle(view, 0), 0, 1e-4);
}

TEST_F(CamerasTest, GunShakeLogsAndWithBothTheFirstWaitClearsTheFlagForBoth) {
    at("Gun")->addComponent<GunViewFiringShake>();
    at("View")->addComponent<CameraFiringShake>();
    w.frame(kDt);
    gm->shootcheck = true;
    run(0.2f);
    EXPECT_TRUE(gm->shootcheck);
    // 0.2 s is about 12 frames with one log line each; 10 leaves a little room.
    EXPECT_GE(count("odfodkf"), 10);
    run(0.1f);
    EXPECT_FALSE(gm->shootcheck) << "cameffect's 0.25 s comes first";

    // On its own the gun shake lasts half a second.
    engine::World local;
    // A second world keeps the camera shake out, so nothing but the gun's own wait can clear the
    // flag. The game manager is still the shared one.
    local.makeCurrent();
    local.createObject("Gun")->addComponent<GunViewFiringShake>();
    local.frame(kDt);
    gm->shootcheck = true;
    // 27 frames are 0.45 s and the 6 after them make 0.55 s, one check on each side of the half
    // second.
    for (int n = 0; n < 27; ++n) local.frame(kDt);
    EXPECT_TRUE(gm->shootcheck);
    for (int n = 0; n < 6; ++n) local.frame(kDt);
    EXPECT_FALSE(gm->shootcheck);
    // Makes the fixture's world current again before the local one goes out of scope.
    w.makeCurrent();
}

}  // namespace
