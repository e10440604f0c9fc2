#include "app/soak/Soak.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define TW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_ASAN 1
#endif
#endif
#ifdef TW_ASAN
#include <sanitizer/allocator_interface.h>
#endif

#include "app/HeadlessDriver.h"
#include "app/InputRecording.h"
#include "app/Session.h"
#include "app/TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/HoldButton.h"
#include "engine/render/Camera.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/Application.h"
#include "engine/services/Device.h"
#include "engine/services/Network.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "game/state/Prefs.h"

namespace app::soak {

namespace fs = std::filesystem;

long residentBytes() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(in >> pages >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}

// The bytes the program has allocated and not freed: exact under AddressSanitizer, whose
// allocator counts them; 0 (not measured) otherwise, where malloc's own figures include what its
// caches hold and drift without a leak.
long heapInUse() {
#ifdef TW_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return 0;
#endif
}

namespace {

constexpr float kDt = 1.0f / 60.0f;

long monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// What a child shares with the parent: its progress, and where it was when it died.
struct Slot {
    std::atomic<long> episode{-1};  // the episode running (-1: between or after episodes)
    std::atomic<long> frame{0};     // its frame
    std::atomic<long> framesDone{0};
    std::atomic<long> episodesDone{0};
    std::atomic<long> hookErrors{0};
    std::atomic<long> rss{0}, peakRss{0};
    // This process's peaks in its first game-hour and after it: resident memory, and the heap
    // still in use between episodes.
    std::atomic<long> rssAtHour{0}, peakAfterHour{0};
    std::atomic<long> heapAtHour{0}, heapPeakAfterHour{0};
    // Medians of the resident memory between episodes, in the first game-hour and after it.
    // Peaks of more samples come out higher with nothing growing (malloc's free pages come and go
    // by a megabyte from one episode to the next); the median moves only when memory grows.
    std::atomic<long> rssMedianFirst{0}, rssMedianAfter{0};
    std::atomic<long> beatMs{0};
    std::atomic<long> sceneFrames[4] = {};  // frames in the main menu, level selection, a level, older menus
    double seconds() const { return static_cast<double>(framesDone.load()) * kDt; }
};

// splitmix64: seeds the episode's generator from the seed and the episode number alone.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// A small generator of our own, so a seed means the same run with every compiler and library.
class Rng {
public:
    explicit Rng(std::uint64_t s) : s_(mix(s)) {}
    std::uint64_t next() { return s_ = mix(s_); }
    long below(long n) { return n <= 1 ? 0 : static_cast<long>(next() % static_cast<std::uint64_t>(n)); }
    long between(long lo, long hi) { return lo + below(hi - lo + 1); }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return unit() < p; }
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(below(static_cast<long>(v.size())))];
    }

private:
    std::uint64_t s_;
};

// How an episode starts, drawn before anything runs.
struct Plan {
    long frames = 0;
    int scene = 0;
    int level = 0;
    std::uint64_t olderMenu = 0;  // which of the older menus (scenes 3 on), when scene is 3
    unsigned engineSeed = 0;
    bool scripted = false;  // also changes network, ads and scenes directly
    std::map<std::string, std::string> settings;
    std::vector<std::pair<std::string, int>> prefs;
};

Plan drawPlan(Rng& r, const std::vector<int>& levels) {
    Plan p;
    // Mostly one to ten minutes; some sessions of up to an hour and a half in one world, where
    // what a world keeps would pile up.
    p.frames = (r.chance(0.1) ? r.between(1800, 5400) : r.between(60, 600)) * 60;
    // Most of the time in the levels, where most of the game is; now and then an older menu.
    long where = r.below(20);
    p.scene = where < 4 ? 0 : where < 6 ? 1 : where < 18 ? 2 : 3;
    p.olderMenu = r.next();
    p.level = p.scene == 2 ? r.pick(levels) : 0;
    p.engineSeed = static_cast<unsigned>(r.next() & 0x7fffffff);
    p.scripted = r.chance(0.5);
    p.settings["ads_fill"] = r.chance(0.8) ? "all" : "none";
    p.settings["ads_reward"] = r.chance(0.7) ? "complete" : "close";
    p.settings["network"] = r.chance(0.8) ? "online" : "offline";
    // Saved progress: a fresh install sometimes, otherwise levels unlocked up to a point.
    if (r.chance(0.8)) {
        int unlocked = static_cast<int>(r.between(1, 15));
        p.prefs.push_back({"LevelsUnlocked", unlocked});
        for (int n = 2; n <= 15; ++n) p.prefs.push_back({"LEVEL_" + std::to_string(n) + "_LOCKED", n > unlocked});
        p.prefs.push_back({"ConsentSet", r.chance(0.8) ? 1 : 0});
        p.prefs.push_back({"Sound", r.chance(0.5) ? 1 : 0});
        p.prefs.push_back({"Music", r.chance(0.5) ? 1 : 0});
    }
    return p;
}

