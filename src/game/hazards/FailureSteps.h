#pragma once
// The steps every failure and ending of a level shares: hiding the timer part of the HUD,
// collapsing the driving controls, shortening a health bar, the failure guard, the dialog
// requests to the level controller on "GamePlay" and the completion hand-over. Hazards,
// craft modes and shooting all end a level through these, so they end it the same way.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class ClippedSprite;
}

namespace game {

// Disables the renderers of "TimerText", "TimerBg" and "PauseBtn" and the button on
// "PauseBtn". The driving controls and the rewarded-video button are left alone.
void hideTimerHud();

// Sets the local scale of the first `count` listed objects to zero (all of them when count < 0).
void collapseControls(const std::vector<engine::Ref<engine::GameObject>>& controls, int count = -1);

// Narrows the bar's clip rectangle to (0, 0, width - x, 1). The sprite keeps its width within
// 0..1, so an empty bar stays empty.
void shortenBar(engine::ClippedSprite* bar, float x);
// The clipped sprite on the object (nullptr when there is none).
engine::ClippedSprite* clippedSpriteOf(engine::GameObject* go);

// True when a failure must not be acted on: the level is won, paused or out of time.
bool failureGuard();

// Asks the level controller on "GamePlay" for the game-over dialog (skipped without it).
void showGameOverDialog();

// The completion hand-over: when the level is already over, timed out or paused, either the
// time-over dialog (the countdown had ended first) or a completion marked for later; otherwise
// the level-complete dialog.
void completionHandOver();

}  // namespace game
