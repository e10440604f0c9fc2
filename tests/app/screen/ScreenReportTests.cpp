// The screen report of the real gameplay scene: the HUD's items where the HUD camera draws
// them, texts inside their panels, and the side items kept at the screen's edges on a 4:3
// screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/Session.h"
#include "app/TempFolder.h"
#include "app/autoplay/Autopilot.h"
#include "app/screen/LayoutCheck.h"
#include "app/screen/ScreenReportBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "engine/ui/EventSystem.h"
#include "game/Game.h"
#include "game/level/HudBelowBanner.h"
#include "game/level/HudButtonRect.h"
#include "game/level/HudSideAnchor.h"

namespace {

const screen::Item* find(const screen::ScreenReport& r, const std::string& path) {
    for (const screen::Item& it : r.items)
        if (it.path == path) return &it;
    return nullptr;
}

void resize(engine::World& w, int width, int height) {
    engine::Camera::setScreenSize(width, height);
    if (auto* dev = w.get<engine::Device>()) dev->setScreenSize(width, height);
    for (auto* h : w.findObjectsOfType<HudBelowBanner>()) h->refresh();
    for (auto* h : w.findObjectsOfType<HudSideAnchor>()) h->refresh();
    for (auto* h : w.findObjectsOfType<HudButtonRect>()) h->refresh();
}

class GameplayScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setPrintLevel(engine::LogLevel::Off);
        game::resetGameState();
        app::SessionOptions opts;
        opts.engine.assetsDir = std::string(TIDEWATER_SOURCE_DIR) + "/assets";
        opts.engine.dataDir = temp_.path();
        opts.engine.persistent = false;
        opts.level = 1;
        session_ = std::make_unique<app::Session>(opts);
        ASSERT_TRUE(session_->start());
        resize(session_->world(), 1280, 720);
        // Into play: the dive (a tap), the tutorial's button, a few seconds of driving.
        app::Autopilot pilot(*session_);
        pilot.play(1, 8.0);
    }
    void TearDown() override { engine::Camera::setScreenSize(1280, 720); }

    app::TempFolder temp_{"tidewater-screen-test"};
    std::unique_ptr<app::Session> session_;
};

TEST_F(GameplayScreen, TheHudIsWhereTheCameraDrawsItAndKeepsToItsSidesAtEverySize) {
    engine::World& w = session_->world();
    screen::ScreenReport r = screen::buildScreenReport(w);
    ASSERT_EQ(r.width, 1280);
    const screen::Item* pause = find(r, "HUD/PauseBtn");
    const screen::Item* timer = find(r, "HUD/TimerBg");
    const screen::Item* text = find(r, "HUD/TimerText");
    ASSERT_TRUE(pause && timer && text);
    // 100 pixels a HUD unit at 720 high: the pause button, 0.75 units square at x 5.95.
    EXPECT_NEAR(pause->rect.w, 75, 1);
    EXPECT_NEAR(pause->rect.x + pause->rect.w / 2, 640 + 595, 1);
    EXPECT_TRUE(pause->interactive);
    EXPECT_EQ(pause->text, "II");
    EXPECT_EQ(text->kind, screen::ItemKind::Text);
    EXPECT_TRUE(text->rect.inside(timer->rect))
        << screen::describe(text->rect) << " in " << screen::describe(timer->rect);
    const float rightGap = 1280 - pause->rect.right();

    // The report's touch rectangle and picture agree on every screen shape.
    for (auto [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        resize(w, width, height);
        screen::ScreenReport s = screen::buildScreenReport(w);
        const screen::Item* p = find(s, "HUD/PauseBtn");
        ASSERT_TRUE(p) << width;
        const float k = height / 720.0f;
        EXPECT_NEAR(width - p->rect.right(), rightGap * k, 1.5f) << width;  // as far from the edge
        EXPECT_NEAR(p->rect.w, 75 * k, 1.5f) << width;
        engine::GameObject* go = w.findByPath("HUD/PauseBtn");
        auto touch = engine::EventSystem::screenRect(*go);
        ASSERT_TRUE(touch);
        EXPECT_NEAR(touch->x, p->rect.x, 1.5f) << width;
        EXPECT_NEAR(touch->width, p->rect.w, 1.5f) << width;
        for (const std::string& line : screen::checkLayout(s, {true}))
            ADD_FAILURE() << width << "x" << height << ": " << line;
    }
    // Back at 16:9 the items are where they started.
    resize(w, 1280, 720);
    EXPECT_NEAR(find(screen::buildScreenReport(w), "HUD/PauseBtn")->rect.x, pause->rect.x, 0.01f);
}

TEST_F(GameplayScreen, TheGoalUnderAnOpaquePanelIsCovered) {
    engine::World& w = session_->world();
    screen::ScreenReport r = screen::buildScreenReport(w);
    const screen::Item* gas = find(r, "HUD/Controls/Gas");
    ASSERT_TRUE(gas);
    EXPECT_TRUE(gas->opaque);
    EXPECT_NEAR(screen::coveredShare(r, gas->rect), 1.0f, 1e-6f);
    screen::PixelRect sky{600, 600, 40, 40};  // below the banner, in the middle: nothing there
    EXPECT_LT(screen::coveredShare(r, sky), 0.01f);
}

}  // namespace
