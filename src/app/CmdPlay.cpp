// tidewater play: the game in a window.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "app/Commands.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include <random>

#ifdef TIDEWATER_HAVE_PLATFORM
#include <nlohmann/json.hpp>

#include "app/InputRecording.h"
#include "app/PadLines.h"
#include "app/WindowPrefs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/JsonError.h"
#include "engine/input/Input.h"
#include "engine/kits/HoldButton.h"
#include "engine/render/Camera.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "platform/Font.h"
#include "platform/Gl.h"
#include "platform/Renderer.h"
#include "platform/SdlAudio.h"
#include "platform/Window.h"
#endif

namespace app {

#ifdef TIDEWATER_HAVE_PLATFORM
namespace {

// The keyboard mirrors the on-screen controls: each key names the objects it presses, the
// first active one wins. Objects with a hold button are held while the key is; the others are
// clicked when it goes down. assets/input.json may replace any entry:
//   { "keys": { "W": ["Gas"], "Escape": ["PauseBtn", "ResumeBtn"] }, "focusLost": ["PauseBtn"] }
struct KeyMirror {
    std::map<std::string, std::vector<std::string>> keys{
        {"W", {"Gas"}},
        {"Up", {"Gas"}},
        {"S", {"Brake"}},
        {"Down", {"Brake"}},
        {"A", {"Left"}},
        {"Left", {"Left"}},
        {"D", {"Right"}},
        {"Right", {"Right"}},
        {"Space", {"Fire", "FireBtn", "Shoot", "ShootBtn", "FireButton"}},
        {"V", {"CameraBtn", "CamBtn", "CameraButton", "ChangeCamera"}},
        {"T", {"TurretBtn", "ShipBtn"}},  // a ship's gun and back to the helm
        {"Escape", {"PauseBtn", "ResumeBtn", "BackToMenu", "backlev"}},
        {"Return", {"OkBtn", "NextBtn"}},
    };
    // A phone sends the game to the background on the home button; the game pauses itself
    // through its own pause button, so focus loss clicks it.
    std::vector<std::string> focusLost{"PauseBtn"};
    std::map<std::string, engine::Ref<engine::GameObject>> held;
    // The first focus for keyboard and controller use of a menu or dialog: the obvious default
    // (play, resume, next), and on questions the answer that changes nothing (no personalised
    // ads, no quitting) while the privacy policy's one way on is accepting it.
    std::vector<std::string> focusFirst{"PlayBtn", "ResumeBtn", "NextBtn", "Next",  "OkBtn",
                                        "DeclineBtn", "AcceptBtn", "NoBtn", "LevelBtn1"};
    // Keys that tap the screen's middle when none of their objects is there ("tap to start").
    std::vector<std::string> tapKeys{"Space", "Return"};
    bool tapPending = false;

    void load(const std::filesystem::path& file) {
        std::ifstream in(file);
        if (!in) return;
        try {
            auto j = nlohmann::json::parse(in);
            if (j.contains("keys"))
                for (auto& [k, v] : j["keys"].items()) keys[k] = v.get<std::vector<std::string>>();
            if (j.contains("focusLost")) focusLost = j["focusLost"].get<std::vector<std::string>>();
            if (j.contains("focusFirst")) focusFirst = j["focusFirst"].get<std::vector<std::string>>();
        } catch (const std::exception& e) {
            engine::Log::warning("play", file.string() + ": " + engine::jsonErrorText(e.what()));
        }
    }