const std::vector<std::string> kKeys = {"W", "A", "S", "D", "Up", "Down", "Left", "Right",
                                        "Space", "Escape", "V", "Return"};

// One episode: builds the game as a replay would and feeds it random input frame by frame.
class Episode {
public:
    Episode(const SoakOptions& o, unsigned seed, long index)
        : options_(o), rng_(mix(seed) ^ mix(static_cast<std::uint64_t>(index) + 0x51ed)) {
        plan_ = drawPlan(rng_, o.levels);
    }
    const Plan& plan() const { return plan_; }

    // Plays the episode. With `stopAt` >= 0 it makes that frame's input, writes the recording
    // of everything up to it to `recordTo` and stops before running that frame.
    // `sharedData`: play on that player-data folder (another process may be using it too), with
    // `perFrame` run before each frame.
    bool play(Slot& slot, long index, long stopAt, const fs::path& recordTo, long maxFrames, std::string& error,
              const fs::path& sharedData = {}, const std::function<void(long, engine::World&)>& perFrame = {}) {
        std::optional<TempFolder> temp;
        if (sharedData.empty()) {
            temp.emplace("tidewater-soak");
            if (temp->path().empty()) {
                error = "cannot make a temporary folder: " + temp->error();
                return false;
            }
        }

        DriverOptions opts;
        opts.engine = options_.engine;
        for (auto& [k, v] : plan_.settings) opts.engine.settings[k] = v;
        opts.engine.dataDir = temp ? temp->path() : sharedData;
        opts.engine.seed = plan_.engineSeed;
        opts.engine.persistent = true;
        opts.dt = kDt;

        InputRecording rec;
        bool ok = true;
        {
            HeadlessDriver driver(opts);
            engine::World& w = driver.world();
            // Another assets folder may have fewer scenes (and no levels).
            if (plan_.scene == 3 && w.sceneCount() > 3)
                plan_.scene = 3 + static_cast<int>(plan_.olderMenu % static_cast<std::uint64_t>(w.sceneCount() - 3));
            if (plan_.scene >= w.sceneCount()) plan_.scene = 0;
            if (plan_.scene != 2) plan_.level = 0;
            // The same start as a replay: saved progress, the screen, the level, the scene.
            if (auto* prefs = w.get<engine::PreferenceStore>()) {
                for (auto& [k, v] : plan_.prefs) prefs->setInt(k, v);
                prefs->save();
                rec.header.capturePrefs(*prefs);
            }
            rec.header.seed = plan_.engineSeed;
            rec.header.screenWidth = engine::Camera::screenWidth();
            rec.header.screenHeight = engine::Camera::screenHeight();
            rec.header.level = plan_.level;
            rec.header.startScene = plan_.scene;
            if (auto* dev = w.get<engine::Device>()) dev->setScreenSize(rec.header.screenWidth, rec.header.screenHeight);
            if (plan_.level > 0 && !Session::setGlobalField("GameManager.i_CurrentLevel", plan_.level, error)) return false;
            if (!w.loadSceneNow(plan_.scene)) {
                error = "scene " + std::to_string(plan_.scene) + " failed to load";
                return false;
            }
            world_ = &w;
            long frames = std::min(plan_.frames, maxFrames);
            auto* app = w.get<engine::Application>();
            long hookErrorsSeen = 0;
            for (long f = 0; f < frames; ++f) {
                slot.frame = f;
                if ((f & 63) == 0) slot.beatMs = monotonicMs();
                if (plan_.scripted) meddle(f);
                if (perFrame) perFrame(f, w);
                InputFrame in;
                in.dt = kDt;
                inputFor(f, in);
                if (stopAt >= 0) {
                    rec.frames.push_back(in);
                    if (f == stopAt) break;
                }
                if (!applyFrameInput(w, in, error)) {
                    error = "frame " + std::to_string(f) + ": " + error;
                    ok = false;
                    break;
                }
                w.frame(kDt);
                ++slot.framesDone;
                int scene = w.activeSceneIndex();
                if (scene >= 0) ++slot.sceneFrames[std::min(scene, 3)];
                // The player quit: the game would end here.
                if (long h = w.hookErrorCount(); h != hookErrorsSeen) {
                    slot.hookErrors += h - hookErrorsSeen;
                    hookErrorsSeen = h;
                }
                if (app && app->quitRequested()) break;
            }
            world_ = nullptr;
        }
        if (stopAt >= 0 && !rec.save(recordTo, error)) return false;
        (void)index;
        return ok;
    }

private:
    struct Scheduled {
        long frame;
        InputEvent ev;
    };

