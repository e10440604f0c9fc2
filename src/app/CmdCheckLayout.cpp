// tidewater check-layout: every scene, every level at each of its stages and every dialog at
// three screen sizes, checked against the layout rules (app/screen/LayoutCheck.h).
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/TempFolder.h"
#include "app/autoplay/Autopilot.h"
#include "app/screen/LayoutCheck.h"
#include "app/screen/ScreenReportBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Device.h"
#include "engine/ui/RectTransform.h"
#include "game/Game.h"
#include "game/level/GameController.h"
#include "game/level/HudBelowBanner.h"
#include "game/level/HudButtonRect.h"
#include "game/level/HudSideAnchor.h"
#include "game/missions/LevelGuide.h"
#include "game/missions/TargetMarkers.h"
#include "game/state/GameManager.h"

namespace app {

namespace {

constexpr int kLevels = 15;

struct ScreenSize {
    int w, h;
};
// The first size is the one the game is played at; the others are applied just for the snapshots.
const ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}};

// An object moved on the HUD once a level starts: how a test puts an item back where it must
// not be.
struct Move {
    std::string path;
    float x = 0, y = 0;
    // The default of -1 means the opacity is left as it is.
    float alpha = -1;  // its renderer's opacity too, when 0 or more
};

// Carries the settings and the two totals through a whole check. menus(), level() and dialogs()
// each start sessions, bring the game to a state worth looking at and call snapshot(), which does
// the checking. faults_ also counts scenes and levels that don't load and --move paths that aren't
// found, so it can exceed the number of layout lines printed.
class LayoutRun {
public:
    // common is kept by reference and must outlive this object. sizes must hold at least one
    // entry, because sizes_.front() is used throughout.
    LayoutRun(const CommonOptions& common, const std::filesystem::path& data, std::vector<ScreenSize> sizes,
              std::vector<Move> moves, bool list)
        : common_(common), data_(data), sizes_(std::move(sizes)), moves_(std::move(moves)), list_(list) {}

    int faults() const { return faults_; }
    int snapshots() const { return snapshots_; }

    // The screen as it is now, at each size; the game goes on at the first size afterwards.
    void snapshot(engine::World& w, const std::string& where, bool inPlay) {
        // No frame runs between the sizes, so they all show the same moment of the game. With the
        // three default sizes one call adds 3 to snapshots_.
        for (const ScreenSize& s : sizes_) {
            resize(w, s);
            screen::ScreenReport report = screen::buildScreenReport(w);
            ++snapshots_;
            char size[32];
            std::snprintf(size, sizeof size, "%dx%d", s.w, s.h);
            if (list_) {
                std::printf("%s %s:\n", where.c_str(), size);
                for (const screen::Item& it : report.items)
                    std::printf("  %-7s %-48s %s%s%s%s\n", screen::kindName(it.kind), it.path.c_str(),
                                screen::describe(it.rect).c_str(), it.opaque ? " opaque" : "",
                                it.interactive ? " interactive" : "",
                                it.text.empty() ? "" : (" \"" + it.text + "\"").c_str());
                if (report.banner) std::printf("  banner  %s\n", screen::describe(report.bannerRect).c_str());
                for (const screen::Pointer& p : report.pointers)
                    std::printf("  pointer %-48s at %.0f, %.0f pointing %+.2f, %+.2f (%s)\n", p.path.c_str(), p.x, p.y,
                                p.dx, p.dy, p.kind.c_str());
            }
            // Each line returned is one broken rule at one size, so the same misplaced item can
            // count once per size.
            for (const std::string& line : screen::checkLayout(report, {inPlay})) {
                std::printf("%s %s: %s\n", where.c_str(), size, line.c_str());
                ++faults_;
            }
        }
        resize(w, sizes_.front());
        std::fflush(stdout);
    }