    // The first of the names that would answer the key now: a hold button, or a button that can
    // be clicked and is on the screen. A disabled pause button must not hide the resume button
    // after it, and a dialog waiting outside the view must not take the key.
    static engine::GameObject* firstAnswering(engine::World& w, engine::EventSystem& es,
                                              const std::vector<std::string>& names) {
        for (auto& n : names) {
            engine::GameObject* go = w.find(n);
            if (!go) continue;
            // A hold button answers while it can be touched: not one collapsed to nothing or one
            // the game holds itself without a place on the screen (a lever's throttle).
            if (go->getComponent<engine::HoldButton>()) {
                auto r = engine::EventSystem::screenRect(*go);
                if (r && r->width > 0 && r->height > 0) return go;
                continue;
            }
            if (es.clickable(*go) != engine::ClickResult::Clicked) continue;
            if (auto r = engine::EventSystem::screenRect(*go)) {
                float cx = r->x + r->width / 2, cy = r->y + r->height / 2;
                if (cx < 0 || cy < 0 || cx > engine::Camera::screenWidth() || cy > engine::Camera::screenHeight())
                    continue;
            }
            return go;
        }
        return nullptr;
    }

    void key(engine::World& w, const std::string& name, bool down, InputRecorder* rec) {
        auto* es = engine::EventSystem::current();
        if (!es) return;
        auto it = keys.find(name);
        if (it == keys.end()) return;
        if (!down) {
            if (auto h = held.find(name); h != held.end()) {
                if (auto* go = h->second.get()) {
                    es->release(*go);
                    if (rec) rec->release(*go);
                }
                held.erase(h);
            }
            return;
        }
        engine::GameObject* go = firstAnswering(w, *es, it->second);
        if (!go) {
            if (std::find(tapKeys.begin(), tapKeys.end(), name) != tapKeys.end())
                if (auto* in = w.get<engine::Input>()) {
                    engine::Vector2 mid{engine::Camera::screenWidth() / 2.0f, engine::Camera::screenHeight() / 2.0f};
                    in->beginTouch(kTapFinger, mid);
                    if (rec) rec->touchBegin(kTapFinger, mid);
                    tapPending = true;
                }
            return;
        }
        if (auto* hb = go->getComponent<engine::HoldButton>()) {
            // A hold button that lists its own keys already follows the keyboard.
            if (std::find(hb->keys.begin(), hb->keys.end(), name) != hb->keys.end()) return;
            es->press(*go);
            if (rec) rec->press(*go);
            held[name].reset(go);
        } else {
            es->press(*go);
            es->release(*go);
            if (rec) {
                rec->press(*go);
                rec->release(*go);
            }
        }
    }

    // A touch in the screen's middle, lifted next frame (--tap-at: the first tap that starts a
    // level's dive, for pictures taken after it).
    void tapMiddle(engine::World& w) {
        if (auto* in = w.get<engine::Input>()) {
            in->beginTouch(kTapFinger, {engine::Camera::screenWidth() / 2.0f, engine::Camera::screenHeight() / 2.0f});
            tapPending = true;
        }
    }

    static constexpr int kTapFinger = 4242;
    // Lifts a key tap a frame after it began, so the game sees a whole tap.
    void endTap(engine::World& w, InputRecorder* rec) {
        if (!tapPending) return;
        tapPending = false;
        if (auto* in = w.get<engine::Input>()) in->endTouch(kTapFinger);
        engine::Vector2 mid{engine::Camera::screenWidth() / 2.0f, engine::Camera::screenHeight() / 2.0f};
        if (rec) rec->touchEnd(kTapFinger, mid);
    }

    void releaseAll() {
        auto* es = engine::EventSystem::current();
        for (auto& [k, ref] : held)
            if (auto* go = ref.get(); go && es) es->release(*go);
        held.clear();
    }

