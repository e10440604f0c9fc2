#include "game/menus/MainMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/menus/ScaleBtnEffect.h"
#include "game/state/GameManager.h"

namespace ops = game;

namespace {
// The carousel steps one vehicle slot per arrow press.
constexpr float kSlot = 14;

void move(const char* name, char axis, float to, float time, float delay, const char* ease, bool local,
          engine::GameObject* self, const char* done) {
    engine::GameObject* go = ops::findObject(name);
    if (!go) return;
    engine::TweenArgs a;
    if (axis == 'x') a.setX(to);
    else a.setY(to);
    a.setTime(time).setDelay(delay).setEase(ease).setLocal(local);
    if (done) a.setOnComplete(done, self);
    engine::Tween::moveTo(*go, a);
}
}  // namespace

void MainMenu::start() {
    GameManager& g = GameManager::Instance();
    check = false;
    truck_num = 1;
    current_Screen = 1;
    g.current_Color = 1;
    engine::AudioListener::setPause(false);
    if (auto* app = engine::Application::current()) {
        app->setVSyncCount(0);
        app->setTargetFrameRate(30);
    }
    if (engine::GameObject* strip = ops::findObject("Experiment")) {
        carouselHome_ = strip->transform().position().x;
        carouselKnown_ = true;
    }
    flyIn(1.5f);
    invoke("wait", 0.5f);
}

void MainMenu::update() {
    if (auto* d = engine::Device::current()) d->setOrientation(engine::ScreenOrientation::LandscapeLeft);
    if (auto* in = engine::Input::current(); in && in->getKey("Escape")) Exit();
}

void MainMenu::flyIn(float titleTime) {
    engine::GameObject* self = &gameObject();
    move("Title", 'x', -7.5f, titleTime, 0, "easeInElastic", true, self, "ok1");
    if (engine::GameObject* title = ops::findObject("Title"))
        engine::Tween::rotateTo(*title, engine::TweenArgs().setY(1080).setTime(2).setEase("easeInOutQuad").setLocal());
    move("BtnPlay", 'x', -3.25f, 3, 0, "easeInCubic", true, self, "ok");
    move("BtnRate", 'y', -2.5f, 2, 0, "easeInCubic", true, nullptr, nullptr);
}

void MainMenu::ok() {
    engine::GameObject* b = ops::findObject("BtnPlay");
    ops::enablePulse(b);
    ops::resumeTweens(b);
}

void MainMenu::ok1() {
    engine::GameObject* t = ops::findObject("Title");
    ops::enablePulse(t);
    ops::resumeTweens(t);
}

void MainMenu::notok() { ops::pauseTweens(ops::findObject("BtnPlay")); }
void MainMenu::notok1() { ops::pauseTweens(ops::findObject("Title")); }

void MainMenu::Exit() {
    check = false;
    engine::GameObject* self = &gameObject();
    move("BtnRate", 'y', 10, 1, 0, "easeOutBack", true, nullptr, nullptr);
    move("BtnPlay", 'x', 10, 1.5f, 0, "easeOutBack", true, self, "notok");
    move("Title", 'x', 10, 2, 0, "easeOutBack", true, self, "notok1");
    move("Quitpanel", 'y', -0.475f, 1, 0, "easeInCubic", true, nullptr, nullptr);
}

void MainMenu::quit_Yes() {
    if (auto* app = engine::Application::current()) app->quit();
}

void MainMenu::quit_No() {
    move("Quitpanel", 'y', -10, 0.5f, 0, "easeOutCubic", true, nullptr, nullptr);
    flyIn(1);
    invoke("wait", 0.5f);
}

void MainMenu::PlayBtnUp() {
    if (check) world().loadScene(1);
}

void MainMenu::backBUtton() {
    current_Screen -= 1;
    move("BtnPlay", 'x', -10, 0.5f, 0.5f, "easeInOutCubic", false, nullptr, nullptr);
    move("BtnRate", 'x', -10, 0.5f, 0.25f, "easeInOutCubic", false, nullptr, nullptr);
}

void MainMenu::rightArrow() {
    truck_num += 1;
    if (truck_num > 4) {
        truck_num = 4;
        return;
    }
    moveCarousel();
}

void MainMenu::leftArrow() {
    truck_num -= 1;
    if (truck_num <= 0) {
        truck_num = 1;
        return;
    }
    moveCarousel();
}

void MainMenu::moveCarousel() {
    engine::GameObject* strip = ops::findObject("Experiment");
    if (!strip) return;
    if (!carouselKnown_) {
        carouselHome_ = strip->transform().position().x;
        carouselKnown_ = true;
    }
    // The slot follows the vehicle number, so quick presses during a slide still end on a slot.
    float to = carouselHome_ - kSlot * static_cast<float>(truck_num - 1);
    engine::Tween::moveTo(*strip, engine::TweenArgs().setX(to).setTime(0.2f).setEase("easeOutElastic"));
}

void MainMenu::car(int n) {
    GameManager::Instance().bus_Number = n;
    world().loadScene(1);
}

std::string MainMenu::DeveloperPageUrl() {
    std::string host = "play.google.com", id;
    if (auto* s = engine::Settings::current()) {
        host = s->get("store_host", host);
        id = s->get("publisher_id");
    }
    return "https://" + host + "/store/apps/developer?id=" + ops::percentEncode(id) + "&hl=en";
}

void MainMenu::FunBtnUp() { ops::openUrl(DeveloperPageUrl()); }

void MainMenu::bind(engine::TypeBuilder<MainMenu>& t) {
    t.field("truck_num", &MainMenu::truck_num)
        .field("current_Screen", &MainMenu::current_Screen)
        .field("check", &MainMenu::check)
        .field("levelpanel", &MainMenu::levelpanel)
        .field("menuPanel", &MainMenu::menuPanel)
        .field("busOrder", &MainMenu::busOrder)
        .field("bgs", &MainMenu::bgs)
        .field("quit_Panel", &MainMenu::quit_Panel);
    t.method("PlayBtnUp", &MainMenu::PlayBtnUp)
        .method("RateBtnUp", &MainMenu::RateBtnUp)
        .method("FunBtnUp", &MainMenu::FunBtnUp)
        .method("backBUtton", &MainMenu::backBUtton)
        .method("car1", &MainMenu::car1)
        .method("car2", &MainMenu::car2)
        .method("car3", &MainMenu::car3)
        .method("car4", &MainMenu::car4)
        .method("rightArrow", &MainMenu::rightArrow)
        .method("leftArrow", &MainMenu::leftArrow)
        .method("Exit", &MainMenu::Exit)
        .method("quit_Yes", &MainMenu::quit_Yes)
        .method("quit_No", &MainMenu::quit_No)
        .method("ok", &MainMenu::ok)
        .method("ok1", &MainMenu::ok1)
        .method("notok", &MainMenu::notok)
        .method("notok1", &MainMenu::notok1)
        .method("wait", &MainMenu::wait);
}
