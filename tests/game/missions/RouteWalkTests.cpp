// Walks every stage's route of every level guide through the level as the game loads it: the
// craft, as wide as it is and at its own height, must get along each segment without touching
// a wall, rock or hazard, and each route must begin where its stage begins and end at its goal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/World.h"
#include "engine/kits/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"
#include "game/craft/LevelCraftSetup.h"
#include "game/missions/LevelGuide.h"
#include "game/state/GameManager.h"
#include "support/GameWorld.h"

namespace {

using engine::Vector3;

// Triggers the craft must keep out of: burning oil, sandbars, mines and the creek's drop.
const std::set<std::string> kHazardTags = {"fire", "terrain", "Hadler", "road"};
const float kGoalReach = 8;   // the route's last point is this close to the stage's goal
const float kStartReach = 6;  // and its first point this close to where the stage begins
const int kLevels = 15;

// What the craft would run into: solid ground that does not move, or a hazard's trigger. Bodies
// and agents (boats, riders, sharks, the craft itself) move about, and the booms sink once their
// stage is done, so neither blocks a route.
bool moves(const engine::Collider& c) {
    if (c.attachedRigidbody()) return true;
    for (const engine::Transform* t = &c.transform(); t; t = t->parent()) {
        const engine::GameObject& go = t->gameObject();
        if (go.name() == "WinPoint" || go.name() == "Boom1" || go.name() == "Boom2" ||
            go.getComponent<engine::NavAgent>())
            return true;
    }
    return false;
}
// A target that moves about on its own (a boat, a rider, a swimmer): its markers show it.
bool roams(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<engine::Rigidbody>() || t->gameObject().getComponent<engine::NavAgent>())
            return true;
    return false;
}
bool hazard(const engine::Collider& c) { return kHazardTags.count(c.gameObject().tag()) > 0; }
bool blocks(const engine::Collider& c) { return !moves(c) && (!c.isTrigger || hazard(c)); }

std::string pathOf(const engine::GameObject& go) {
    std::string p = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

std::string xz(const Vector3& p) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << "(" << p.x << ", " << p.z << ")";
    return s.str();
}

float flatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The craft the level starts on and where the player takes it over.
struct Craft {
    engine::GameObject* body = nullptr;
    float halfWidth = 0.6f;
    float height = 0;  // its origin: about the water line for a boat, the seat for the bike
};

struct RouteWalk : ::testing::Test {
    engine::World world;

    void SetUp() override {
        setUpGameWorld(world);
        std::string error;
        const char* env = std::getenv("TIDEWATER_ASSETS");
        const std::filesystem::path assets = env ? env : TIDEWATER_SOURCE_DIR "/assets";
        engine::installScenes(world, assets, engine::BuildList::read(assets, error));
        ASSERT_TRUE(error.empty()) << error;
    }

    void play(int level) {
        GameManager::Instance().i_CurrentLevel = level;
        ASSERT_TRUE(world.loadSceneNow(2));
        for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
    }

    // The level's own craft (its `levelcraft`), else the jet ski by the boat.
    Craft craftOf(int level) {
        Craft c;
        if (engine::GameObject* group = world.findByPath("Level" + std::to_string(level)))
            if (auto* setup = group->getComponent<LevelCraftSetup>()) c.body = setup->craft.get();
        if (!c.body) c.body = world.findByPath("Opening/JetSki");
        if (!c.body) return c;
        if (auto* box = c.body->getComponent<engine::BoxCollider>()) {
            const Vector3 s = c.body->transform().lossyScale();
            c.halfWidth = std::max(0.3f, box->size.x * 0.5f * std::fabs(s.x));
        }
        c.height = c.body->transform().position().y;
        return c;
    }

    // What a segment runs into: rays along it half a metre above the craft's origin, down its
    // middle and along both sides, more just under it for the hazards that lie low (a sandbar),
    // and the craft's footprint at each end (a ray that starts inside a wall does not see it).
    std::string firstHit(const Vector3& a, const Vector3& b, const Craft& craft) {
        auto* physics = engine::PhysicsWorld::of(world);
        std::string found;
        auto note = [&](const engine::Collider& c, const Vector3& where) {
            if (found.empty()) found = pathOf(c.gameObject()) + " at " + xz(where);
        };
        for (const bool low : {false, true}) {
            const float y = craft.height + (low ? -0.2f : 0.5f);
            const Vector3 from{a.x, y, a.z}, to{b.x, y, b.z};
            auto counts = [&](const engine::Collider& c) { return blocks(c) && (!low || hazard(c)); };
            for (const Vector3& end : {from, to})
                for (engine::Collider* c : physics->overlapSphere(end, craft.halfWidth))
                    if (counts(*c)) note(*c, end);
            Vector3 d = to - from;
            const float len = d.magnitude();
            if (len < 0.01f) continue;
            d = d * (1 / len);
            const Vector3 side = Vector3{d.z, 0, -d.x} * craft.halfWidth;
            for (const Vector3& off : {Vector3{}, side, side * -1.0f})
                for (const engine::RaycastHit& h : physics->raycastAll(from + off, d, len))
                    if (h.collider && counts(*h.collider)) note(*h.collider, h.point);
        }
        return found;
    }
};

