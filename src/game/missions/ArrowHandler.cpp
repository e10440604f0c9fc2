/*
 * Turns a named arrow object toward a named target on each frame that guidance is on. update()
 * checks the game state, asks aimFor() for a pair of names, looks both objects up and rotates the
 * one toward the other. Nothing is kept between frames, so a change of level, `i` or `ARROW` takes
 * effect at the next update.
 */
#include "game/missions/ArrowHandler.h"

#include "engine/core/Log.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

void ArrowHandler::bind(engine::TypeBuilder<ArrowHandler>& t) { t.field("arrow", &ArrowHandler::arrow); }

ArrowHandler::Aim ArrowHandler::aimFor(int level, int i, bool arrowSwitch) {
    switch (level) {
        case 1: return {"1", "Collider1", "inside the level1"};
        case 2: return {"1", "Collider2", nullptr};
        case 3: return {"1", "Level3", nullptr};
        case 4: return {"1", "Level4", nullptr};
        // Level 5 is the one level that reads the switch, which changes both the arrow object and
        // the target.
        case 5: return arrowSwitch ? Aim{"Arrow", "Collider9", "7777"} : Aim{"1", "Level5", "First Position"};
        case 6: return {"1", "Level6", nullptr};
        case 7: return {"1", "Level7", "First Position"};
        case 8:
            if (i == 1) return {"1", "Level8", "First Position"};
            if (i == 2) return {"1", "Collider81", "000"};
            // Any `i` other than 1 or 2 lands here, 0 included; level 9 has the same kind of
            // fallback after 3.
            return {"1", "Collider82", nullptr};
        case 9:
            if (i == 1) return {"Arrow", "Collider13", "First Position"};
            if (i == 2) return {"Arrow", "Collider14", "000"};
            if (i == 3) return {"Arrow", "Collider15", nullptr};
            return {"Arrow", "Collider16", "0001"};
        case 10: return {"Arrow", "Collider17", "bbbb"};
        default: return {};
    }
}

void ArrowHandler::update() {
    const GameManager& g = GameManager::Instance();
    engine::GameObject* a = arrow.get();
    // The `arrow` field only gates the work; the object that turns is the one found by name below.
    if (g.i_GameMode != 1 || !a || !a->activeInHierarchy()) return;
    engine::Log::debug("ArrowHandler", "999");
    if (!g.b_IsTimeEnable) return;
    engine::Log::debug("ArrowHandler", "888");
    Aim aim = aimFor(g.i_CurrentLevel, g.i, g.ARROW);
    // Levels outside 1 to 10 give an empty Aim and stop here, before a null name reaches the
    // lookup.
    if (!aim.arrow) return;
    engine::GameObject* pointer = game::findObject(aim.arrow);
    engine::GameObject* target = game::findObject(aim.target);
    if (aim.log) engine::Log::debug("ArrowHandler", aim.log);
    // A missing arrow or target leaves the arrow as it was for this frame.
    if (pointer && target) pointer->transform().lookAt(target->transform());
}