    // Changes what the player cannot: the network, the ads, the scene.
    void meddle(long f) {
        if (f == 0 || !rng_.chance(1.0 / 600)) return;
        engine::World& w = *world_;
        long what = rng_.below(4);
        if (what == 0) {
            if (auto* n = w.get<engine::Network>()) n->setOnline(!n->online());
        } else if (what == 1) {
            if (auto* a = w.get<engine::AdsSdk>())
                a->setFill(a->fill() == engine::AdFill::All ? engine::AdFill::None : engine::AdFill::All);
        } else if (what == 2) {
            if (auto* a = w.get<engine::AdsSdk>())
                a->setRewardOutcome(a->rewardOutcome() == engine::AdRewardOutcome::Complete
                                        ? engine::AdRewardOutcome::Close
                                        : engine::AdRewardOutcome::Complete);
        } else {
            long s = rng_.below(10);
            int scene = s < 3 ? 0 : s < 5 ? 1 : s < 8 ? 2 : static_cast<int>(rng_.between(3, w.sceneCount() - 1));
            if (scene >= w.sceneCount()) scene = 0;
            if (scene == 2 && !engine::TypeRegistry::instance().global("GameManager")) scene = 0;
            if (scene == 2) {
                std::string err;
                Session::setGlobalField("GameManager.i_CurrentLevel", rng_.pick(options_.levels), err);
            }
            // What is held stays scheduled: keys and touches end as planned, releases of objects
            // that went with the old scene are dropped.
            w.loadSceneNow(scene);
        }
    }

    // An object the recording can name: its path leads back to it.
    bool nameable(engine::GameObject* go) const { return go && world_->findByPath(go->path()) == go; }

    std::vector<engine::GameObject*> clickables() const {
        std::vector<engine::GameObject*> out;
        auto* es = world_->get<engine::EventSystem>();
        if (!es) return out;
        for (engine::GameObject* go : world_->allObjects(false))
            if (es->clickable(*go) == engine::ClickResult::Clicked && nameable(go)) out.push_back(go);
        return out;
    }
    std::vector<engine::GameObject*> holdButtons() const {
        std::vector<engine::GameObject*> out;
        for (auto* h : world_->findObjectsOfType<engine::HoldButton>())
            if (h->isActiveAndEnabled() && nameable(&h->gameObject())) out.push_back(&h->gameObject());
        return out;
    }

    int freeTouch() {
        for (int id = 0; id < 10; ++id)
            if (!touches_.count(id)) return id;
        return -1;
    }
    engine::Vector2 anywhere() {
        return {static_cast<float>(rng_.unit() * engine::Camera::screenWidth()),
                static_cast<float>(rng_.unit() * engine::Camera::screenHeight())};
    }
    void later(long frame, InputEvent e) { scheduled_.push_back({frame, std::move(e)}); }

