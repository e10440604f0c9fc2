/*
 * Carries out the shared steps that end a level. It keeps no state of its own: the decisions rest
 * on GameManager flags, and the dialogs are requested by message from the object named "GamePlay".
 */
#include "game/hazards/FailureSteps.h"

#include "engine/ui/Toolkit.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace game {

void hideTimerHud() {
    setHudItemShown("TimerText", false, false);
    setHudItemShown("TimerBg", false, false);
    setHudItemShown("PauseBtn", false, false);
}

void collapseControls(const std::vector<engine::Ref<engine::GameObject>>& controls, int count) {
    // A count beyond the list is cut to its size: 4 asked of 3 controls collapses 3.
    const std::size_t n = count < 0 ? controls.size() : std::min(controls.size(), static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < n; ++k) setLocalScale(controls[k].get(), 0);
}

engine::ClippedSprite* clippedSpriteOf(engine::GameObject* go) {
    return go ? go->getComponent<engine::ClippedSprite>() : nullptr;
}

void shortenBar(engine::ClippedSprite* bar, float x) {
    if (!bar) return;
    // A width of 0.6 shortened by 0.25 leaves 0.35; a negative x would lengthen the bar.
    bar->setClipRect({0, 0, bar->clipRect.width - x, 1});
}

bool failureGuard() {
    const GameManager& g = GameManager::Instance();
    return g.gamewin || g.pause || g.time;
}

void showGameOverDialog() {
    if (engine::GameObject* gamePlay = findObject("GamePlay")) gamePlay->sendMessage("ShowGameOverDialog");
}

void completionHandOver() {
    GameManager& g = GameManager::Instance();
    engine::GameObject* gamePlay = findObject("GamePlay");
    if (g.gameover || g.time || g.pause) {
        // This path returns early, so the time-over request is never followed by the completion
        // one.
        if (g.check1 == 1) {
            if (gamePlay) gamePlay->sendMessage("ShowTimeOver");
            return;
        }
        g.check1 = 2;
    }
    if (gamePlay) gamePlay->sendMessage("ShowLevelCompleteDialog");
}

}  // namespace game
