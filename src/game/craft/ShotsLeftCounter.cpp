#include "game/craft/ShotsLeftCounter.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ui/Toolkit.h"
#include "game/SceneOps.h"
#include "game/hazards/FailureSteps.h"
#include "game/state/GameManager.h"

std::string shotCountText(int shots) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%02d", shots < 0 ? "-" : "", std::abs(shots));
    return buf;
}

void ShotsLeftCounter::bind(engine::TypeBuilder<ShotsLeftCounter>& t) {
    t.field("shoot", &ShotsLeftCounter::shoot).field("asked", &ShotsLeftCounter::asked);
}

void ShotsLeftCounter::update() {
    GameManager& g = GameManager::Instance();
    game::setText(shoot.get(), shotCountText(g.shoot));
    if (g.shoot == 0) {
        // Asked once: each request also shows an advertisement and reports the failure. A level
        // already won, timed out or paused is not lost here.
        if (!asked && !game::failureGuard()) {
            asked = true;
            game::showGameOverDialog();
        }
        return;
    }
    game::setTextColor(shoot.get(), g.shoot > 3 ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0.15f, 0.1f, 1});
}
