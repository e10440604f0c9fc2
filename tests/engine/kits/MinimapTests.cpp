#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/kits/Minimap.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

void expectNear(const Vector2& got, float x, float y, const char* what) {
    EXPECT_NEAR(got.x, x, 1e-4f) << what;
    EXPECT_NEAR(got.y, y, 1e-4f) << what;
}

// North up: east is right, north is up, the radius is the map's edge.
TEST(MapProjection, NorthUpPutsEastRightAndNorthUpScaledByTheRadius) {
    MapProjection p;
    p.centre = {100, 5, 200};
    p.radius = 50;
    expectNear(p.toMap({100, 0, 200}), 0, 0, "the centre");
    expectNear(p.toMap({150, 0, 200}), 1, 0, "east at the radius");
    expectNear(p.toMap({100, 0, 175}), 0, -0.5f, "south at half the radius");
    expectNear(p.toMap({75, 99, 250}), -0.5f, 1, "height does not matter");
    EXPECT_TRUE(MapProjection::inside(p.toMap({150, 0, 250})));
    EXPECT_FALSE(MapProjection::inside(p.toMap({151, 0, 200})));
}

// Turning with the target: whatever lies ahead of it is drawn above the centre.
TEST(MapProjection, TurningMapPutsTheTargetsHeadingUp) {
    struct Case {
        float yaw;
        Vector3 ahead;  // a point 10 units in front of the target at the origin
    };
    const Case cases[] = {{0, {0, 0, 10}}, {90, {10, 0, 0}}, {180, {0, 0, -10}}, {270, {-10, 0, 0}}, {45, {7.0710678f, 0, 7.0710678f}}};
    for (const Case& c : cases) {
        MapProjection p;
        p.yaw = c.yaw;
        p.radius = 10;
        expectNear(p.toMap(c.ahead), 0, 1, "ahead");
        // Its right-hand side stays on the right.
        Vector3 right = Quaternion::euler(0, c.yaw + 90, 0) * Vector3{0, 0, 10};
        expectNear(p.toMap(right), 1, 0, "right");
    }
}

// A mark drawn pointing up turns counter-clockwise on screen by the map's yaw minus the
// heading: on a north-up map an eastbound craft points right (-90).
TEST(MapProjection, MarksTurnByTheDifferenceOfHeadings) {
    MapProjection north;
    EXPECT_FLOAT_EQ(north.markRotation(0), 0);
    EXPECT_FLOAT_EQ(north.markRotation(90), -90);
    EXPECT_FLOAT_EQ(north.markRotation(270), -270);
    MapProjection turning;
    turning.yaw = 130;
    EXPECT_FLOAT_EQ(turning.markRotation(130), 0) << "the target's own mark points up";
    EXPECT_FLOAT_EQ(turning.markRotation(220), -90);
}

struct MapFixture : ::testing::Test {
    World world;
    void SetUp() override {
        world.add<PhysicsWorld>();
        world.makeCurrent();
    }
    GameObject* solid(const char* name, Vector3 pos, Vector3 scale) {
        GameObject* g = world.createObject(name);
        g->transform().setPosition(pos);
        g->transform().setLocalScale(scale);
        g->addComponent<BoxCollider>();
        return g;
    }
};

