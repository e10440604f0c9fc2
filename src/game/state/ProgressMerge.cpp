#include "game/state/ProgressMerge.h"

#include "engine/services/PreferenceStore.h"

namespace game {

// Two copies of the game on one data folder write the same store. Progress only moves forward:
// a level's lock only opens, the count of unlocked levels only grows, and a first-run default
// written by one copy never closes what the other opened. Settings and names: the last writer.
void registerProgressMergeRules() {
    using Rule = engine::PreferenceStore::MergeRule;
    engine::PreferenceStore::setMergeRule("LEVEL_*_LOCKED", Rule::Lowest);
    engine::PreferenceStore::setMergeRule("LevelsUnlocked", Rule::Highest);
    // The item strip's locks (the jet skis and the second world): 1 locked, 0 open.
    engine::PreferenceStore::setMergeRule("JETSKI*", Rule::Lowest);
    engine::PreferenceStore::setMergeRule("WORLD22", Rule::Lowest);
}

}  // namespace game
