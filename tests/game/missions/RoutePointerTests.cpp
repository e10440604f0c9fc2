#include <gtest/gtest.h>

#include "engine/kits/Minimap.h"
#include "game/missions/LevelGuide.h"
#include "game/missions/RoutePointer.h"
#include "game/world/WorldFixture.h"

namespace {

using engine::Vector3;

// An L-shaped route: north 100 m up a channel, then east 100 m to the goal.
const std::vector<Vector3> kRoute{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}};

TEST(RouteGeometry, NearestPointAndPointsAlongTheRoute) {
    struct Case {
        Vector3 at;
        std::size_t segment;
        float along, off;
    };
    const Case cases[] = {
        {{5, 0, 40}, 0, 40, 5},          // beside the first leg
        {{-10, 0, -10}, 0, 0, 14.142f},  // behind the start: its first point
        {{50, 0, 90}, 1, 150, 10},       // beside the second leg, nearer it than the first
        {{0, 0, 100}, 1, 100, 0},        // on the corner: the way on counts
        {{130, 0, 100}, 1, 200, 30},     // past the goal
    };
    for (const Case& c : cases) {
        const RoutePlace p = nearestOnRoute(kRoute, c.at);
        EXPECT_EQ(p.segment, c.segment) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(p.along, c.along, 1e-3f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(p.off, c.off, 1e-3f) << c.at.x << "," << c.at.z;
    }
    EXPECT_NEAR(routeLength(kRoute), 200, 1e-3f);
    float yaw = -1;
    Vector3 p = pointOnRoute(kRoute, 50, &yaw);
    EXPECT_NEAR(p.z, 50, 1e-3f);
    EXPECT_NEAR(yaw, 0, 1e-3f) << "north";
    p = pointOnRoute(kRoute, 130, &yaw);
    EXPECT_NEAR(p.x, 30, 1e-3f);
    EXPECT_NEAR(yaw, 90, 1e-3f) << "east";
    p = pointOnRoute(kRoute, 500, &yaw);
    EXPECT_NEAR(p.x, 100, 1e-3f) << "clamped to the goal";
    EXPECT_TRUE(nearestOnRoute({}, {1, 0, 1}).off == 0) << "an empty route is no crash";
}

// A level with a one-stage guide whose route is kRoute, the craft, the minimap and the pointer.
struct Pointer : WorldTest {
    engine::GameObject* level = nullptr;
    engine::GameObject* craft = nullptr;
    engine::GameObject* goal = nullptr;
    engine::MapSystem* map = nullptr;
    RoutePointer* pointer = nullptr;
    std::vector<engine::GameObject*> chevrons;

    void SetUp() override {
        WorldTest::SetUp();
        level = at("Level3");
        goal = w.createObject("Berth", &level->transform());
        goal->transform().setPosition({100, 0, 100});
        engine::GameObject* g = at("Guide3");
        auto* guide = g->addComponent<LevelGuide>();
        guide->level.reset(level);
        auto* stage = w.createObject("Stage1", &g->transform())->addComponent<GuideStage>();
        stage->targets.emplace_back(goal);
        stage->route = kRoute;
        craft = at("JetSki", {2, 0.3f, 10});
        map = at("MapSystem")->addComponent<engine::MapSystem>();
        map->setTarget(craft);
        engine::GameObject* root = at("Route");
        pointer = root->addComponent<RoutePointer>();
        pointer->map.reset(map);
        for (int k = 0; k < 5; ++k) {
            engine::GameObject* c = w.createObject("Chevron" + std::to_string(k + 1), &root->transform());
            c->setActive(false);
            pointer->chevrons.emplace_back(c);
            chevrons.push_back(c);
        }
        gm->i_CurrentLevel = 3;
    }
    int active() const {
        int n = 0;
        for (auto* c : chevrons) n += c->activeSelf();
        return n;
    }
};

TEST_F(Pointer, TrailFollowsTheRouteRoundTheCornerNotStraightAtTheGoal) {
    gm->b_IsTimeEnable = true;
    craft->transform().setPosition({2, 0.3f, 80});  // up the channel; the goal lies east-north-east
    run(0.05f);
    ASSERT_TRUE(pointer->shown);
    EXPECT_EQ(active(), 5);
    EXPECT_NEAR(pointer->heading, 0, 0.5f) << "the first chevron leads on north up the channel";
    EXPECT_EQ(pointer->firstChevron(), chevrons[0]);
    // 80 along + 8 lead = 88, then 98 (north), then 108, 118, 128: east past the corner.
    EXPECT_NEAR(chevrons[0]->transform().position().z, 88, 0.01f);
    EXPECT_NEAR(chevrons[0]->transform().position().y, 0.3f, 0.01f) << "at the craft's water line";
    EXPECT_NEAR(chevrons[2]->transform().position().x, 8, 0.01f);
    EXPECT_NEAR(chevrons[2]->transform().eulerAngles().y, 90, 0.5f) << "past the corner it points east";
    EXPECT_NEAR(pointer->remaining, 120, 0.01f);

    craft->transform().setPosition({75, 0.3f, 103});  // 25 m short of the goal
    run(0.05f);
    EXPECT_EQ(active(), 2) << "the trail stops at the goal: 83 and 93 m along the second leg";
    craft->transform().setPosition({99, 0.3f, 100});
    run(0.05f);
    EXPECT_FALSE(pointer->shown) << "at the goal there is nothing left to point along";
    EXPECT_EQ(active(), 0);
}

TEST_F(Pointer, HiddenBeforeTheDiveAndOnceTheLevelIsDecided) {
    struct Case {
        bool timeRuns, win, over;
        bool shown;
    };
    const Case cases[] = {
        {false, false, false, false},  // before the dive lands, or a dialog stopped the countdown
        {true, false, false, true},
        {true, true, false, false},  // won: the HUD is away
        {true, false, true, false},  // lost
    };
    for (const Case& c : cases) {
        gm->b_IsTimeEnable = c.timeRuns;
        gm->gamewin = c.win;
        gm->gameover = c.over;
        run(0.05f);
        EXPECT_EQ(pointer->shown, c.shown) << c.timeRuns << c.win << c.over;
        EXPECT_EQ(active() > 0, c.shown) << c.timeRuns << c.win << c.over;
    }
    level->setActive(false);  // another level: no current guide
    gm->b_IsTimeEnable = true;
    gm->gamewin = gm->gameover = false;
    run(0.05f);
    EXPECT_FALSE(pointer->shown);
    EXPECT_FALSE(map->hasGoal()) << "no stage, no goal on the map";
}

TEST_F(Pointer, FeedsTheMinimapTheGoalAndTheRestOfTheWay) {
    run(0.05f);  // before the dive the map already knows where the level leads
    ASSERT_TRUE(map->hasGoal());
    EXPECT_NEAR(map->goal.x, 100, 1e-3f);
    goal->transform().setPosition({100, 0, 120});  // a goal that moves is followed
    craft->transform().setPosition({30, 0.3f, 98});
    run(0.05f);
    EXPECT_NEAR(map->goal.z, 120, 1e-3f);
    ASSERT_EQ(map->path().size(), 2u) << "from the craft's nearest point on, the corner behind it left out";
    EXPECT_NEAR(map->path()[0].x, 30, 1e-3f);
    EXPECT_NEAR(map->path()[0].z, 100, 1e-3f);
    EXPECT_NEAR(map->path()[1].x, 100, 1e-3f);
    goal->setActive(false);  // reached: the stage is over and the guide has nothing left
    run(0.05f);
    EXPECT_FALSE(map->hasGoal());
    EXPECT_TRUE(map->path().empty());
}

}  // namespace