    void inputFor(long f, InputFrame& in) {
        using K = InputEvent::Kind;
        // What was scheduled for now: releases, touch ends, moves. An object that has gone
        // (a scene change) cannot be released any more.
        std::vector<Scheduled> keep;
        for (auto& s : scheduled_) {
            if (s.frame > f) {
                keep.push_back(s);
                continue;
            }
            if ((s.ev.kind == K::Press || s.ev.kind == K::Release) && !world_->findByPath(s.ev.name)) continue;
            if (s.ev.kind == K::TouchEnd) touches_.erase(s.ev.id);
            if (s.ev.kind == K::TouchMove && !touches_.count(s.ev.id)) continue;
            in.events.push_back(s.ev);
        }
        scheduled_ = std::move(keep);
        if (f < nextAction_) return;
        nextAction_ = f + 1 + rng_.below(rng_.chance(0.2) ? 240 : 45);

        // In a level the craft's controls matter more than the buttons that leave it.
        long roll = rng_.below(100);
        if (world_->activeSceneIndex() == 2 && roll < 34) roll = rng_.chance(0.4) ? roll : 44 + rng_.below(32);
        if (roll < 34) {  // click a button on screen
            auto c = clickables();
            if (c.empty()) return;
            std::string path = rng_.pick(c)->path();
            in.events.push_back({K::Press, path, false, 0, {}, 0});
            in.events.push_back({K::Release, path, false, 0, {}, 0});
        } else if (roll < 44) {  // touch a button where it is drawn
            auto c = clickables();
            int id = freeTouch();
            if (c.empty() || id < 0) return;
            auto rect = engine::EventSystem::screenRect(*rng_.pick(c));
            if (!rect) return;
            engine::Vector2 at{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
            touches_.insert(id);
            in.events.push_back({K::TouchBegin, {}, false, id, at, 0});
            later(f + rng_.between(1, 8), {K::TouchEnd, {}, false, id, at, 0});
        } else if (roll < 60) {  // hold a hold button
            auto h = holdButtons();
            if (h.empty()) return;
            std::string path = rng_.pick(h)->path();
            in.events.push_back({K::Press, path, false, 0, {}, 0});
            later(f + rng_.between(6, 360), {K::Release, path, false, 0, {}, 0});
        } else if (roll < 76) {  // a key, pressed or held
            const std::string& k = rng_.pick(kKeys);
            in.events.push_back({K::Key, k, true, 0, {}, 0});
            later(f + rng_.between(1, rng_.chance(0.5) ? 10 : 240), {K::Key, k, false, 0, {}, 0});
        } else if (roll < 86) {  // a tap anywhere
            int id = freeTouch();
            if (id < 0) return;
            engine::Vector2 at = anywhere();
            touches_.insert(id);
            in.events.push_back({K::TouchBegin, {}, false, id, at, 0});
            later(f + rng_.between(1, 20), {K::TouchEnd, {}, false, id, at, 0});
        } else if (roll < 93) {  // a mouse click
            engine::Vector2 at = anywhere();
            in.events.push_back({K::Pointer, {}, false, 0, at, 1});
            later(f + rng_.between(1, 15), {K::Pointer, {}, false, 0, at, 0});
        } else {  // a drag (the joystick, sliders)
            int id = freeTouch();
            if (id < 0) return;
            engine::Vector2 at = anywhere();
            touches_.insert(id);
            in.events.push_back({K::TouchBegin, {}, false, id, at, 0});
            long steps = rng_.between(3, 40);
            for (long i = 1; i <= steps; ++i) {
                at.x = std::clamp(at.x + static_cast<float>(rng_.unit() * 60 - 30), 0.0f,
                                  static_cast<float>(engine::Camera::screenWidth()));
                at.y = std::clamp(at.y + static_cast<float>(rng_.unit() * 60 - 30), 0.0f,
                                  static_cast<float>(engine::Camera::screenHeight()));
                later(f + i * 2, {K::TouchMove, {}, false, id, at, 0});
            }
            later(f + steps * 2 + 1, {K::TouchEnd, {}, false, id, at, 0});
        }
    }

    const SoakOptions& options_;
    Rng rng_;
    Plan plan_;
    engine::World* world_ = nullptr;
    std::vector<Scheduled> scheduled_;
    std::set<int> touches_;
    long nextAction_ = 30;
};

std::string megabytes(long bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return buf;
}
std::string kilobytes(long bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f KB", static_cast<double>(bytes) / 1024.0);
    return buf;
}

// Errors the game logs (contained hook exceptions among them), each printed once per process.
int watchErrors(unsigned seed) {
    auto seen = std::make_shared<std::set<std::string>>();
    return engine::Log::addListener([seen, seed](const engine::LogEntry& e) {
        if (e.level < engine::LogLevel::Error || seen->size() >= 200) return;
        std::string key = e.tag + ": " + e.message;
        if (!seen->insert(key).second) return;
        std::fprintf(stdout, "soak: seed %u: logged error (contained): %s\n", seed, key.c_str());
        std::fflush(stdout);
    });
}

// The child: plays episodes of `seed` from `first` until its share of game time is played.
long median(std::vector<long> v) {
    if (v.empty()) return 0;
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

[[noreturn]] void child(const SoakOptions& o, unsigned seed, long first, double budget, Slot& slot) {
    watchErrors(seed);
    double startSeconds = slot.seconds();
    std::vector<long> firstHour, afterHour;
    int code = 0;
    try {
        for (long e = first;; ++e) {
            double left = budget - slot.seconds();
            if (left <= 1e-9) break;
            Episode ep(o, seed, e);
            slot.episode = e;
            slot.frame = 0;
            std::string error;
            long maxFrames = static_cast<long>(std::ceil(left / kDt - 1e-6));
            if (!ep.play(slot, e, -1, {}, maxFrames, error)) {
                std::fprintf(stdout, "soak: seed %u episode %ld: %s\n", seed, e, error.c_str());
                code = 3;
                break;
            }
            ++slot.episodesDone;
#ifndef TW_ASAN
            // Free pages malloc keeps after a large scene go back first, so resident memory
            // measures what is used rather than the highest water mark.
            malloc_trim(0);
#endif
            long rss = residentBytes();
            slot.rss = rss;
            slot.peakRss = std::max(slot.peakRss.load(), rss);
            // Between episodes no world exists: what is still allocated is what the process keeps.
            // The log's tail is emptied first: it is bounded, but its lines differ in length from
            // one episode to the next and would hide a slow growth.
            engine::Log::clearTail();
            long heap = heapInUse();
            // What a scene holds varies, so peaks are compared: memory that grows makes the later
            // peaks higher.
            if (slot.seconds() - startSeconds < 3600) {
                slot.rssAtHour = std::max(slot.rssAtHour.load(), rss);
                slot.heapAtHour = std::max(slot.heapAtHour.load(), heap);
            } else {
                slot.peakAfterHour = std::max(slot.peakAfterHour.load(), rss);
                slot.heapPeakAfterHour = std::max(slot.heapPeakAfterHour.load(), heap);
            }
            auto& samples = slot.seconds() - startSeconds < 3600 ? firstHour : afterHour;
            samples.push_back(rss);
            (&samples == &firstHour ? slot.rssMedianFirst : slot.rssMedianAfter) = median(samples);
            if (o.episode >= 0) break;
        }
    } catch (const std::exception& ex) {
        std::fprintf(stdout, "soak: seed %u episode %ld: %s\n", seed, slot.episode.load(), ex.what());
        code = 3;
    }
    slot.episode = -1;
    std::fflush(stdout);
    // exit, not _exit: the leak checker of a sanitizer build runs at exit.
    std::exit(code);
}

std::string describeStatus(int status) {
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        return std::string("crashed with signal ") + std::to_string(sig) + " (" + strsignal(sig) + ")";
    }
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status)) +
                                  " (a sanitizer report or an error: see its output above)";
    return "ended oddly";
}

