#include "app/HeadlessDriver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Game.h"

#if __has_include("engine/input/Input.h") && !defined(TW_WITHOUT_INPUT)
#include "engine/input/Input.h"
#define TW_HAVE_INPUT 1
#endif
#if __has_include("engine/ui/EventSystem.h") && !defined(TW_WITHOUT_EVENTS)
#include "engine/ui/EventSystem.h"
#define TW_HAVE_EVENTS 1
#endif

namespace app {

HeadlessDriver::HeadlessDriver(const DriverOptions& options) : dt_(options.dt) {
    game::resetGameState();
    SessionOptions so;
    so.engine = options.engine;
    so.engine.headless = true;
    session_ = std::make_unique<Session>(so);
    world().makeCurrent();
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::step(long frames) {
    for (long i = 0; i < frames; ++i) {
        session_->frame(dt_);
        ++frames_;
    }
}

long HeadlessDriver::framesFor(double seconds) const {
    if (seconds <= 0) return 0;
    // A small slack so that 0.5 s at 1/60 is 30 frames, not 31 from rounding.
    return static_cast<long>(std::ceil(seconds / dt_ - 1e-6));
}

bool HeadlessDriver::loadScene(int index, std::string& error) {
    engine::World& w = world();
    if (index < 0 || index >= w.sceneCount()) {
        error = "no scene with build number " + std::to_string(index) + " (the build list has " +
                std::to_string(w.sceneCount()) + ")";
        return false;
    }
    if (!w.loadSceneNow(index)) {
        error = "scene " + std::to_string(index) + " \"" + w.sceneName(index) + "\" failed to load (see the log)";
        return false;
    }
    step(1);
    return true;
}

namespace {
[[maybe_unused]] bool missing(const char* what, std::string& error) {
    error = std::string(what) + " is not available in this build";
    return false;
}
}  // namespace

#ifdef TW_HAVE_INPUT
namespace {
engine::Input* inputOf(engine::World& w, std::string& error) {
    engine::Input* in = w.get<engine::Input>();
    if (!in) error = "the world has no input system";
    return in;
}
}  // namespace

bool HeadlessDriver::setKey(const std::string& name, bool down, std::string& error) {
    engine::Input* in = inputOf(world(), error);
    if (!in) return false;
    in->setKey(name, down);
    return true;
}
bool HeadlessDriver::beginTouch(int id, engine::Vector2 pos, std::string& error) {
    engine::Input* in = inputOf(world(), error);
    if (!in) return false;
    in->beginTouch(id, pos);
    return true;
}
bool HeadlessDriver::moveTouch(int id, engine::Vector2 pos, std::string& error) {
    engine::Input* in = inputOf(world(), error);
    if (!in) return false;
    in->moveTouch(id, pos);
    return true;
}
bool HeadlessDriver::endTouch(int id, engine::Vector2 pos, std::string& error) {
    engine::Input* in = inputOf(world(), error);
    if (!in) return false;
    in->moveTouch(id, pos);
    in->endTouch(id);
    return true;
}
bool HeadlessDriver::setPointer(engine::Vector2 pos, int buttons, std::string& error) {
    engine::Input* in = inputOf(world(), error);
    if (!in) return false;
    in->setPointer(pos, static_cast<unsigned>(buttons));
    return true;
}
#else
bool HeadlessDriver::setKey(const std::string&, bool, std::string& error) { return missing("keyboard input", error); }
bool HeadlessDriver::beginTouch(int, engine::Vector2, std::string& error) { return missing("touch input", error); }
bool HeadlessDriver::moveTouch(int, engine::Vector2, std::string& error) { return missing("touch input", error); }
bool HeadlessDriver::endTouch(int, engine::Vector2, std::string& error) { return missing("touch input", error); }
bool HeadlessDriver::setPointer(engine::Vector2, int, std::string& error) { return missing("pointer input", error); }
#endif

engine::Vector2 HeadlessDriver::screenCentre() const { return {640, 360}; }

#ifdef TW_HAVE_EVENTS
namespace {
engine::EventSystem* eventsOf(engine::World& w, std::string& error) {
    engine::EventSystem* es = w.get<engine::EventSystem>();
    if (!es) error = "the world has no event system";
    return es;
}
}  // namespace

namespace {
bool clickOutcome(engine::ClickResult r, const engine::GameObject& go, std::string& error) {
    switch (r) {
        case engine::ClickResult::Clicked: return true;
        case engine::ClickResult::Inactive: error = go.name() + " is inactive"; return false;
        case engine::ClickResult::NotInteractable: error = go.name() + " is not interactable"; return false;
        case engine::ClickResult::NotClickable: error = go.name() + " has nothing to click"; return false;
    }
    return true;
}
}  // namespace

bool HeadlessDriver::press(engine::GameObject& go, std::string& error) {
    engine::EventSystem* es = eventsOf(world(), error);
    if (!es) return false;
    engine::ClickResult r = es->press(go);
    // A press reaches hold buttons, which are not clickable; only an inactive target fails.
    if (r == engine::ClickResult::Inactive) return clickOutcome(r, go, error);
    return true;
}
bool HeadlessDriver::release(engine::GameObject& go, std::string& error) {
    engine::EventSystem* es = eventsOf(world(), error);
    if (!es) return false;
    es->release(go);
    return true;
}
bool HeadlessDriver::click(engine::GameObject& go, std::string& error) {
    engine::EventSystem* es = eventsOf(world(), error);
    if (!es) return false;
    return clickOutcome(es->click(go), go, error);
}
bool HeadlessDriver::clickable(engine::GameObject& go, std::string& why, std::string& error) {
    engine::EventSystem* es = eventsOf(world(), error);
    if (!es) return false;
    bool ok = clickOutcome(es->clickable(go), go, why);
    error.clear();
    return ok;
}
bool HeadlessDriver::hasEventSystem() const { return true; }
#else
bool HeadlessDriver::press(engine::GameObject&, std::string& error) { return missing("the UI event system", error); }
bool HeadlessDriver::release(engine::GameObject&, std::string& error) { return missing("the UI event system", error); }
bool HeadlessDriver::click(engine::GameObject&, std::string& error) { return missing("the UI event system", error); }
bool HeadlessDriver::clickable(engine::GameObject&, std::string&, std::string& error) {
    return missing("the UI event system", error);
}
bool HeadlessDriver::hasEventSystem() const { return false; }
#endif

}  // namespace app
