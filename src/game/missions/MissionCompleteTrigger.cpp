/*
 * Ends a level on contact with its collider: the object must carry the mission tag and match a
 * table row by both name and current level, and that row supplies the message sent to GamePlay
 * before the level group is switched off.
 */
#include "game/missions/MissionCompleteTrigger.h"

#include <string>

#include "engine/core/Log.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace {

struct Row {
    const char* name;
    int level;
    const char* call;
};

constexpr Row kRows[] = {
    {"Collider3", 3, "ShowAnimation"}, {"Collider4", 4, "ShowAnimation"}, {"Collider5", 5, "ShowAnimation"},
    {"Collider6", 6, "ShowAnimation"}, {"Collider7", 7, "ShowAnimation"}, {"Collider8", 8, "ShowLevelCompleteDialog"},
};

}  // namespace

void MissionCompleteTrigger::onTriggerEnter(engine::GameObject& other) {
    GameManager& g = GameManager::Instance();
    engine::Log::debug("characterCollider", "BEFORE CONDITIOn" + other.name());
    // Cleared ahead of the tag check, so entering a trigger without the mission tag resets it too.
    g.b_IsDialogOpened = false;
    if (!other.compareTag("MissionCollider")) return;
    engine::Log::debug("characterCollider", "Arrowhandler is false>>");
    for (const Row& r : kRows) {
        if (other.name() != r.name || g.i_CurrentLevel != r.level) continue;
        if (engine::GameObject* gamePlay = game::findObject("GamePlay")) gamePlay->sendMessage(r.call);
        game::setActive(g.levelGroup(r.level)->get(), false);
        return;
    }
}