struct Process {
    unsigned seed = 0;
    double budget = 0;
    long nextEpisode = 0;
    pid_t pid = -1;
    Slot* slot = nullptr;
    bool hung = false;
    bool done = false;
    // The running child's temporary folders go in here: it goes when the child has ended, so a
    // crashed or killed child leaves nothing behind.
    std::unique_ptr<TempFolder> scratch;
};

std::string reproduceCommand(const SoakOptions& o, unsigned seed, long episode) {
    std::string levels;
    for (int l : o.levels) levels += (levels.empty() ? "" : ",") + std::to_string(l);
    return "tidewater soak --seed " + std::to_string(seed) + " --episode " + std::to_string(episode) +
           " --levels " + levels + o.commandOptions;
}

// Plays a failed episode again up to its failing frame in a child and writes the recording.
void writeRecording(const SoakOptions& o, unsigned seed, long episode, long frame, Slot& scratch) {
    fs::path file = o.outDir / ("soak-seed" + std::to_string(seed) + "-episode" + std::to_string(episode) +
                                ".tidewater-input");
    std::fflush(stdout);
    TempFolder scratchFolder("tidewater-soak-process");
    pid_t pid = fork();
    if (pid == 0) {
        scratchFolder.holdTemporaryFiles();
        Episode ep(o, seed, episode);
        std::string error;
        bool ok = ep.play(scratch, episode, frame, file, frame + 1, error);
        if (!ok) std::fprintf(stdout, "soak: the recording was not written: %s\n", error.c_str());
        std::fflush(stdout);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    Episode plan(o, seed, episode);
    std::string sets;
    for (auto& [k, v] : plan.plan().settings) sets += " --set " + k + "=" + v;
    if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::printf("soak: seed %u episode %ld: the input up to frame %ld is in %s\n", seed, episode, frame,
                    file.string().c_str());
        std::printf("soak:   replay: tidewater run --headless --replay %s%s%s%s\n", file.string().c_str(),
                    o.commandOptions.c_str(), sets.c_str(),
                    plan.plan().scripted ? "  (this episode also changed network, ads or scenes directly: "
                                           "the soak command below plays it exactly)"
                                         : "");
    } else {
        std::printf("soak: seed %u episode %ld: replaying it to write the recording failed (%s)\n", seed, episode,
                    describeStatus(status).c_str());
    }
    std::printf("soak:   again: %s\n", reproduceCommand(o, seed, episode).c_str());
}

// --- two processes on one data folder ------------------------------------------------------

constexpr int kSharedSteps = 24;  // progress steps each process makes in a round

// A process of a shared round: an episode on the shared folder, with a level completed (as the
// game unlocks it: the next level's lock and the count) every so many frames. It writes what it
// reached itself to `report`: the levels it opened and the highest count it wrote.
[[noreturn]] void sharedChild(const SoakOptions& o, unsigned seed, long round, int copy, const fs::path& data,
                              const fs::path& report, long frames, Slot& slot) {
    watchErrors(seed);
    int code = 0;
    std::set<int> opened;
    int highest = 0;
    int steps = 0;
    try {
        // Episodes on the folder until the round's frames are played and the steps made: the
        // random input may quit one early.
        for (long e = 0, left = frames; e < 32 && (left > 0 || steps < kSharedSteps); ++e) {
            Episode ep(o, seed, round * 64 + copy * 32 + e);
            const long length = std::max(left, 600L);
            // A tenth of a second to a sixth apart from the start, so the two processes' steps cross.
            const long every = std::clamp(length / (kSharedSteps + 1), 6L, 10L);
            // The episode's own saved progress counts as reached too.
            for (auto& [k, v] : ep.plan().prefs) {
                if (k == "LevelsUnlocked") highest = std::max(highest, v);
                if (k.rfind("LEVEL_", 0) == 0 && v == 0) opened.insert(std::atoi(k.c_str() + 6));
            }
            auto step = [&](long f, engine::World& w) {
                if (f == 0 || f % every != 0 || steps >= kSharedSteps) return;
                auto* prefs = w.get<engine::PreferenceStore>();
                if (!prefs) return;
                // Each process completes its own run of levels, the two runs crossing.
                const int level = 1 + (steps * 5 + copy * 7) % 14;
                UnlockAfterCompleting(level);
                opened.insert(level + 1);
                highest = std::max(highest, prefs->getInt("LevelsUnlocked"));
                ++steps;
            };
            slot.episode = round;
            const long before = slot.framesDone.load();
            std::string error;
            if (!ep.play(slot, round, -1, {}, length, error, data, step)) {
                std::fprintf(stdout, "soak: shared round %ld, process %d: %s\n", round, copy, error.c_str());
                code = 3;
                break;
            }
            left -= slot.framesDone.load() - before;
        }
    } catch (const std::exception& ex) {
        std::fprintf(stdout, "soak: shared round %ld, process %d: %s\n", round, copy, ex.what());
        code = 3;
    }
    std::ofstream out(report);
    out << steps << " " << highest;
    for (int l : opened) out << " " << l;
    out << "\n";
    out.close();
    slot.episode = -1;
    std::fflush(stdout);
    std::exit(code);
}

