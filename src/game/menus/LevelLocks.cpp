/*
 * Looks up a level's stored lock flag by its key and gives index-checked access to lists of scene
 * objects.
 */
#include "game/menus/LevelLocks.h"

#include "game/SceneOps.h"
#include "game/state/Prefs.h"

namespace game {

bool levelLocked(int level) { return GetBool(AppConstants::LevelLockKey(level)); }

engine::GameObject* entry(const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    // Converted only after the range check: -1 would become a huge unsigned index.
    return list[static_cast<std::size_t>(i)].get();
}

void setEntryActive(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool on) {
    setActive(entry(list, i), on);
}

}  // namespace game
