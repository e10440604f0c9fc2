/*
 * Drives a game session without a window in frames of fixed length, and turns the end of a run
 * into text and a digest that can be compared. While a driver lives, the process-wide asset and
 * data folders are the run's own; its destructor puts the earlier ones back. Input calls set state
 * on the world's input service, and frames run afterwards work from it. A replay builds a driver
 * over a temporary data folder, restores the recorded settings, loads the scene and then feeds in
 * the recorded frames.
 */
#include "app/HeadlessDriver.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/InputRecording.h"
#include "app/TempFolder.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "engine/services/Paths.h"
#include "engine/services/PreferenceStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Game.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace app {

// The order matters: the old folders are saved, the new ones set and the game state reset before
// the session is built, so whatever the session reads while starting belongs to this run. If two
// drivers overlap, the later one must be destroyed first, since each puts back the folders it
// found.
HeadlessDriver::HeadlessDriver(const DriverOptions& options) : dt_(options.dt) {
    // Services that look the folders up themselves must see this run's, not the player's.
    savedDataDir_ = engine::Paths::dataDir();
    savedAssetsDir_ = engine::Paths::assetsDir();
    engine::Paths::setDataDir(options.engine.dataDir);
    engine::Paths::setAssetsDir(options.engine.assetsDir);
    game::resetGameState();
    SessionOptions so;
    so.engine = options.engine;
    so.engine.headless = true;
    session_ = std::make_unique<Session>(so);
    world().makeCurrent();
    // The screen size is process-wide; a new run starts on the default landscape screen.
    if (auto* dev = world().get<engine::Device>()) engine::Camera::setScreenSize(dev->screenWidth(), dev->screenHeight());
}

HeadlessDriver::~HeadlessDriver() {
    // The session goes first, so that anything it looks up while closing still finds this run's
    // folders.
    session_.reset();
    engine::Paths::setDataDir(savedDataDir_);
    engine::Paths::setAssetsDir(savedAssetsDir_);
}

// Each frame has the same length, dt_, and frames_ keeps counting across calls. Zero or a negative
// count does nothing.
void HeadlessDriver::step(long frames) {
    for (long i = 0; i < frames; ++i) {
        session_->frame(dt_);
        ++frames_;
    }
}

// Rounds up, so the frames cover at least the time asked for: 0.51 s at 1/60 is 30.6 frames and
// gives 31.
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
    // One frame is run, and counted, before the caller sees the new scene. A failed load runs
    // none.
    step(1);
    return true;
}

namespace {
// Returns null with error filled in, so that callers can simply return false.
engine::Input* inputOf(engine::World& w, std::string& error) {
    engine::Input* in = w.get<engine::Input>();
    if (!in) error = "input is not available in this build";
    return in;
}
}  // namespace

bool HeadlessDriver::setKey(const std::string& name, bool down, std::string& error) {
    engine::Input* in = inputOf(world(), error);
    if (!in) return false;
    in->setKey(name, down);
    // Only a key going down marks the keyboard as the last source; letting go leaves the source as
    // it was.
    if (down) in->setLastSource(engine::InputSource::Keyboard);
    return true;
}
bool HeadlessDriver::beginTouch(int id, engine::Vector2 pos, std::string& error) {
    engine::Input* in = inputOf(world(), error);
    if (!in) return false;
    in->beginTouch(id, pos);
    in->setLastSource(engine::InputSource::Touch);
    return true;
}
bool HeadlessDriver::moveTouch(int id, engine::Vector2 pos, std::string& error) {
    engine::Input* in = inputOf(world(), error);
    if (!in) return false;
    in->moveTouch(id, pos);
    return true;
}
// pos is not passed on. To end a touch at a new place, call moveTouch first.
bool HeadlessDriver::endTouch(int id, engine::Vector2 pos, std::string& error) {
    engine::Input* in = inputOf(world(), error);
    if (!in) return false;
    (void)pos;
    in->endTouch(id);
    return true;
}
// Unlike a key press or a new touch, this does not change the last input source.
bool HeadlessDriver::setPointer(engine::Vector2 pos, int buttons, std::string& error) {
    engine::Input* in = inputOf(world(), error);
    if (!in) return false;
    in->setPointer(pos, static_cast<unsigned>(buttons));
    return true;
}