struct SharedResult {
    long rounds = 0, steps = 0, lost = 0, failed = 0;
    long fewestSteps = -1;  // the fewest a process made in a round
    double seconds = 0;     // game time played by both processes
};

// Plays shared rounds until `seconds` of game time (both processes together) are played.
SharedResult runSharedRounds(const SoakOptions& o, double seconds, Slot* slots) {
    SharedResult res;
    for (long round = 0; seconds > 1; ++round) {
        TempFolder data("tidewater-soak-shared");
        if (data.path().empty()) {
            std::printf("soak: shared round %ld: cannot make a temporary folder: %s\n", round, data.error().c_str());
            ++res.failed;
            break;
        }
        // Two minutes a process a round: many rounds, each a fresh folder.
        const long frames = std::max(600L, std::min(2L * 60 * 60, static_cast<long>(seconds / 2 / kDt)));
        pid_t pids[2];
        fs::path reports[2];
        // A process's own temporary files go in here, so one that crashes leaves nothing behind.
        std::unique_ptr<TempFolder> scratch[2];
        for (int c = 0; c < 2; ++c) {
            scratch[c] = std::make_unique<TempFolder>("tidewater-soak-process");
            new (&slots[c]) Slot();
            slots[c].beatMs = monotonicMs();
            reports[c] = data.path() / ("copy" + std::to_string(c) + ".reached");
            std::fflush(stdout);
            pids[c] = fork();
            if (pids[c] == 0) {
                scratch[c]->holdTemporaryFiles();
                sharedChild(o, o.seed + 7919u * static_cast<unsigned>(c + 1), round, c, data.path(), reports[c], frames,
                            slots[c]);
            }
        }
        bool ok = true;
        for (int c = 0; c < 2; ++c) {
            int status = 0;
            for (;;) {
                pid_t r = pids[c] > 0 ? waitpid(pids[c], &status, WNOHANG) : -1;
                if (r != 0) {
                    ok = ok && r == pids[c] && WIFEXITED(status) && WEXITSTATUS(status) == 0;
                    break;
                }
                if (monotonicMs() - slots[c].beatMs.load() > static_cast<long>(o.hangSeconds * 1000))
                    kill(pids[c], SIGKILL);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            seconds -= slots[c].seconds();
            res.seconds += slots[c].seconds();
        }
        ++res.rounds;
        if (!ok) {
            std::printf("soak: shared round %ld: a process %s\n", round, "failed (see its output above)");
            ++res.failed;
            continue;
        }
        // What is stored must hold all that either process reached.
        engine::PreferenceStore stored(data.path() / "prefs.json");
        int wantCount = 0;
        std::set<int> wantOpen;
        for (auto& report : reports) {
            std::ifstream in(report);
            long steps = 0;
            int highest = 0, l = 0;
            in >> steps >> highest;
            res.steps += steps;
            res.fewestSteps = res.fewestSteps < 0 ? steps : std::min(res.fewestSteps, steps);
            wantCount = std::max(wantCount, highest);
            while (in >> l) wantOpen.insert(l);
        }
        std::string missing;
        for (int l : wantOpen)
            if (stored.getInt(AppConstants::LevelLockKey(l), 1) != 0)
                missing += " level " + std::to_string(l) + " locked again;";
        if (stored.getInt("LevelsUnlocked") < wantCount)
            missing += " LevelsUnlocked " + std::to_string(stored.getInt("LevelsUnlocked")) + " < " +
                       std::to_string(wantCount) + ";";
        if (!missing.empty()) {
            ++res.lost;
            ++res.failed;
            std::printf("soak: shared round %ld: progress lost:%s\n", round, missing.c_str());
        }
    }
    return res;
}

}  // namespace

