#include "app/autoplay/Campaign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "app/Session.h"
#include "app/autoplay/Autopilot.h"
#include "engine/core/World.h"
#include "engine/services/PreferenceStore.h"
#include "game/level/GameController.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"

namespace app {

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMainMenu = 0, kSelection = 1, kGameplay = 2;

class Campaign {
public:
    explicit Campaign(Session& session) : session_(session), pilot_(session, kDt) {}

    bool run(const CampaignOptions& o) {
        pilot_.trace = o.trace;
        engine::World& w = session_.world();
        if (!waitFor([&] { return w.activeSceneIndex() == kMainMenu; }, 5, "the main menu")) return false;
        settle();
        // A fresh installation asks for consent and the policy first.
        if (!clickWhenActive("AdConsent/consentPanel/SafeArea/Card/DeclineBtn", "the consent dialog")) return false;
        if (!clickWhenActive("MenuCanvas/Policy_Panel/SafeArea/Card/AcceptBtn", "the policy panel")) return false;
        if (!clickWhenActive("PlayBtn", "the play button")) return false;
        if (!waitFor([&] { return w.activeSceneIndex() == kSelection; }, 15, "the level selection")) return false;

        for (int level = 1; level <= o.lastLevel; ++level) {
            if (!choose(level)) return false;
            const double limit = GameController::TimeBudget(level) + 60.0;
            AutoplayResult r = pilot_.play(level, limit);
            std::printf("%s\n", describe(level, r).c_str());
            std::fflush(stdout);
            if (r.outcome != AutoplayResult::Outcome::Complete) return false;
            const bool gameComplete = GameController::EndsTheGame(level);
            const std::string dialog = gameComplete ? "HUD/GameCompleteDialog" : "HUD/LevelCompleteDialog";
            // The dialog slides in over a second; it has arrived when its arrival froze the game
            // (an overshooting slide passes x = 0 before it settles, and a button pressed then
            // would be undone by that freeze).
            if (!waitFor([&] { return onScreen(dialog) && arrived(); }, 5, dialog)) return false;
            if (gameComplete) std::printf("the game-complete dialog is on screen after level %d\n", level);
            if (level == o.lastLevel) return gameComplete;
            if (gameComplete) {
                // No next level on this dialog: back to the main menu and into the level
                // selection again, where the next level is now open.
                if (!clickWhenActive(dialog + "/MenuBtn", "the game-complete dialog's menu button")) return false;
                if (!waitFor([&] { return w.activeSceneIndex() == kMainMenu; }, 15, "the main menu")) return false;
                settle();
                if (!clickWhenActive("PlayBtn", "the play button")) return false;
            } else {
                if (!clickWhenActive(dialog + "/NextBtn", "the next-level button")) return false;
            }
            if (!waitFor([&] { return w.activeSceneIndex() == kSelection; }, 15, "the level selection")) return false;
        }
        return true;
    }

private:
    // Picks the level on the selection screen and waits for its group in the gameplay scene.
    bool choose(int level) {
        engine::World& w = session_.world();
        settle();
        const std::string button = "LevelBtn" + std::to_string(level);
        if (!clickWhenActive(button, "the button of level " + std::to_string(level))) return false;
        if (!clickWhenActive("Next", "the selection's next button")) return false;
        return waitFor(
            [&] {
                engine::GameObject* group = w.activeSceneIndex() == kGameplay ? w.findByPath("Level" + std::to_string(level)) : nullptr;
                return group && group->activeInHierarchy() && GameManager::Instance().i_CurrentLevel == level;
            },
            20, "level " + std::to_string(level) + " after the loading screen");
    }

    bool onScreen(const std::string& path) {
        engine::GameObject* go = session_.world().findByPath(path);
        return go && go->activeInHierarchy() && std::abs(go->transform().localPosition().x) < 0.01f;
    }

    bool arrived() const {
        GameController* gc = GameController::instance.get();
        return gc && gc->adscheck;
    }

    // A few frames for a freshly loaded scene to start its components.
    void settle() {
        for (int i = 0; i < 5; ++i) pilot_.frame();
    }

    // Clicks the button as soon as it takes a click (panels slide in, buttons wake up).
    bool clickWhenActive(const std::string& path, const std::string& what) {
        if (!waitFor([&] { return pilot_.click(path); }, 5, what)) return false;
        pilot_.frame();
        return true;
    }

    // Runs frames until `done` holds, for at most `seconds` of frames (the time scale may be 0
    // behind a dialog, so frames are counted, not game time).
    bool waitFor(const std::function<bool()>& done, double seconds, const std::string& what) {
        for (long i = 0, n = static_cast<long>(seconds / kDt); i <= n; ++i) {
            if (done()) return true;
            pilot_.frame();
        }
        std::printf("campaign: %s did not come within %.0f s (scene %d, level %d)\n", what.c_str(), seconds,
                    session_.world().activeSceneIndex(), GameManager::Instance().i_CurrentLevel);
        return false;
    }

    Session& session_;
    Autopilot pilot_;
};

// What the unlock rule leaves after levels 1 .. last were completed in order: every completion
// opens the next level (level 10's too), the last level's opens none. So levels 1 .. last + 1
// (at most 15) are unlocked, "LevelsUnlocked" is the index of the highest of them, and no lock
// key past the last level is written.
bool checkProgress(const std::filesystem::path& file, int last) {
    const engine::PreferenceStore store(file);  // reads the file as the next start would
    const int top = std::min(last + 1, kLastLevel);
    bool ok = !store.hasKey("LEVEL_" + std::to_string(kLastLevel + 1) + "_LOCKED");
    std::string unlocked;
    for (int n = 1; n <= kLastLevel; ++n) {
        const bool locked = store.getInt("LEVEL_" + std::to_string(n) + "_LOCKED", 0) == 1;
        if (!locked) unlocked += (unlocked.empty() ? "" : " ") + std::to_string(n);
        if (locked == (n <= top)) ok = false;
    }
    const int index = store.getInt("LevelsUnlocked", 0);
    if (index != top - 1) ok = false;
    std::printf("stored progress: levels %s unlocked, LevelsUnlocked %d%s\n", unlocked.c_str(), index,
                ok ? "" : " (not what completing the campaign leaves)");
    return ok;
}

}  // namespace

bool playCampaign(const CampaignOptions& options) {
    bool played = false;
    {
        SessionOptions so;
        so.engine = options.engine;
        so.engine.persistent = true;
        so.startScene = kMainMenu;
        Session session(so);
        if (!session.start()) {
            std::printf("campaign: the main menu did not load\n");
            return false;
        }
        Campaign campaign(session);
        played = campaign.run(options);
    }  // the session ends here, so its store is written out
    const bool stored = checkProgress(options.engine.dataDir / "prefs.json", options.lastLevel);
    if (played && stored)
        std::printf("campaign complete: levels 1 to %d played, the game-complete dialog after level %d\n",
                    options.lastLevel, options.lastLevel);
    else
        std::printf("campaign not complete\n");
    return played && stored;
}

}  // namespace app
