#pragma once
// What the older level pickers share: the lock flag of a level and small object steps.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {
// "LEVEL_n_LOCKED" reads true; a level never written reads unlocked.
bool levelLocked(int level);
// The entry at `i`, or nullptr outside the array or when it is gone.
engine::GameObject* entry(const std::vector<engine::Ref<engine::GameObject>>& list, int i);
void setEntryActive(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool on);
}  // namespace game