int runSoak(const SoakOptions& given) {
    SoakOptions o = given;
    if (o.levels.empty())
        for (int l = 1; l <= 15; ++l) o.levels.push_back(l);
    if (o.episode >= 0) o.processes = 1;
    std::error_code ec;
    fs::create_directories(o.outDir, ec);

    // Shared with the children: one slot each, plus a scratch slot for recording runs.
    // The last two are the shared rounds'.
    std::size_t bytes = sizeof(Slot) * static_cast<std::size_t>(o.processes + 3);
    void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        std::fprintf(stderr, "tidewater: soak: cannot share memory with the child processes: %s\n", std::strerror(errno));
        return 1;
    }
    Slot* slots = static_cast<Slot*>(mem);
    for (int i = 0; i < o.processes + 3; ++i) new (&slots[i]) Slot();
    const double sharedSeconds = o.episode >= 0 ? 0 : o.seconds * std::clamp(o.sharedShare, 0.0, 1.0);

    std::vector<Process> procs(static_cast<std::size_t>(o.processes));
    for (int i = 0; i < o.processes; ++i) {
        Process& p = procs[static_cast<std::size_t>(i)];
        p.seed = o.seed + static_cast<unsigned>(i);
        p.budget = o.episode >= 0 ? 1e9 : (o.seconds - sharedSeconds) / o.processes;
        p.nextEpisode = o.episode >= 0 ? o.episode : 0;
        p.slot = &slots[i];
    }
    std::printf("soak: %.2f game-hours over %d process%s, seeds %u..%u\n",
                o.episode >= 0 ? 0.0 : o.seconds / 3600, o.processes, o.processes == 1 ? "" : "es", o.seed,
                o.seed + static_cast<unsigned>(o.processes - 1));
    std::fflush(stdout);

    auto start = [&](Process& p) {
        p.hung = false;
        p.slot->rssAtHour = 0;
        p.slot->peakAfterHour = 0;
        p.slot->heapAtHour = 0;
        p.slot->heapPeakAfterHour = 0;
        p.slot->rssMedianFirst = 0;
        p.slot->rssMedianAfter = 0;
        p.slot->beatMs = monotonicMs();
        std::fflush(stdout);
        std::fflush(stderr);
        p.scratch = std::make_unique<TempFolder>("tidewater-soak-process");
        pid_t pid = fork();
        if (pid == 0) {
            p.scratch->holdTemporaryFiles();
            child(o, p.seed, p.nextEpisode, p.budget, *p.slot);
        }
        p.pid = pid;
        if (pid < 0) {
            std::printf("soak: seed %u: cannot start a process: %s\n", p.seed, std::strerror(errno));
            p.done = true;
        }
    };
    for (auto& p : procs) start(p);

    int failures = 0;
    std::vector<long> peakAfterHour, rssAtHour, heapAtHour, heapPeakAfterHour, medianFirst, medianAfter;
    long lastProgress = monotonicMs();
    auto realStart = lastProgress;
    auto total = [&] {
        double s = 0;
        for (auto& p : procs) s += p.slot->seconds();
        return s;
    };
    for (;;) {
        bool running = false;
        for (auto& p : procs) {
            if (p.done) continue;
            running = true;
            int status = 0;
            pid_t r = waitpid(p.pid, &status, WNOHANG);
            if (r == 0) {
                if (monotonicMs() - p.slot->beatMs.load() > static_cast<long>(o.hangSeconds * 1000)) {
                    p.hung = true;
                    kill(p.pid, SIGKILL);
                }
                continue;
            }
            p.scratch.reset();
            if (p.slot->peakAfterHour.load()) {
                rssAtHour.push_back(p.slot->rssAtHour.load());
                peakAfterHour.push_back(p.slot->peakAfterHour.load());
                heapAtHour.push_back(p.slot->heapAtHour.load());
                heapPeakAfterHour.push_back(p.slot->heapPeakAfterHour.load());
                medianFirst.push_back(p.slot->rssMedianFirst.load());
                medianAfter.push_back(p.slot->rssMedianAfter.load());
            }
            bool ok = r == p.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !p.hung;
            if (ok) {
                p.done = true;
                continue;
            }
            ++failures;
            long episode = p.slot->episode.load(), frame = p.slot->frame.load();
            std::string what = p.hung ? "hung (no frame for " + std::to_string(static_cast<long>(o.hangSeconds)) + " s)"
                                      : describeStatus(status);
            std::string where = episode >= 0
                                    ? " in episode " + std::to_string(episode) + " at frame " + std::to_string(frame)
                                    : std::string(" after its episodes (at exit: a leak report?)");
            std::printf("soak: seed %u %s%s\n", p.seed, what.c_str(), where.c_str());
            if (episode >= 0) {
                writeRecording(o, p.seed, episode, frame, slots[o.processes]);
                p.nextEpisode = episode + 1;
                if (o.episode < 0 && p.slot->seconds() < p.budget - 1e-9) {
                    start(p);
                    continue;
                }
            }
            p.done = true;
        }
        if (!running) break;
        long now = monotonicMs();
        if (now - lastProgress >= static_cast<long>(o.progressSeconds * 1000)) {
            lastProgress = now;
            long rss = 0;
            for (auto& p : procs) rss = std::max(rss, p.slot->rss.load());
            std::printf("soak: %.2f of %.2f game-hours, %d failed, %.0f s real, largest process %s\n", total() / 3600,
                        o.seconds / 3600, failures, (now - realStart) / 1000.0, megabytes(rss).c_str());
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    SharedResult shared;
    if (sharedSeconds > 1) {
        shared = runSharedRounds(o, sharedSeconds, slots + o.processes + 1);
        failures += static_cast<int>(shared.failed);
    }

    long peak = 0, finalRss = 0, episodes = 0, hookErrors = 0;
    for (auto& p : procs) {
        peak = std::max(peak, p.slot->peakRss.load());
        finalRss = std::max(finalRss, p.slot->rss.load());
        episodes += p.slot->episodesDone.load();
        hookErrors += p.slot->hookErrors.load();
    }
    double hours = (total() + shared.seconds) / 3600;
    std::printf("soak: %.2f game-hours played in %ld episodes (%.0f s real)\n", hours, episodes,
                (monotonicMs() - realStart) / 1000.0);
    long byScene[4] = {0, 0, 0, 0}, allFrames = 0;
    for (auto& p : procs) {
        for (int s = 0; s < 4; ++s) byScene[s] += p.slot->sceneFrames[s].load();
        allFrames += p.slot->framesDone.load();
    }
    if (allFrames > 0)
        std::printf("soak: time in the main menu %.0f%%, the level selection %.0f%%, the levels %.0f%%, the older "
                    "menus %.0f%%\n",
                    100.0 * byScene[0] / allFrames, 100.0 * byScene[1] / allFrames, 100.0 * byScene[2] / allFrames,
                    100.0 * byScene[3] / allFrames);
    if (shared.rounds > 0)
        std::printf(
            "soak: shared data folders: %ld rounds of two processes, %ld progress steps (at least %ld a "
            "process a round), progress lost in %ld\n",
            shared.rounds, shared.steps, std::max(0L, shared.fewestSteps), shared.lost);
    std::printf("soak: crashes and failures: %d\n", failures);
    std::printf("soak: hook exceptions contained: %ld\n", hookErrors);
    std::printf("soak: memory (largest process): peak %s, final %s\n", megabytes(peak).c_str(),
                megabytes(finalRss).c_str());
    if (!rssAtHour.empty()) {
        double worst = -1e9, worstHeap = -1e9;
        long rssAt = 0, rssPeak = 0, heapAt = 0, heapPeak = 0;
        for (std::size_t i = 0; i < rssAtHour.size(); ++i) {
            double g = 100.0 * (static_cast<double>(peakAfterHour[i]) / rssAtHour[i] - 1);
            if (g > worst) worst = g, rssAt = rssAtHour[i], rssPeak = peakAfterHour[i];
            if (heapAtHour[i] > 0) {
                g = 100.0 * (static_cast<double>(heapPeakAfterHour[i]) / heapAtHour[i] - 1);
                if (g > worstHeap) worstHeap = g, heapAt = heapAtHour[i], heapPeak = heapPeakAfterHour[i];
            }
        }
        std::printf("soak: resident memory, peak after the first game-hour against the first hour's: at most %+.1f%% "
                    "(%s -> %s)\n",
                    worst, megabytes(rssAt).c_str(), megabytes(rssPeak).c_str());
        double worstMedian = -1e9;
        long medAt = 0, medLater = 0;
        for (std::size_t i = 0; i < medianFirst.size(); ++i) {
            if (medianFirst[i] <= 0) continue;
            double g = 100.0 * (static_cast<double>(medianAfter[i]) / medianFirst[i] - 1);
            if (g > worstMedian) worstMedian = g, medAt = medianFirst[i], medLater = medianAfter[i];
        }
        if (medAt > 0)
            std::printf(
                "soak: resident memory between episodes, median after the first game-hour against the first "
                "hour's: at most %+.1f%% (%s -> %s)\n",
                worstMedian, megabytes(medAt).c_str(), megabytes(medLater).c_str());
        if (heapAt > 0)
            std::printf("soak: heap in use between episodes, the same comparison: at most %+.1f%% (%s -> %s)\n",
                        worstHeap, kilobytes(heapAt).c_str(), kilobytes(heapPeak).c_str());
    }
    std::fflush(stdout);
    munmap(mem, bytes);
    return failures == 0 ? 0 : 1;
}

}  // namespace app::soak