    void menus(int sceneFilter) {
        // A negative sceneFilter visits scenes 0 to 8 except 2; otherwise just the scene with that
        // number is considered.
        for (int scene = 0; scene <= 8; ++scene) {
            if (scene == 2 || (sceneFilter >= 0 && scene != sceneFilter)) continue;
            game::resetGameState();
            SessionOptions opts = options();
            opts.startScene = scene;
            Session session(opts);
            if (!session.start()) {
                std::printf("scene %d: did not load\n", scene);
                ++faults_;
                continue;
            }
            engine::World& w = session.world();
            resize(w, sizes_.front());
            run(session, 2.0);
            std::string where = "scene " + std::to_string(scene);
            snapshot(w, where, false);
            // Each of the scene's panels in turn (consent, exit, settings, ...).
            for (engine::GameObject* go : w.allObjects(true)) {
                const std::string& n = go->name();
                // The name must end in "Panel" and have something before it: "ExitPanel" matches,
                // plain "Panel" doesn't.
                bool panel = n.size() > 5 && n.compare(n.size() - 5, 5, "Panel") == 0;
                // The ads simulator's test panel is a developer's tool, not the game's.
                if (!panel || go->activeSelf() || !go->getComponent<engine::RectTransform>() ||
                    n.find("Test") != std::string::npos)
                    continue;
                // Under an inactive parent the panel would stay hidden even when switched on, so
                // there would be nothing to check.
                if (go->transform().parent() && !go->transform().parent()->gameObject().activeInHierarchy()) continue;
                // The panel gets a second to open before the snapshot and is closed again
                // afterwards, with 0.2 s to settle, so that two panels opened here don't overlap
                // in one picture.
                go->setActive(true);
                run(session, 1.0);
                snapshot(w, where + " " + go->path(), false);
                go->setActive(false);
                run(session, 0.2);
            }
        }
    }

    // A level played by the autopilot: right after the dive, at each new stage, and its
    // outcome dialog.
    void level(int n) {
        game::resetGameState();
        SessionOptions opts = options();
        opts.level = n;
        Session session(opts);
        if (!session.start()) {
            std::printf("level %d: the gameplay scene did not load\n", n);
            ++faults_;
            return;
        }
        engine::World& w = session.world();
        resize(w, sizes_.front());
        Autopilot pilot(session);
        GameManager& gm = GameManager::Instance();
        bool dived = false, moved = false;
        // -1 means the guide's change counter hasn't been read yet.
        int seenChanges = -1;
        long dueIn = -1;  // frames until the next snapshot
        std::string due;
        bool tutorialSeen = false;
        // The hook works on this method's locals by reference and keeps its state in them between
        // calls. It notes what to photograph in due and counts dueIn down, so a snapshot is taken
        // some frames after the event that asked for it.
        pilot.onFrame = [&] {
            if (!moved) applyMoves(w), moved = true;
            // Once the level is won or lost, a snapshot still pending is dropped; the win dialog
            // is taken after play() returns.
            if (gm.gamewin || gm.gameover) return;
            // The first visit's tutorial, before the pilot presses its button.
            if (engine::GameObject* t = w.find("TutorialPanel"); t && !tutorialSeen && !gm.b_IsTimeEnable) {
                // Set before the extra frames run, so the tutorial is photographed once.
                tutorialSeen = true;
                run(session, 0.5);  // it slides in; a player reads it before the button
                snapshot(w, "level " + std::to_string(n) + " tutorial", false);
            }
            if (!dived && gm.b_IsTimeEnable) {
                dived = true;
                due = "level " + std::to_string(n) + " after the dive";
                dueIn = 30;  // the HUD's items settle in half a second
            }
            if (LevelGuide* g = LevelGuide::current(); g && dived) {
                // The first reading is just a baseline, since the stage in force then is covered
                // by the snapshot after the dive. If the counter is 4 at first, nothing happens
                // until it becomes 5.
                if (seenChanges < 0) seenChanges = g->changes();
                if (g->changes() != seenChanges) {
                    seenChanges = g->changes();
                    // There is one pending slot: a stage that changes during the countdown
                    // replaces the earlier label and starts the 30 frames again.
                    due = "level " + std::to_string(n) + " stage " + std::to_string(g->stageIndex() + 1);
                    dueIn = 30;
                }
            }
            // The test for dueIn > 0 makes the snapshot fire once, when the count reaches 0, and
            // stay quiet until dueIn is set again.
            if (dueIn > 0 && --dueIn == 0) snapshot(w, due, true);
        };
        AutoplayResult r = pilot.play(n, GameController::TimeBudget(n) + 60.0);
        pilot.onFrame = nullptr;
        // An unfinished level prints a message but doesn't add to faults_, so by itself it doesn't
        // change the exit status.
        if (r.outcome != AutoplayResult::Outcome::Complete) {
            std::printf("%s: the autopilot did not finish it, so its later stages went unchecked\n",
                        describe(n, r).c_str());
            return;
        }
        // The outcome dialog slides in and the time scale stops once it is there.
        run(session, 3.0);
        // Levels 10 and 15 are labelled "game complete", the others "level complete".
        snapshot(w, "level " + std::to_string(n) + " " + (n == 10 || n == kLevels ? "game complete" : "level complete"),
                 false);
    }

