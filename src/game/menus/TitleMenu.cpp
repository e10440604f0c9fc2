/*
 * Runs the title screen as a set of tweens on objects found by name, with method names as their
 * completion callbacks. start() and quit_No() fly the buttons in and schedule wait(), which sets
 * check; Exit() clears check, sends the buttons away and brings in the quit panel. PlayBtnUp()
 * works only while check is set. The carousel is separate: the arrows change truck_num and
 * moveCarousel() turns it into a position, while car() stores its own number and loads the game.
 */
#include "game/menus/TitleMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/menus/ButtonPulse.h"
#include "game/state/GameManager.h"

namespace ops = game;

namespace {
// The carousel steps one vehicle slot per arrow press.
constexpr float kSlot = 14;

// Any axis other than 'x' means y. A missing object ends the call quietly, and then the done
// method is not scheduled either; a null done means no callback is wanted.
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

void TitleMenu::start() {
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
    // The home position is read before any arrow can move the strip, since every later slot is
    // measured from it.
    if (engine::GameObject* strip = ops::findObject("Experiment")) {
        carouselHome_ = strip->transform().position().x;
        carouselKnown_ = true;
    }
    flyIn(1.5f);
    // Play is ignored for the first half second, until wait() sets check. The button itself takes
    // three seconds to arrive, so it can already work while still moving.
    invoke("wait", 0.5f);
}

void TitleMenu::update() {
    if (auto* d = engine::Device::current()) d->setOrientation(engine::ScreenOrientation::LandscapeLeft);
    if (auto* in = engine::Input::current(); in && in->getKey("Escape")) Exit();
}

// titleTime covers only the title's move: 1.5 seconds at first entry and 1 second when returning
// from the quit panel. The play and rate buttons keep fixed times.
void TitleMenu::flyIn(float titleTime) {
    engine::GameObject* self = &gameObject();
    move("Title", 'x', -7.5f, titleTime, 0, "easeInElastic", true, self, "ok1");
    if (engine::GameObject* title = ops::findObject("Title")) {
        // Three turns from where the title stands: after the first entry's spin it reads 0 again,
        // so coming back from the quit panel spins it once more instead of holding at 1080.
        engine::Tween::forgetAngles(*title);
        engine::Tween::rotateTo(*title, engine::TweenArgs().setY(1080).setTime(2).setEase("easeInOutQuad").setLocal());
    }
    move("BtnPlay", 'x', -3.25f, 3, 0, "easeInCubic", true, self, "ok");
    move("BtnRate", 'y', -2.5f, 2, 0, "easeInCubic", true, nullptr, nullptr);
}

// Called when the play button has arrived. Resuming is needed after a visit to the quit panel,
// because notok() paused this button's tweens on the way out; ok1() and notok1() do the same for
// the title.
void TitleMenu::ok() {
    engine::GameObject* b = ops::findObject("BtnPlay");
    ops::enablePulse(b);
    ops::resumeTweens(b);
}

void TitleMenu::ok1() {
    engine::GameObject* t = ops::findObject("Title");
    ops::enablePulse(t);
    ops::resumeTweens(t);
}

void TitleMenu::notok() { ops::pauseTweens(ops::findObject("BtnPlay")); }
void TitleMenu::notok1() { ops::pauseTweens(ops::findObject("Title")); }

// check is cleared first so that Play cannot load a scene while the menu is leaving. The pauses
// are attached as completions, so they take effect only once the button and the title have
// finished moving out.
void TitleMenu::Exit() {
    check = false;
    engine::GameObject* self = &gameObject();
    move("BtnRate", 'y', 10, 1, 0, "easeOutBack", true, nullptr, nullptr);
    move("BtnPlay", 'x', 10, 1.5f, 0, "easeOutBack", true, self, "notok");
    move("Title", 'x', 10, 2, 0, "easeOutBack", true, self, "notok1");
    move("Quitpanel", 'y', -0.475f, 1, 0, "easeInCubic", true, nullptr, nullptr);
}

void TitleMenu::quit_Yes() {
    if (auto* app = engine::Application::current()) app->quit();
}

// Undoes Exit(): the panel leaves, the buttons return, and wait() is scheduled again because
// Exit() cleared check.
void TitleMenu::quit_No() {
    move("Quitpanel", 'y', -10, 0.5f, 0, "easeOutCubic", true, nullptr, nullptr);
    flyIn(1);
    invoke("wait", 0.5f);
}

void TitleMenu::PlayBtnUp() {
    if (check) world().loadScene(1);
}

// These moves use world positions, unlike those of flyIn() and Exit(). The delays stagger them:
// the rate button moves from 0.25 to 0.75 seconds, the play button from 0.5 to 1.
void TitleMenu::backBUtton() {
    current_Screen -= 1;
    move("BtnPlay", 'x', -10, 0.5f, 0.5f, "easeInOutCubic", false, nullptr, nullptr);
    move("BtnRate", 'x', -10, 0.5f, 0.25f, "easeInOutCubic", false, nullptr, nullptr);
}

// At vehicle 4 the number goes to 5, is put back to 4 and no slide starts; leftArrow() does the
// same at 1. This keeps truck_num within 1 to 4 for moveCarousel().
void TitleMenu::rightArrow() {
    truck_num += 1;
    if (truck_num > 4) {
        truck_num = 4;
        return;
    }
    moveCarousel();
}

void TitleMenu::leftArrow() {
    truck_num -= 1;
    if (truck_num <= 0) {
        truck_num = 1;
        return;
    }
    moveCarousel();
}

void TitleMenu::moveCarousel() {
    engine::GameObject* strip = ops::findObject("Experiment");
    if (!strip) return;
    // Fallback for when start() did not find the strip: the place where it stands now is taken as
    // home.
    if (!carouselKnown_) {
        carouselHome_ = strip->transform().position().x;
        carouselKnown_ = true;
    }
    // The slot follows the vehicle number, so quick presses during a slide still end on a slot.
    float to = carouselHome_ - kSlot * static_cast<float>(truck_num - 1);
    // With home at 0, vehicle 1 gives 0, vehicle 3 gives -28 and vehicle 4 gives -42.
    engine::Tween::moveTo(*strip, engine::TweenArgs().setX(to).setTime(0.2f).setEase("easeOutElastic"));
}

// The choice is stored before the scene loads so that it is in place for the next scene. Unlike
// PlayBtnUp(), this does not wait for check.
void TitleMenu::car(int n) {
    GameManager::Instance().bus_Number = n;
    world().loadScene(1);
}

// Without a Settings service the default host is kept and the id stays empty. The id is
// percent-encoded so that characters such as & or spaces cannot break up the query.
std::string TitleMenu::DeveloperPageUrl() {
    std::string host = "play.google.com", id;
    if (auto* s = engine::Settings::current()) {
        host = s->get("store_host", host);
        id = s->get("publisher_id");
    }
    return "https://" + host + "/store/apps/developer?id=" + ops::percentEncode(id) + "&hl=en";
}

void TitleMenu::FunBtnUp() { ops::openUrl(DeveloperPageUrl()); }

void TitleMenu::bind(engine::TypeBuilder<TitleMenu>& t) {
    t.field("truck_num", &TitleMenu::truck_num)
        .field("current_Screen", &TitleMenu::current_Screen)
        .field("check", &TitleMenu::check)
        .field("levelpanel", &TitleMenu::levelpanel)
        .field("menuPanel", &TitleMenu::menuPanel)
        .field("busOrder", &TitleMenu::busOrder)
        .field("bgs", &TitleMenu::bgs)
        .field("quit_Panel", &TitleMenu::quit_Panel);
    // Tweens and invoke() refer to ok, ok1, notok, notok1 and wait by text, so renaming one means
    // changing both its entry here and the strings that name it.
    t.method("PlayBtnUp", &TitleMenu::PlayBtnUp)
        .method("RateBtnUp", &TitleMenu::RateBtnUp)
        .method("FunBtnUp", &TitleMenu::FunBtnUp)
        .method("backBUtton", &TitleMenu::backBUtton)
        .method("car1", &TitleMenu::car1)
        .method("car2", &TitleMenu::car2)
        .method("car3", &TitleMenu::car3)
        .method("car4", &TitleMenu::car4)
        .method("rightArrow", &TitleMenu::rightArrow)
        .method("leftArrow", &TitleMenu::leftArrow)
        .method("Exit", &TitleMenu::Exit)
        .method("quit_Yes", &TitleMenu::quit_Yes)
        .method("quit_No", &TitleMenu::quit_No)
        .method("ok", &TitleMenu::ok)
        .method("ok1", &TitleMenu::ok1)
        .method("notok", &TitleMenu::notok)
        .method("notok1", &TitleMenu::notok1)
        .method("wait", &TitleMenu::wait);
}