TEST_F(RouteWalk, EveryRouteStaysOnOpenWaterFromItsStartToItsGoal) {
    int walked = 0;
    for (int level = 1; level <= kLevels; ++level) {
        play(level);
        if (::testing::Test::HasFatalFailure()) return;
        engine::GameObject* g = world.findByPath("Guides/Guide" + std::to_string(level));
        if (!g) continue;  // a level without a guide has no routes either
        auto* guide = g->getComponent<LevelGuide>();
        ASSERT_TRUE(guide);
        EXPECT_EQ(LevelGuide::current(), guide) << "level " << level << ": its guide is not the current one";
        const Craft craft = craftOf(level);
        ASSERT_TRUE(craft.body) << "level " << level << ": no craft";
        // Where the stage begins: the craft for the first; then where the last route ended (or
        // the last stage's target). After a stage that ends by a rule the player may be
        // somewhere else (level 2 hands over to the rescue boat), so that start is not checked.
        Vector3 begins = craft.body->transform().position();
        bool knownStart = true;
        int k = 0;
        for (engine::Transform* child : g->transform().children()) {
            auto* stage = child->gameObject().getComponent<GuideStage>();
            if (!stage) continue;
            ++k;
            const std::string where = "level " + std::to_string(level) + " stage " + std::to_string(k);
            engine::GameObject* first = stage->targets.empty() ? nullptr : stage->targets.front().get();
            const auto& route = stage->route;
            if (!route.empty()) {
                ++walked;
                if (knownStart) {
                    EXPECT_LT(flatDistance(route.front(), begins), kStartReach)
                        << where << ": the route starts at " << xz(route.front()) << ", the stage at " << xz(begins);
                }
                for (std::size_t i = 0; i + 1 < route.size(); ++i) {
                    const std::string hit = firstHit(route[i], route[i + 1], craft);
                    EXPECT_TRUE(hit.empty()) << where << ", segment " << i + 1 << " " << xz(route[i]) << " -> "
                                             << xz(route[i + 1]) << ": runs into " << hit;
                }
                // It ends at one of the stage's targets (gates taken in order: the last one).
                float nearest = 1e9f;
                for (const auto& t : stage->targets)
                    if (const engine::GameObject* go = t.get())
                        nearest = std::min(nearest, flatDistance(route.back(), go->transform().position()));
                if (!stage->targets.empty()) {
                    EXPECT_LT(nearest, kGoalReach) << where << ": the route ends at " << xz(route.back()) << ", "
                                                   << nearest << " m from the nearest of its targets";
                }
                begins = route.back();
            } else if (first) {
                // No route: only where the craft stays put (the gallery) or every target roams.
                bool allRoam = true;
                for (const auto& t : stage->targets)
                    if (const engine::GameObject* go = t.get()) allRoam = allRoam && roams(*go);
                EXPECT_TRUE(allRoam || !craft.body->getComponent<engine::Rigidbody>())
                    << where << ": no route to " << pathOf(*first)
                    << " (run tools/route_planner.py, then tools/guides_scene.py)";
                begins = first->transform().position();
            }
            knownStart = !stage->doneWhen.wasSet();
        }
    }
    EXPECT_GT(walked, 0) << "no level has a route to walk";
}

// The walker itself: a route straight through a level's wall is caught and named.
TEST_F(RouteWalk, ASegmentThroughAWallIsCaughtAndNamed) {
    play(3);
    if (::testing::Test::HasFatalFailure()) return;
    engine::GameObject* wall = world.findByPath("Level3/Breakwater3");
    ASSERT_TRUE(wall);
    const Vector3 w = wall->transform().position();
    const Craft craft = craftOf(3);
    const std::string hit = firstHit(w + Vector3{-30, 0, 0}, w + Vector3{30, 0, 0}, craft);
    EXPECT_NE(hit.find("Level3/Breakwater3"), std::string::npos) << hit;
    EXPECT_EQ(firstHit(w + Vector3{-30, 0, 0}, w + Vector3{-10, 0, 0}, craft), "") << "open water beside it";
    // A stage that ends inside the wall is seen from its end, where no ray starts outside.
    EXPECT_NE(firstHit(w + Vector3{-30, 0, 0}, w, craft).find("Breakwater3"), std::string::npos);
}

}  // namespace