// The ground is the level's fixed solids near the target, in their own colour; triggers, bodies,
// things with their own map mark and far-off pieces are left out.
TEST_F(MapFixture, GroundIsTheFixedSolidsAroundTheTarget) {
    GameObject* craft = world.createObject("Craft");
    craft->addComponent<BoxCollider>();
    craft->addComponent<Rigidbody>();
    GameObject* island = solid("Island", {40, 0, 0}, {20, 4, 10});
    island->addComponent<MeshRenderer>()->setColor({0.2f, 0.6f, 0.2f, 1});
    solid("Quay", {0, 0, -30}, {10, 2, 4});
    GameObject* rock = world.createObject("Rock");
    rock->transform().setPosition({0, 0, 50});
    rock->transform().setLocalScale({6, 3, 4});
    rock->addComponent<SphereCollider>();
    GameObject* ring = solid("Ring", {0, 0, 20}, {2, 2, 2});
    ring->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* buoy = solid("Buoy", {-20, 0, 0}, {1, 1, 1});
    buoy->addComponent<MapIcon>();
    solid("FarAway", {900, 0, 0}, {10, 10, 10});
    GameObject* wall = solid("LongWall", {0, 0, 95}, {1000, 3, 2});  // corners far off, crosses the map
    (void)wall;

    GameObject* mapObj = world.createObject("Map");
    auto* map = mapObj->addComponent<MapSystem>();
    map->height = 100;
    map->rotateWithTarget = false;
    map->setTarget(craft);
    std::vector<MapShape> shapes = map->ground(world);
    ASSERT_EQ(shapes.size(), 4u) << "island, quay, rock and the long wall";

    const MapShape* isl = nullptr;
    const MapShape* rk = nullptr;
    for (const MapShape& s : shapes) {
        if (!s.round && std::fabs(s.corners[0].x - 0.3f) < 1e-3f) isl = &s;
        if (s.round) rk = &s;
    }
    ASSERT_NE(isl, nullptr);
    // The island spans x 30..50, z -5..5: map 0.3..0.5 by -0.05..0.05, in its own green.
    expectNear(isl->corners[0], 0.3f, -0.05f, "island corner");
    expectNear(isl->corners[2], 0.5f, 0.05f, "island opposite corner");
    EXPECT_FLOAT_EQ(isl->color.g, 0.6f);
    ASSERT_NE(rk, nullptr);
    expectNear(rk->centre, 0, 0.5f, "rock");
    EXPECT_NEAR(rk->radius, 0.03f, 1e-4f) << "half a unit sphere scaled by the larger flat scale, 6";
    for (const MapShape& s : shapes) EXPECT_EQ(s.color.a, 1);
}

TEST_F(MapFixture, ShowsOnlyWithATargetAndItsPanelInPlay) {
    GameObject* craft = world.createObject("Craft");
    GameObject* panel = world.createObject("Panel");
    auto* map = world.createObject("Map")->addComponent<MapSystem>();
    EXPECT_FALSE(map->showing()) << "no target";
    map->setTarget(craft);
    EXPECT_TRUE(map->showing());
    map->panel = panel;
    panel->setActive(false);
    EXPECT_FALSE(map->showing()) << "the HUD hid the map";
    panel->setActive(true);
    EXPECT_TRUE(map->showing());
    world.destroy(panel);
    world.frame(1.0f / 60);
    EXPECT_FALSE(map->showing()) << "a panel that is gone hides the map";
}

// The goal and the way there: the goal's mark is held at the map's edge when it lies off the
// map, and the path's dots are evenly spaced along it (across corners) and only those on the map.
TEST_F(MapFixture, GoalHeldAtTheEdgeAndPathDotsEvenlySpacedOnTheMap) {
    GameObject* craft = world.createObject("Craft");
    auto* map = world.createObject("Map")->addComponent<MapSystem>();
    map->setTarget(craft);
    map->rotateWithTarget = false;
    map->height = 100;  // the map shows 100 units each side of the craft
    Vector2 g;
    EXPECT_FALSE(map->goalOnMap(g)) << "no goal set";
    map->setGoal({50, 0, 0});
    ASSERT_TRUE(map->goalOnMap(g));
    expectNear(g, 0.5f, 0, "a goal on the map");
    map->setGoal({400, 0, 400});
    ASSERT_TRUE(map->goalOnMap(g));
    expectNear(g, 0.9f, 0.9f, "a far goal, held inside the edge in its direction");
    map->clearGoal();
    EXPECT_FALSE(map->goalOnMap(g));

    Vector2 dots[16];
    EXPECT_EQ(map->pathDots(dots, 16), 0u) << "no path";
    map->pathSpacing = 20;
    // East 30, then north 30 and on north far off the map: dots at 0, 20, (corner) 40 = 10 up, ...
    map->setPath(std::vector<Vector3>{{0, 0, 0}, {30, 0, 0}, {30, 0, 130}});
    const std::size_t n = map->pathDots(dots, 16);
    ASSERT_EQ(n, 7u) << "0, 20, then 40 .. 120 along (map y 0.1 .. 0.9); 140 and on lie off the map";
    expectNear(dots[0], 0, 0, "the path's start");
    expectNear(dots[1], 0.2f, 0, "20 along");
    expectNear(dots[2], 0.3f, 0.1f, "40 along: 10 past the corner");
    expectNear(dots[5], 0.3f, 0.7f, "100 along");
    EXPECT_EQ(map->pathDots(dots, 2), 2u) << "never more than asked for";
    map->clearPath();
    EXPECT_EQ(map->pathDots(dots, 16), 0u);
}

}  // namespace
