#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/missions/TargetMarkers.h"

namespace {

// A 1280x720 screen; the markers' area an ellipse centred at (640, 310), 500 by 250 pixels
// across its half axes; the craft's box round (640, 250).
const engine::Vector2 kScreen{1280, 720};
const engine::Rect kArea{140, 60, 1000, 500};
const engine::Rect kCraft{560, 200, 160, 100};
const engine::Rect kNoCraft{};

struct PlaceCase {
    const char* what;
    engine::Vector3 seen;  // x, y pixels through the view, z depth in front of the camera
    engine::Rect keepOut;
    bool edge;
    float x, y, angle;
};

TEST(TargetMarkerPlacement, MarkersOverTargetsInViewPointersOnTheRimForTheRest) {
    const PlaceCase cases[] = {
        {"in view: over the target, pointing down", {700, 400, 50}, kCraft, false, 700, 400, -90},
        {"on the craft: lifted to the top of its box", {650, 230, 80}, kCraft, false, 650, 300, -90},
        {"the same spot with no craft in view stays", {650, 230, 80}, kNoCraft, false, 650, 230, -90},
        {"in view but outside the area (bottom corner): on the rim",
         {140, 60, 40},
         kCraft,
         true,
         640 - 500 * 0.70711f,
         310 - 250 * 0.70711f,
         -153.435f},
        {"off screen to the right: on the rim's right end", {2000, 310, 50}, kCraft, true, 1140, 310, 0},
        {"above the view (the HUD's strip): on the rim's top", {640, 900, 30}, kCraft, true, 640, 560, 90},
        // Behind, the projection is mirrored through the screen's middle (640, 360).
        {"behind, to the right", {400, 500, -20}, kCraft, true, 965.38f, 120.19f, -30.256f},
        {"right behind: the bottom of the rim", {640, 360, -5}, kCraft, true, 640, 60, -90},
        {"level with the camera counts as behind", {700, 400, 0}, kCraft, true, 340, 110, -146.31f},
        {"behind and above the camera: the rim's top", {640, 100, -3}, kCraft, true, 640, 560, 90},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        TargetMarkers::Placement p = TargetMarkers::place(c.seen, kScreen, kArea, c.keepOut);
        EXPECT_EQ(p.edge, c.edge);
        EXPECT_NEAR(p.point.x, c.x, 0.5f);
        EXPECT_NEAR(p.point.y, c.y, 0.5f);
        EXPECT_NEAR(p.angle, c.angle, 0.05f);
    }
}

// Every pointer lands on the rim, never in a corner of the screen nor above the area's top.
TEST(TargetMarkerPlacement, PointersStayOnTheRimWhateverTheDirection) {
    for (int deg = 0; deg < 360; deg += 15) {
        float a = deg * 3.14159265f / 180;
        for (float z : {60.0f, -60.0f}) {
            engine::Vector3 far{640 + 5000 * std::cos(a), 360 + 5000 * std::sin(a), z};
            TargetMarkers::Placement p = TargetMarkers::place(far, kScreen, kArea, kNoCraft);
            SCOPED_TRACE("direction " + std::to_string(deg) + (z < 0 ? " behind" : " in front"));
            ASSERT_TRUE(p.edge);
            float dx = (p.point.x - 640) / 500, dy = (p.point.y - 310) / 250;
            EXPECT_NEAR(dx * dx + dy * dy, 1, 1e-3f);
            EXPECT_LE(p.point.y, kArea.yMax() + 0.01f);
            EXPECT_GE(p.point.y, kArea.y - 0.01f);
            // The pointer's angle is the way it sits from the area's middle.
            float way = std::atan2(p.point.y - 310, p.point.x - 640) * 180 / 3.14159265f;
            EXPECT_NEAR(std::remainder(p.angle - way, 360.0f), 0, 0.05f);
        }
    }
}

TEST(TargetMarkerPlacement, DistanceTexts) {
    const std::pair<int, const char*> cases[] = {
        {0, "0 m"},     {-3, "0 m"},      {7, "7 m"},       {120, "120 m"},
        {999, "999 m"}, {1000, "1.0 km"}, {1260, "1.3 km"}, {12400, "12.4 km"},
    };
    for (const auto& [metres, text] : cases) EXPECT_EQ(TargetMarkers::distanceText(metres), text) << metres;
}

}  // namespace
