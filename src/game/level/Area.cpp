/*
 * Adds the level components to the type registry.
 */
#include "game/Game.h"
#include "game/level/FailureReason.h"
#include "game/level/GameController.h"
#include "game/level/HudBelowBanner.h"
#include "game/level/HudButtonRect.h"
#include "game/level/HudReadout.h"
#include "game/level/HudSideAnchor.h"
#include "game/level/Loading.h"
#include "game/level/TimeHandler.h"

namespace game {

// A new component of this group needs its own line here to be registered. LowTimeTextBlink has no
// include named after it, so its declaration comes through one of the others.
void registerLevelTypes(engine::TypeRegistry& r) {
    r.add<GameController>();
    r.add<TimeHandler>();
    r.add<LowTimeTextBlink>();
    r.add<Loading>();
    r.add<HudButtonRect>();
    r.add<HudBelowBanner>();
    r.add<HudSideAnchor>();
    r.add<HudReadout>();
    r.add<FailureReason>();
}

}  // namespace game