    // The dialogs a level can open besides its win, each from a fresh start of level 1.
    void dialogs() {
        // The entries are plain function pointers, so the lambdas below can't capture anything and
        // get the controller as their argument.
        struct Dialog {
            const char* name;
            void (*open)(GameController&);
        };
        const Dialog list[] = {
            {"pause", [](GameController& gc) { gc.PauseBtnUp(); }},
            {"game over",
             [](GameController& gc) {
                 // The dialog is opened directly and not by losing, so the flag is set by hand
                 // first.
                 GameManager::Instance().gameover = true;
                 gc.ShowGameOverDialog();
             }},
            {"time over", [](GameController& gc) { gc.ShowTimeOver(); }},
            {"level over", [](GameController& gc) { gc.ShowLevelOverDialog(); }},
            {"watch a video", [](GameController& gc) { gc.WatchVideo(); }},
        };
        // Each dialog gets its own session, so a paused or lost game doesn't affect the next one.
        for (const Dialog& d : list) {
            game::resetGameState();
            SessionOptions opts = options();
            opts.level = 1;
            Session session(opts);
            if (!session.start()) continue;
            engine::World& w = session.world();
            resize(w, sizes_.front());
            Autopilot pilot(session);
            // Into play first: a tap for the dive and the tutorial's button.
            pilot.play(1, 8.0);
            // No onFrame hook is installed here, so the moves are applied by hand, after play has
            // begun and before the dialog opens.
            applyMoves(w);
            GameController* gc = GameController::instance.get();
            if (!gc) continue;
            d.open(*gc);
            run(session, 3.0);
            snapshot(w, std::string("dialog ") + d.name, false);
        }
    }

private:
    // Shared by all sessions of the check: they use the given data folder with persistence
    // switched off.
    SessionOptions options() const {
        SessionOptions opts;
        opts.engine = common_.engine;
        opts.engine.dataDir = data_;
        opts.engine.persistent = false;
        return opts;
    }

    // Advances the game in steps of 1/60 s with no autopilot: 0.5 s is 30 frames, 0.2 s is 12.
    static void run(Session& s, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) s.frame(1.0f / 60.0f);
    }

    // The screen's size and what follows it on the HUD (the banner's strip, the touch
    // rectangles, the markers' places), without running a frame.
    static void resize(engine::World& w, const ScreenSize& s) {
        // The camera and the device get the new size first, because the HUD parts refreshed below
        // have to be placed for it. They are refreshed by hand since no frame follows to do it.
        engine::Camera::setScreenSize(s.w, s.h);
        if (auto* dev = w.get<engine::Device>()) dev->setScreenSize(s.w, s.h);
        for (auto* h : w.findObjectsOfType<HudBelowBanner>()) h->refresh();
        for (auto* h : w.findObjectsOfType<HudSideAnchor>()) h->refresh();
        for (auto* h : w.findObjectsOfType<HudButtonRect>()) h->refresh();
        for (auto* m : w.findObjectsOfType<TargetMarkers>())
            if (m->enabled()) m->lateUpdate();
    }

    void applyMoves(engine::World& w) {
        for (const Move& m : moves_)
            if (engine::GameObject* go = w.findByPath(m.path)) {
                // X and Y are relative to the object's parent; z is kept so that its depth doesn't
                // change.
                engine::Vector3 p = go->transform().localPosition();
                go->transform().setLocalPosition({m.x, m.y, p.z});
                if (auto* mr = go->getComponent<engine::MeshRenderer>(); mr && m.alpha >= 0) {
                    engine::Color c = mr->color();
                    c.a = m.alpha;
                    mr->setColor(c);
                }
            } else {
                std::printf("--move: no object %s\n", m.path.c_str());
                // A mistyped path fails the command, and counts again for each level or dialog
                // where the moves are applied. menus() doesn't apply them.
                ++faults_;
            }
    }

    const CommonOptions& common_;
    std::filesystem::path data_;
    std::vector<ScreenSize> sizes_;
    std::vector<Move> moves_;
    bool list_;
    int faults_ = 0, snapshots_ = 0;
};

}  // namespace