engine::Vector2 HeadlessDriver::screenCentre() const {
    return {engine::Camera::screenWidth() * 0.5f, engine::Camera::screenHeight() * 0.5f};
}

namespace {
engine::EventSystem* eventsOf(engine::World& w, std::string& error) {
    engine::EventSystem* es = w.get<engine::EventSystem>();
    if (!es) error = "the UI event system is not available in this build";
    return es;
}
}  // namespace

namespace {
// Turns a click result into true, or false with a reason that names the object. There is no
// default case, so a value added to the enum later would reach the last line and count as success.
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

// True does not mean a click would work: a target that is not interactable or has nothing to click
// also passes. Use clickable to ask that.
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
// Keeps two kinds of false apart. If the target cannot be clicked, why holds the reason and error
// is empty; if there is no event system to ask, error is set and why is untouched.
bool HeadlessDriver::clickable(engine::GameObject& go, std::string& why, std::string& error) {
    engine::EventSystem* es = eventsOf(world(), error);
    if (!es) return false;
    bool ok = clickOutcome(es->clickable(go), go, why);
    error.clear();
    return ok;
}
bool HeadlessDriver::hasEventSystem() const { return true; }

}  // namespace app

// --- replay and state ----------------------------------------------------------------------
namespace app {

// Mixes in one byte at a time, xor first and then multiply, with the product wrapping at 64 bits.
// Byte order therefore counts, and a change to either constant changes every digest. Reading bytes
// as unsigned keeps values above 127 from being sign-extended.
std::string digestOf(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits, padded with zeros, plus the terminator.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Writes the world as lines of text for comparing runs. A change to the wording, the order or the
// number format here changes the digest of every run, even when the game behaves the same.
std::string worldStateText(engine::World& w) {
    std::string out;
    auto line = [&](const std::string& s) { out += s + "\n"; };
    char buf[256];
    // Nine significant digits are enough to give any two different floats different text.
    std::snprintf(buf, sizeof buf, "frame %ld time %.9g real %.9g scale %.9g", w.time().frameCount, w.time().time,
                  w.time().unscaledTime, static_cast<double>(w.timeScale()));
    line("scene " + std::to_string(w.activeSceneIndex()) + " " + w.activeSceneName());
    line(buf);
    auto& reg = engine::TypeRegistry::instance();
    for (const char* name : {"GameManager", "FixtureState"}) {
        const auto* g = reg.global(name);
        // A global that is not registered adds no lines.
        if (!g) continue;
        for (const engine::FieldInfo* f : g->type->allFields())
            line(std::string(name) + "." + f->name + " = " + f->get(g->instance()).dump());
    }
    for (engine::GameObject* go : w.allObjects(true)) {
        engine::Transform& t = go->transform();
        engine::Vector3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
        // Nine numbers of at most 16 characters each fit in buf; the path, which can be any
        // length, is joined on outside it. The values are local, so moving a parent changes the
        // parent's line and not its children's.
        std::snprintf(buf, sizeof buf, " %.9g %.9g %.9g / %.9g %.9g %.9g / %.9g %.9g %.9g", p.x, p.y, p.z, e.x, e.y,
                      e.z, s.x, s.y, s.z);
        line(go->path() + (go->activeSelf() ? " on" : " off") + buf);
        for (auto& c : go->components()) {
            const engine::TypeInfo* ti = c->typeInfo();
            // The transform is already in the object's own line.
            if (!ti || ti->name == "Transform") continue;
            std::string fields;
            for (const engine::FieldInfo* f : ti->allFields())
                fields += " " + f->name + "=" + f->get(static_cast<engine::Object*>(c.get())).dump();
            line("  " + ti->name + (c->isEnabled() ? "" : " (disabled)") + fields);
        }
    }
    if (auto* prefs = w.get<engine::PreferenceStore>()) {
        for (auto& [k, v] : prefs->values()) {
            // The type is part of the line, so an int 1 and a string "1" give different text. The
            // last branch assumes a string; a further type in the variant would make std::get
            // throw.
            if (auto* i = std::get_if<int>(&v)) line("pref " + k + " int " + std::to_string(*i));
            else if (auto* f = std::get_if<float>(&v)) {
                std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
                line("pref " + k + " float " + buf);
            } else line("pref " + k + " string " + std::get<std::string>(v));
        }
    }
    return out;
}

// Preferences, screen size and level are set before the scene loads, so that objects can read them
// while they start. result is filled only after the last frame; on failure it is left alone and
// error says why.
bool replayRecording(const InputRecording& rec, const engine::EngineConfig& base, ReplayResult& result,
                     std::string& error) {
    namespace fs = std::filesystem;
    // Declared before the driver and so destroyed after it, on early returns too: the session
    // closes while temp still exists.
    TempFolder temp("tidewater-replay");
    if (temp.path().empty()) {
        error = "cannot make a temporary folder for the player data: " + temp.error();
        return false;
    }
    const fs::path& dataDir = temp.path();

    DriverOptions opts;
    opts.engine = base;
    opts.engine.dataDir = dataDir;
    opts.engine.seed = rec.header.seed;
    opts.engine.persistent = true;
    {
        HeadlessDriver driver(opts);
        engine::World& w = driver.world();
        if (auto* prefs = w.get<engine::PreferenceStore>()) {
            for (auto& [k, p] : rec.header.prefs) {
                engine::PreferenceStore::Value v;
                std::string err;
                if (!p.toValue(v, err)) {
                    error = "pref " + k + ": " + err;
                    return false;
                }
                if (auto* i = std::get_if<int>(&v)) prefs->setInt(k, *i);
                else if (auto* f = std::get_if<float>(&v)) prefs->setFloat(k, *f);
                else prefs->setString(k, std::get<std::string>(v));
            }
            prefs->save();
        }
        if (rec.header.screenWidth <= 0 || rec.header.screenHeight <= 0) {
            error = "the recorded screen " + std::to_string(rec.header.screenWidth) + "x" +
                    std::to_string(rec.header.screenHeight) + " has no area";
            return false;
        }
        // Touches hit the same widgets only on a screen of the recorded size.
        engine::Camera::setScreenSize(rec.header.screenWidth, rec.header.screenHeight);
        // The size is held in two places, the process-wide camera value and this world's device,
        // and both must agree.
        if (auto* dev = w.get<engine::Device>()) dev->setScreenSize(rec.header.screenWidth, rec.header.screenHeight);
        if (rec.header.level > 0) {
            std::string err;
            if (!Session::setGlobalField("GameManager.i_CurrentLevel", rec.header.level, err)) {
                error = "cannot choose level " + std::to_string(rec.header.level) + ": " + err;
                return false;
            }
        }
        // A recorded level overrides the start scene: level 5 with start scene 0 begins in scene
        // 2, with the level field already set to 5.
        int scene = rec.header.level > 0 ? 2 : rec.header.startScene;
        if (scene < 0 || scene >= w.sceneCount()) {
            error = "the recording starts in scene " + std::to_string(scene) + ", which this build does not have";
            return false;
        }
        // The driver's own loadScene is not used because it also runs a frame, which would put the
        // recorded input one frame late.
        if (!w.loadSceneNow(scene)) {
            error = "scene " + std::to_string(scene) + " failed to load (see the log)";
            return false;
        }
        long played = 0;
        for (const InputFrame& f : rec.frames) {
            // An entry that covers no frames is dropped before its input is applied.
            if (f.repeat < 1) continue;
            if (!applyFrameInput(w, f, error)) {
                // Frames are numbered from 1 by frames played, not by entries: after entries of 10
                // and 5 frames, an error in the third says frame 16. A line of 0 leaves the line
                // part out.
                error = (f.line ? "line " + std::to_string(f.line) + ", " : std::string()) + "frame " +
                        std::to_string(played + 1) + ": " + error;
                return false;
            }
            // The input is applied once and then holds for the whole entry: a repeat of 30 runs
            // thirty frames of length f.dt.
            for (long r = 0; r < f.repeat; ++r) w.frame(f.dt);
            played += f.repeat;
        }
        result.frames = played;
        result.scene = w.activeSceneIndex();
        result.sceneName = w.activeSceneName();
        // Read inside this block, because the world ends with the driver.
        result.state = worldStateText(w);
        result.digest = digestOf(result.state);
    }
    return true;
}

}  // namespace app
