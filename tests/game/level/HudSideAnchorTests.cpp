// The HUD's side items keep their distance to the screen's side edges on any screen shape,
// in groups shown at a scale and in groups that grow in from nothing.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "game/Game.h"
#include "game/level/HudSideAnchor.h"

namespace {

struct SideAnchor : ::testing::Test {
    engine::World world;
    engine::GameObject* hud = nullptr;
    HudSideAnchor* anchor = nullptr;

    void SetUp() override {
        engine::registerEngineTypes();
        game::registerGameTypes();
        world.makeCurrent();
        world.add<engine::Device>();
        screen(1280, 720);
        engine::GameObject* cam = world.createObject("planoCamera");
        cam->transform().setPosition({0, -2000, -10});
        auto* c = cam->addComponent<engine::Camera>();
        c->orthographic = true;
        c->orthographicSize = 3.6f;
        hud = world.createObject("HUD");
        hud->transform().setPosition({0, -2000, 0});
        anchor = hud->addComponent<HudSideAnchor>();
        anchor->camera = engine::Ref<engine::GameObject>(cam);
    }
    void TearDown() override { engine::Camera::setScreenSize(1280, 720); }

    void screen(int w, int h) {
        engine::Camera::setScreenSize(w, h);
        world.get<engine::Device>()->setScreenSize(w, h);
    }
    engine::GameObject* child(engine::GameObject* parent, const char* name, float x) {
        engine::GameObject* go = world.createObject(name);
        go->transform().setParent(&parent->transform(), false);
        go->transform().setLocalPosition({x, 2, 0});
        return go;
    }
    static float x(engine::GameObject* go) { return go->transform().position().x; }
};

TEST_F(SideAnchor, SideItemsFollowTheirEdgeAndTheMiddleAndWaitingPanelsStay) {
    engine::GameObject* pause = child(hud, "PauseBtn", 5.95f);
    engine::GameObject* map = child(hud, "Map", -5.6f);
    engine::GameObject* objective = child(hud, "Objective", 0.3f);
    engine::GameObject* dialog = child(hud, "LevelCompleteDialog", 20);
    world.frame(1.0f / 60);
    EXPECT_NEAR(x(pause), 5.95f, 1e-4f);  // laid out for 16:9: nothing moves

    // 4:3: the view is 9.6 units wide instead of 12.8, each side comes in by 1.6.
    screen(1024, 768);
    world.frame(1.0f / 60);
    EXPECT_NEAR(x(pause), 4.35f, 1e-4f);
    EXPECT_NEAR(x(map), -4.0f, 1e-4f);
    EXPECT_NEAR(x(objective), 0.3f, 1e-4f);
    EXPECT_NEAR(x(dialog), 20, 1e-4f);
    EXPECT_NEAR(anchor->applied(), -1.6f, 1e-4f);

    // A script that moves an item meanwhile keeps its move: only the change is applied.
    pause->transform().setLocalPosition({4.0f, 2, 0});
    screen(1920, 1080);
    world.frame(1.0f / 60);
    EXPECT_NEAR(x(pause), 5.6f, 1e-4f);
    EXPECT_NEAR(x(map), -5.6f, 1e-4f);
}

TEST_F(SideAnchor, AGroupThatGrowsInIsAnchoredAtTheScaleItEndsAt) {
    engine::GameObject* group = world.createObject("SwimControls");
    group->transform().setParent(&hud->transform(), false);
    group->transform().setLocalScale({0, 0, 0});
    engine::GameObject* stick = child(group, "Stick", -2.4f);
    auto* own = group->addComponent<HudSideAnchor>();
    own->camera = anchor->camera;
    screen(1024, 768);
    world.frame(1.0f / 60);
    // Halfway through its tween in, then fully shown at scale 2.
    for (float s : {0.5f, 1.0f, 2.0f}) {
        group->transform().setLocalScale({s, s, 1});
        world.frame(1.0f / 60);
    }
    EXPECT_NEAR(x(stick), -4.8f + 1.6f, 1e-3f);
    // Shrunk later to half, it takes its side item in with it.
    group->transform().setLocalScale({1, 1, 1});
    world.frame(1.0f / 60);
    EXPECT_NEAR(x(stick), (-4.8f + 1.6f) / 2, 1e-3f);
}

}  // namespace