int cmdCheckLayout(Args& args, const CommonOptions& common) {
    auto level = args.integer("--level", 1, kLevels);
    auto scene = args.integer("--scene", 0, 8);
    bool list = args.flag("--list");
    std::vector<ScreenSize> sizes;
    if (auto s = args.value("--screensize")) {
        ScreenSize z{};
        char x = 0;
        std::istringstream in(*s);
        // For "1280x720" this reads 1280, the letter x and 720. Sizes below 320 by 240 are
        // refused.
        if (!(in >> z.w >> x >> z.h) || x != 'x' || z.w < 320 || z.h < 240)
            throw UsageError("--screensize expects WxH, e.g. 1280x720, got \"" + *s + "\"");
        sizes.push_back(z);
    } else {
        sizes.assign(std::begin(kSizes), std::end(kSizes));
    }
    std::vector<Move> moves;
    for (const std::string& m : args.values("--move")) {
        Move mv;
        auto eq = m.find('=');
        char comma = 0;
        // Without an '=' the stream is left empty, and the test below throws.
        std::istringstream in(eq == std::string::npos ? "" : m.substr(eq + 1));
        if (eq == std::string::npos || !(in >> mv.x >> comma >> mv.y) || comma != ',')
            throw UsageError("--move expects PATH=X,Y[,ALPHA], got \"" + m + "\"");
        // The opacity is optional: "A/B=10,-20" ends after Y and keeps alpha at -1,
        // "A/B=10,-20,0.5" sets it to 0.5, and 1.5 is refused.
        if (in >> comma && (comma != ',' || !(in >> mv.alpha) || mv.alpha < 0 || mv.alpha > 1))
            throw UsageError("--move expects PATH=X,Y[,ALPHA] with ALPHA from 0 to 1, got \"" + m + "\"");
        // The path ends at the first '=', so an object whose path contains one can't be named.
        mv.path = m.substr(0, eq);
        moves.push_back(mv);
    }
    if (!args.rest().empty()) throw UsageError("check-layout takes no file arguments");

    // Declared before run, so the folder object outlives the sessions that use its path.
    TempFolder temp("tidewater-layout");
    if (temp.path().empty()) {
        std::fprintf(stderr, "tidewater: check-layout: cannot make a temporary folder for the player data: %s\n",
                     temp.error().c_str());
        return 1;
    }
    LayoutRun run(common, temp.path(), sizes, moves, list);
    // Naming a level or a scene limits the check to what was named; giving both runs both. The
    // dialogs are checked just when neither is given.
    const bool only = level || scene;
    if (!only || scene) run.menus(scene ? static_cast<int>(*scene) : -1);
    if (!only || level)
        for (int n = level ? static_cast<int>(*level) : 1; n <= (level ? static_cast<int>(*level) : kLevels); ++n)
            run.level(n);
    if (!only) run.dialogs();
    std::printf("%d layout faults in %d screens\n", run.faults(), run.snapshots());
    return run.faults() == 0 ? 0 : 1;
}

}  // namespace app
