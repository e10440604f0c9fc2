/*
 * Checks the math helpers by comparing their results with values worked out by hand. The scalar
 * tests compare plain numbers, while the rotation tests build quaternions and compare them through
 * the angle between them or through the angles read back.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

// A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Adding a half and flooring
// would turn 2.5 into 3.
TEST(Math, RoundHalfToEven) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (auto& c : cases) EXPECT_EQ(Mathf::roundToInt(c.in), c.out) << c.in;
}

TEST(Math, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::clamp01(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::lerp(0, 10, 2.0f), 10.0f);  // clamped
    EXPECT_FLOAT_EQ(Mathf::smoothStep(0, 1, 0.5f), 0.5f);
    // 3t² - 2t³ at t = 0.25 is 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Mathf::smoothStep(0, 1, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::repeatAngle(-90), 270);
    EXPECT_FLOAT_EQ(Mathf::repeatAngle(720), 0);
    // The short way from 350 to 10 crosses zero: +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::deltaAngle(350, 10), 20);
}

TEST(Math, EulerRoundTripsAndYawIsWrapped) {
    struct Case {
        Vector3 e;
    } cases[] = {{{0, 0, 0}}, {{10, 20, 30}}, {{0, 270, 0}}, {{45, 0, 0}}, {{0, 0, 80}}, {{-30, -45, 10}}, {{20, 359, 5}}};
    for (auto& c : cases) {
        Quaternion q = Quaternion::euler(c.e);
        Vector3 back = q.eulerAngles();
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
        Quaternion q2 = Quaternion::euler(back);
        // Compares rotations rather than angles, because different Euler triples can describe the
        // same rotation: -30 may come back as 330.
        EXPECT_NEAR(Quaternion::angle(q, q2), 0.0f, 0.05f) << c.e;
    }
    Vector3 e = Quaternion::euler(0, -90, 0).eulerAngles();
    EXPECT_NEAR(e.y, 270, 1e-3);
}

TEST(Math, RotationOrderIsZThenXThenY) {
    // Roll 90 then yaw 90: the local up axis ends pointing along -x... check against composition.
    Quaternion q = Quaternion::euler(30, 60, 90);
    // The rightmost factor acts on a vector first, so this product rolls about z, then pitches
    // about x, then yaws about y.
    Quaternion expect = Quaternion::angleAxis(60, Vector3::up()) * Quaternion::angleAxis(30, Vector3::right()) *
                        Quaternion::angleAxis(90, Vector3::forward());
    EXPECT_NEAR(Quaternion::angle(q, expect), 0, 1e-3);
    // Yaw 90 turns forward (+z) to +x in this left-handed, y-up frame.
    Vector3 f = Quaternion::euler(0, 90, 0) * Vector3::forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
}

TEST(Math, SlerpAndLookRotation) {
    Quaternion a = Quaternion::identity(), b = Quaternion::euler(0, 90, 0);
    Quaternion mid = Quaternion::slerp(a, b, 0.5f);
    EXPECT_NEAR(mid.eulerAngles().y, 45, 1e-3);
    EXPECT_NEAR(Quaternion::slerp(a, b, 2.0f).eulerAngles().y, 90, 1e-3);  // t clamped
    Quaternion look = Quaternion::lookRotation({1, 0, 1});
    EXPECT_NEAR(look.eulerAngles().y, 45, 1e-3);
}

}  // namespace