    void focusLoss(engine::World& w) {
        releaseAll();
        auto* es = engine::EventSystem::current();
        if (!es) return;
        for (auto& n : focusLost)
            if (auto* go = w.find(n); go && es->clickable(*go) == engine::ClickResult::Clicked) {
                es->click(*go);
                engine::Log::info("play", "window lost focus: paused through " + n);
                return;
            }
    }
};

// The player is driving: a held control (gas, steering) is on the screen, so the arrows and
// Space go to it and not to the menu focus.
bool heldControlsShown(engine::World& w) {
    for (auto* hb : w.findObjectsOfType<engine::HoldButton>()) {
        if (!hb->isActiveAndEnabled()) continue;
        auto r = engine::EventSystem::screenRect(hb->gameObject());
        if (r && r->width > 1 && r->height > 1) return true;
    }
    // A lever the keys move (a ship's throttle) is a driving control too.
    for (auto* sl : w.findObjectsOfType<engine::Slider>()) {
        if (!sl->isInteractable() || (sl->increaseKeys.empty() && sl->decreaseKeys.empty())) continue;
        auto r = engine::EventSystem::screenRect(sl->gameObject());
        if (r && r->width > 1 && r->height > 1) return true;
    }
    return false;
}

// --virtual-pad PIPE: lines "CONTROL VALUE" from a named pipe set SDL's virtual controller.
struct VirtualPadPipe {
    int fd = -1;
    PadLines lines;

    bool open(const std::string& path, platform::InputDriver& input, std::string& error) {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            error = "cannot open " + path + ": " + std::strerror(errno);
            return false;
        }
        return input.attachVirtualPad(error);
    }
    ~VirtualPadPipe() {
        if (fd >= 0) ::close(fd);
    }
    void read(platform::InputDriver& input) {
        if (fd < 0) return;
        char buf[4096];
        ssize_t n;
        std::size_t taken = 0;
        // Bounded per frame: a source that never stops (/dev/zero) must not keep the frame here.
        while (taken < PadLines::kMaxReadPerFrame && (n = ::read(fd, buf, sizeof buf)) > 0) {
            lines.feed(std::string_view(buf, static_cast<size_t>(n)));
            taken += static_cast<std::size_t>(n);
        }
        for (const auto& c : lines.commands) {
            if (input.virtualPadInput(c.control, c.value))
                engine::Log::debug("play", "virtual pad " + c.control + " " + std::to_string(c.value));
            else
                engine::Log::warning("play", "virtual pad: no control \"" + c.control + "\"");
        }
        for (const auto& p : lines.problems) engine::Log::warning("play", "virtual pad: " + p);
        lines.commands.clear();
        lines.problems.clear();
    }
};

bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        w = std::stoi(s.substr(0, x), &used);
        if (used != x) return false;
        h = std::stoi(s.substr(x + 1), &used);
        if (used != s.size() - x - 1) return false;
    } catch (...) {
        return false;
    }
    return w >= 160 && h >= 120 && w <= 16384 && h <= 16384;
}

// --trace NAME,...: where the named objects are, ten times a second of unscaled game time, so a
// script driving the window from outside (tests/platform/keyboard_level1.sh) can steer by it.
struct Tracer {
    std::vector<std::string> names;
    double next = 0;

    void parse(const std::string& list) {
        size_t from = 0;
        while (from <= list.size()) {
            size_t comma = list.find(',', from);
            if (comma == std::string::npos) comma = list.size();
            if (comma > from) names.push_back(list.substr(from, comma - from));
            from = comma + 1;
        }
    }

    void frame(engine::World& w) {
        if (names.empty()) return;
        double t = w.time().unscaledTime;
        // Half a frame early counts as on time: the frame times never add up exactly.
        if (t < next - 0.5 * w.time().unscaledDeltaTime) return;
        next = t + 0.1;
        for (auto& n : names) {
            engine::GameObject* go = w.findIncludingInactive(n);
            if (!go) continue;
            engine::Vector3 p = go->transform().position();
            engine::Vector3 f = go->transform().forward();
            float heading = std::atan2(f.x, f.z) * 57.29578f;  // degrees clockwise from +z, seen from above
            char buf[256];
            std::snprintf(buf, sizeof buf, "trace %s t=%.2f x=%.2f y=%.2f z=%.2f heading=%.1f active=%d", n.c_str(), t,
                          p.x, p.y, p.z, heading, go->activeInHierarchy() ? 1 : 0);
            engine::Log::info("play", buf);
        }
    }
};

