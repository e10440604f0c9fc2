/*
 * Feeds raw key, touch, pointer and axis events to Input and checks what game code reads from it
 * frame by frame. The setters only queue or record a change; world.frame() turns it into state and
 * edges, so the tests run a frame between an event and its expectation. Edges and touch phases
 * depend on the number of frames run, so an extra frame() call changes what a test sees.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

struct InputFixture : ::testing::Test {
    World world;
    Input* input = nullptr;
    void SetUp() override { input = &world.add<Input>(); }
    void frame() { world.frame(kDt); }
};
}  // namespace

TEST_F(InputFixture, KeyEdgesLastOneFrame) {
    input->setKey("w", true);          // names are case-insensitive
    EXPECT_FALSE(input->getKey("W"));  // seen from the next frame on
    frame();
    EXPECT_TRUE(input->getKey("W"));
    EXPECT_TRUE(input->getKeyDown("W"));
    EXPECT_TRUE(input->anyKeyDown());
    frame();
    EXPECT_TRUE(input->getKey("W"));
    EXPECT_FALSE(input->getKeyDown("W"));
    input->setKey("W", false);
    frame();
    EXPECT_FALSE(input->getKey("W"));
    EXPECT_TRUE(input->getKeyUp("W"));
    frame();
    EXPECT_FALSE(input->getKeyUp("W"));
    // Aliases reach the same key.
    input->setKey("esc", true);
    frame();
    EXPECT_TRUE(input->getKeyDown("Escape"));
}

TEST_F(InputFixture, ATapBetweenTwoFramesIsNotLost) {
    // Press and release arrive before the same frame. Down is reported in the first frame and up
    // is put off to the second, so code polling once a frame sees both edges.
    input->setKey("V", true);
    input->setKey("V", false);
    frame();
    EXPECT_TRUE(input->getKeyDown("V"));
    EXPECT_FALSE(input->getKeyUp("V"));
    frame();
    EXPECT_TRUE(input->getKeyUp("V"));
    EXPECT_FALSE(input->getKey("V"));

    input->beginTouch(4, {10, 20});
    input->endTouch(4);
    frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputFixture, TouchPhasesFollowTheFinger) {
    input->beginTouch(1, {100, 100});
    frame();
    input->moveTouch(1, {110, 95});
    frame();
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame: (110 - 100, 95 - 100) gives (10, -5).
    EXPECT_EQ(input->touch(0).deltaPosition, Vector2(10, -5));
    EXPECT_EQ(input->touch(0).startPosition, Vector2(100, 100));
    frame();
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Stationary);
    input->endTouch(1);
    frame();
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input->touch(0).position, Vector2(110, 95));
}

TEST_F(InputFixture, MouseButtonsHaveEdgesToo) {
    input->setPointer({5, 6}, 1);
    frame();
    EXPECT_TRUE(input->getMouseButtonDown(0));
    EXPECT_TRUE(input->getMouseButton(0));
    EXPECT_EQ(input->mousePosition(), Vector2(5, 6));
    input->setPointer({9, 6}, 0);
    frame();
    EXPECT_TRUE(input->getMouseButtonUp(0));
    // Pointer travel since the last frame: 9 - 5 = 4.
    EXPECT_FLOAT_EQ(input->getAxisRaw("Mouse X"), 4);
}

TEST_F(InputFixture, AxesEaseTowardsTheKeysAndAnalogValuesWin) {
    input->setKey("D", true);
    frame();
    EXPECT_FLOAT_EQ(input->getAxisRaw("Horizontal"), 1);
    // The eased axis climbs 3 units a second, 0.05 in one frame, so full deflection takes 20
    // frames and the 30 below are enough.
    EXPECT_NEAR(input->getAxis("Horizontal"), 3 * kDt, 1e-5);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 1);
    // Reversing snaps through zero instead of gliding back.
    input->setKey("D", false);
    input->setKey("Left", true);
    frame();
    // Easing from 1 by 0.05 would still leave 0.95, so a negative value after one frame proves the
    // snap.
    EXPECT_LT(input->getAxis("Horizontal"), 0);
    input->setKey("Left", false);
    input->setAnalogAxis("Vertical", -0.6f);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(input->getAxis("Vertical"), -0.6f);
    input->releaseAll();
    frame();
    EXPECT_FLOAT_EQ(input->getAxis("Vertical"), 0);
}