// A new file in `dir` named after the time; a second picture in the same second gets "-2", "-3"...
std::filesystem::path screenshotPath(const std::filesystem::path& dir) {
    std::time_t t = std::time(nullptr);
    char buf[64];
    std::strftime(buf, sizeof buf, "tidewater-%Y%m%d-%H%M%S", std::localtime(&t));
    std::filesystem::path file = dir / (std::string(buf) + ".png");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n)
        file = dir / (std::string(buf) + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace
#endif

int cmdPlay(Args& args, const CommonOptions& common) {
    bool fullscreen = args.flag("--fullscreen");
    auto sizeText = args.value("--screensize");
    auto level = args.integer("--level", 1, 15);
    auto scene = args.value("--scene");
    auto shot = args.value("--screenshot");
    auto frames = args.integer("--frames", 1, 100000000);
    // --draw-last N: only the last N of the --frames are drawn; the game runs every frame the
    // same, so a picture of a state many frames in costs a few draws, not hundreds.
    auto drawLast = args.integer("--draw-last", 1, 100000000);
    auto record = args.value("--record");
    // A fixed frame time makes a windowed run play the same on a slow machine as on a fast one
    // (only slower); frames are still paced to at most one per frame time.
    auto fixedStep = args.number("--dt", 1e-4, 1.0);
    auto trace = args.value("--trace");
    // A software game controller driven by lines written to a named pipe ("a 1", "lefty -1"),
    // so a script can play with a pad where no real one is plugged in.
    auto padPipe = args.value("--virtual-pad");
    // --press FRAME:KEY,...: key presses at given frames (a picture after the dive, say); each
    // goes down at its frame and up at the next, the way a key from the keyboard arrives.
    std::vector<std::pair<long, std::string>> presses;
    if (auto p = args.value("--press")) {
        size_t from = 0;
        while (from < p->size()) {
            size_t comma = p->find(',', from);
            if (comma == std::string::npos) comma = p->size();
            std::string item = p->substr(from, comma - from);
            size_t colon = item.find(':');
            char* end = nullptr;
            long at = colon == std::string::npos ? -1 : std::strtol(item.c_str(), &end, 10);
            if (at < 0 || end != item.c_str() + colon || colon + 1 >= item.size())
                throw UsageError("--press expects FRAME:KEY separated by commas, got \"" + item + "\"");
            presses.emplace_back(at, item.substr(colon + 1));
            from = comma + 1;
        }
    }
    auto tapAt = args.integer("--tap-at", 0, 100000000);
    // --place NAME=X,Y,Z[,YAW[,PITCH]];...: puts objects there once the level has started, so a
    // picture can show a place deep in a level (a berth, a target) without driving there.
    struct Placement {
        std::string name;
        float v[5] = {0, 0, 0, 0, 0};
        int n = 0;
    };
    std::vector<Placement> placements;
    if (auto placeText = args.value("--place")) {
        std::string rest = *placeText;
        while (!rest.empty()) {
            auto semi = rest.find(';');
            std::string item = rest.substr(0, semi);
            rest = semi == std::string::npos ? "" : rest.substr(semi + 1);
            Placement p;
            auto eq = item.find('=');
            if (eq != std::string::npos)
                p.n = std::sscanf(item.c_str() + eq + 1, "%f,%f,%f,%f,%f", &p.v[0], &p.v[1], &p.v[2], &p.v[3], &p.v[4]);
            if (p.n < 3)
                throw UsageError("--place expects NAME=X,Y,Z[,YAW[,PITCH]] separated by ';', got \"" + item + "\"");
            // sscanf takes "nan", "inf" and 1e400 (as inf): a place must be a real one.
            for (int k = 0; k < p.n; ++k)
                if (!std::isfinite(p.v[k]) || std::fabs(p.v[k]) > 1e6f)
                    throw UsageError("--place: \"" + item + "\" holds a number that is not finite or beyond " +
                                     "1000000; use coordinates of the level");
            p.name = item.substr(0, eq);
            placements.push_back(p);
        }
    }
    // --show PATH;!PATH;...: activates objects of a later stage (by their path, so inactive ones
    // are found) and deactivates those marked "!", so a picture can show a stage without playing
    // up to it.
    std::vector<std::string> shown;
    if (auto showText = args.value("--show")) {
        std::string rest = *showText;
        while (!rest.empty()) {
            auto semi = rest.find(';');
            if (semi != 0) shown.push_back(rest.substr(0, semi));
            rest = semi == std::string::npos ? "" : rest.substr(semi + 1);
        }
    }
    if (!args.rest().empty()) throw UsageError("play takes no file arguments");
    int width = 1280, height = 720;
    if (sizeText && !parseSize(*sizeText, width, height))
        throw UsageError("--screensize expects WIDTHxHEIGHT, for example 1280x720, got \"" + *sizeText + "\"");
    if (shot && !frames) frames = 30;

#ifndef TIDEWATER_HAVE_PLATFORM
    (void)fullscreen;
    (void)level;
    (void)scene;
    (void)record;
    (void)fixedStep;
    (void)trace;
    (void)padPipe;
    (void)presses;
    (void)tapAt;
    (void)placements;
    (void)shown;
    (void)common;
    std::fprintf(stderr, "tidewater: this build has no window support; use tidewater run --headless\n");
    return 1;
#else
    std::string why;
    if (!platform::Window::displayAvailable(why)) {
        std::fprintf(stderr, "tidewater: no display to open a window on (%s); try tidewater run --headless\n",
                     why.c_str());
        return 1;
    }

    // The window as the player left it, unless the command line says otherwise; automated runs
    // (a screenshot, a frame count) neither read nor change it.
    const bool automated = shot || frames;
    WindowPrefs windowPrefs;
    if (!automated) windowPrefs.load(common.engine.dataDir);
    if (!sizeText && windowPrefs.known) {
        width = windowPrefs.width;
        height = windowPrefs.height;
    }
    if (!sizeText && !fullscreen) fullscreen = windowPrefs.fullscreen;

    SessionOptions opts;
    opts.engine = common.engine;
    opts.engine.headless = false;
    opts.level = level ? static_cast<int>(*level) : 0;
    if (scene) opts.startScene = sceneNumber(*scene, common.engine.assetsDir);
    Session session(opts);
    engine::World& world = session.world();

    platform::Window window;
    platform::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.fullscreen = fullscreen;
    wo.vsync = !frames;  // automation runs as fast as it can
    std::string error;
    if (!window.open(wo, error)) {
        std::fprintf(stderr, "tidewater: %s\n", error.c_str());
        return 1;
    }
    engine::Log::info("play", "OpenGL: " + window.glInfo());
    engine::Log::info("play", "window " + std::to_string(width) + "x" + std::to_string(height) +
                                  (fullscreen ? ", full screen" : ""));
    std::string fontSetting;
    if (auto* s = world.get<engine::Settings>()) fontSetting = s->get("font");
    platform::GlRenderer renderer;
    if (!renderer.init(platform::Font::findDefault(fontSetting), error)) {
        std::fprintf(stderr, "tidewater: renderer: %s\n", error.c_str());
        return 1;
    }
    // The 3D picture's resolution: "auto" (follows the drawing time towards the frame budget)
    // or a fraction of the window's pixels.
    if (auto* st = world.get<engine::Settings>()) {
        std::string scale = st->get("render_scale", "auto");
        float budget = 8;
        try {
            budget = std::stof(st->get("frame_budget_ms", "8"));
        } catch (const std::exception&) {
            engine::Log::warning("play", "frame_budget_ms is not a number; using 8");
        }
        if (scale == "auto") {
            renderer.setAutomaticScale(budget);
        } else {
            try {
                renderer.setRenderScale(std::stof(scale));
            } catch (const std::exception&) {
                engine::Log::warning("play", "render_scale must be \"auto\" or a number from 0.25 to 1, not \"" + scale +
                                                 "\"; using auto");
                renderer.setAutomaticScale(budget);
            }
        }
    }

    // Sound: the device when there is one; otherwise the null backend stays, silently.
    if (!shot)
        if (auto* audio = world.get<engine::AudioSystem>()) {
            std::string audioWhy;
            if (auto dev = platform::SdlAudioBackend::open(audioWhy)) audio->setBackend(std::move(dev));
            else engine::Log::info("play", "no audio device (" + audioWhy + "); playing silently");
        }

    platform::InputDriver input;
    KeyMirror mirror;
    mirror.load(common.engine.assetsDir / "input.json");
    VirtualPadPipe pad;
    if (padPipe && !pad.open(*padPipe, input, error)) {
        std::fprintf(stderr, "tidewater: --virtual-pad: %s\n", error.c_str());
        return 1;
    }
    // Until the player uses something, hints name the keys, or the on-screen buttons on a
    // touch screen.
    if (auto* in = world.get<engine::Input>(); in && !platform::InputDriver::hasTouchScreen())
        in->setLastSource(engine::InputSource::Keyboard);
    engine::FocusNavigator* focus = world.get<engine::FocusNavigator>();
    if (focus) focus->preferred = mirror.focusFirst;

    InputRecorder recorder;
    if (focus && record)
        focus->onPress = [&recorder](engine::GameObject& go) {
            recorder.press(go);
            recorder.release(go);
        };
    if (record) {
        RecordingHeader h;
        h.startScene = opts.startScene;
        h.level = opts.level;
        h.seed = opts.engine.seed;
        h.screenWidth = width;
        h.screenHeight = height;
        if (auto* store = world.get<engine::PreferenceStore>()) h.capturePrefs(*store);
        if (!recorder.open(*record, h, error)) {
            std::fprintf(stderr, "tidewater: --record: %s\n", error.c_str());
            return 1;
        }
        input.onRaw = [&](const platform::RawInput& r) {
            switch (r.kind) {
                case platform::RawInput::Key: recorder.key(r.key, r.down); break;
                case platform::RawInput::TouchBegin: recorder.touchBegin(r.id, r.pos); break;
                case platform::RawInput::TouchMove: recorder.touchMove(r.id, r.pos); break;
                case platform::RawInput::TouchEnd: recorder.touchEnd(r.id, r.pos); break;
                case platform::RawInput::Pointer: recorder.pointer(r.pos, r.buttons); break;
            }
        };
    }

    auto applySize = [&]() {
        int dw = 0, dh = 0;
        window.drawableSize(dw, dh);
        engine::Camera::setScreenSize(dw, dh);
        if (auto* dev = world.get<engine::Device>()) dev->setScreenSize(dw, dh);
        return std::pair<int, int>{dw, dh};
    };
    auto [dw, dh] = applySize();

    // Vibration: a rumble on a controller, or a short shake of the view.
    double shakeUntil = -1;
    std::minstd_rand shakeRng(7);  // its own stream: the game's random numbers stay untouched
    std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
    if (auto* dev = world.get<engine::Device>())
        dev->setVibrationHandler([&] {
            if (!input.rumble(300)) shakeUntil = world.time().unscaledTime + 0.35;
        });

    if (!session.start()) {
        std::fprintf(stderr, "tidewater: the game has no scene to start\n");
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    const double cap = fixedStep ? *fixedStep : 1.0 / 60.0;
    const double fixedDt = fixedStep ? *fixedStep : 1.0 / 60.0;
    Tracer tracer;
    if (trace) tracer.parse(*trace);
    auto last = Clock::now();
    long frame = 0;
    double workTotal = 0, updateTotal = 0;
    bool running = true;
    std::vector<platform::AppEvent> events;
    while (running) {
        auto frameStart = Clock::now();
        events.clear();
        pad.read(input);
        input.poll(world, window, events);
        for (auto& [at, key] : presses)
            if (at == frame || at + 1 == frame) {
                if (auto* in = world.get<engine::Input>()) in->setKey(key, at == frame);
                platform::AppEvent e;
                e.kind = platform::AppEvent::Key;
                e.key = key;
                e.down = at == frame;
                events.push_back(e);
            }
        auto* ads = world.get<engine::AdsSdk>();
        bool adShowing = ads && ads->showing();
        if (focus) focus->setSuspended(heldControlsShown(world));
        for (auto& e : events) {
            switch (e.kind) {
                case platform::AppEvent::Quit: running = false; break;
                case platform::AppEvent::Resized:
                    std::tie(dw, dh) = applySize();
                    if (!window.fullscreen()) {
                        window.windowSize(windowPrefs.width, windowPrefs.height);
                        if (!automated) windowPrefs.save(common.engine.dataDir);
                    }
                    break;
                case platform::AppEvent::FocusLost:
                    input.releaseAll(world);
                    if (!frames) mirror.focusLoss(world);
                    break;
                case platform::AppEvent::Key:
                    if ((e.key == "F11" || e.key == "ToggleFullscreen") && e.down) {
                        window.setFullscreen(!window.fullscreen());
                        windowPrefs.fullscreen = window.fullscreen();
                        engine::Log::info("play", windowPrefs.fullscreen ? "full screen on" : "full screen off");
                        if (!automated) windowPrefs.save(common.engine.dataDir);
                    } else if (e.key == "F11" || e.key == "ToggleFullscreen") {
                    } else if (e.key == "F12" && e.down) {
                        auto px = renderer.readPixels(dw, dh);
                        std::string file = screenshotPath(common.engine.dataDir / "screenshots").string();
                        std::string err;
                        if (platform::writePng(file, dw, dh, px, err)) {
                            // The player needs to know where it went, whatever the log level.
                            std::printf("screenshot %s\n", file.c_str());
                            std::fflush(stdout);
                            engine::Log::debug("play", "screenshot " + file);
                        }
                        else engine::Log::warning("play", err);
                    } else if (adShowing) {
                        if (e.key == "Escape" && e.down) ads->closeShowing();
                    } else if (!(focus && focus->key(e.key, e.down))) {
                        mirror.key(world, e.key, e.down, record ? &recorder : nullptr);
                    }
                    break;
                case platform::AppEvent::Pointer:
                    if (focus) focus->pointerUsed();
                    if (adShowing && !e.down) {
                        engine::Rect cb = platform::GlRenderer::adCloseButton(dw, dh);
                        if (cb.contains(e.position.x, e.position.y)) ads->closeShowing();
                        else if (!(ads->showing()->format == engine::AdFormat::Rewarded)) {
                            // A tap on the card itself is a click on the ad.
                            ads->clickShowing();
                        }
                    }
                    break;
                default: break;
            }
        }
        // A full-screen ad covers the game: it gets no touches meanwhile.
        if (adShowing)
            if (auto* in = world.get<engine::Input>()) in->releaseAll();

        auto now = Clock::now();
        double dt = frames || fixedStep ? fixedDt : std::chrono::duration<double>(now - last).count();
        last = now;
        if (tapAt && frame == *tapAt) mirror.tapMiddle(world);
        auto t0 = Clock::now();
        session.frame(static_cast<float>(dt));
        if (frame == 1)
            for (const std::string& item : shown) {
                const bool hide = item[0] == '!';
                const std::string path = hide ? item.substr(1) : item;
                if (engine::GameObject* go = world.findByPath(path))
                    go->setActive(!hide);
                else
                    engine::Log::warning("play", "--show: no object " + path);
            }
        if (frame == 1)
            for (const Placement& p : placements) {
                // A path also reaches an object the level shows later (a level's swimmer, shown when the dive ends).
                engine::GameObject* go =
                    p.name.find('/') != std::string::npos ? world.findByPath(p.name) : world.find(p.name);
                if (!go) {
                    engine::Log::warning("play", "--place: no object " + p.name);
                    continue;
                }
                engine::Transform& t = go->transform();
                t.setPosition({p.v[0], p.v[1], p.v[2]});
                if (p.n >= 4) t.setRotation(engine::Quaternion::euler(p.v[4], p.v[3], 0));
                if (auto* rb = go->getComponent<engine::Rigidbody>()) {
                    rb->movePosition(t.position());
                    rb->moveRotation(t.rotation());
                    rb->setVelocity({});
                }
            }
        if (record) recorder.endFrame(static_cast<float>(dt));
        mirror.endTap(world, record ? &recorder : nullptr);
        tracer.frame(world);
        auto t1 = Clock::now();

        if (world.time().unscaledTime < shakeUntil) {
            float a = 0.12f * static_cast<float>((shakeUntil - world.time().unscaledTime) / 0.35);
            renderer.setShake({jitter(shakeRng) * a, jitter(shakeRng) * a, 0});
        } else {
            renderer.setShake({});
        }
        const bool draw = !drawLast || !frames || frame + static_cast<long>(*drawLast) >= static_cast<long>(*frames);
        if (draw) renderer.render(world, dw, dh);
        ++frame;
        if (frames && draw) glFinish();
        auto t2 = Clock::now();
        // Fixed runs (pictures, timings) keep the scale chosen at the start, so they repeat.
        if (!frames) renderer.frameDrawn(std::chrono::duration<double, std::milli>(t2 - t1).count());
        updateTotal += std::chrono::duration<double>(t1 - t0).count();
        workTotal += std::chrono::duration<double>(t2 - t0).count();

        if (frames && frame >= *frames && std::getenv("TIDEWATER_RENDER_STATS"))
            std::printf("cameras %d, meshes %d, ui quads %d, effects %d\n", renderer.stats().cameras,
                        renderer.stats().meshes, renderer.stats().uiQuads, renderer.stats().effects);
        if (frames && frame >= *frames) {
            if (shot) {
                auto px = renderer.readPixels(dw, dh);
                if (!platform::writePng(*shot, dw, dh, px, error)) {
                    std::fprintf(stderr, "tidewater: %s\n", error.c_str());
                    return 1;
                }
            }
            running = false;
        }
        if (draw) window.swap();
        if (auto* app = world.get<engine::Application>(); app && app->quitRequested()) running = false;
        if (!frames) {
            // vsync paces to the display; this caps the rate at 60 where vsync is off or faster,
            // or lower where the game asks for a lower rate.
            double frameCap = cap;
            if (auto* app = world.get<engine::Application>(); app && !fixedStep && app->targetFrameRate() > 0)
                frameCap = std::max(cap, 1.0 / app->targetFrameRate());
            double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
            if (spent < frameCap) std::this_thread::sleep_for(std::chrono::duration<double>(frameCap - spent - 0.0005));
        }
    }
    if (!automated) windowPrefs.save(common.engine.dataDir);
    if (record) {
        std::string err;
        if (!recorder.close(err)) std::fprintf(stderr, "tidewater: --record: %s\n", err.c_str());
    }
    if (frames) {
        std::printf("%ld frames at %dx%d: %.2f ms per frame (game %.2f ms, drawing %.2f ms)%s%s\n", frame, dw, dh,
                    workTotal / frame * 1000, updateTotal / frame * 1000, (workTotal - updateTotal) / frame * 1000,
                    shot ? ", screenshot " : "", shot ? shot->c_str() : "");
        std::fflush(stdout);
    }
    return 0;
#endif
}

}  // namespace app
