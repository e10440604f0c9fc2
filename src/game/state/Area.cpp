/*
 * Registers the state types and progress merge rules with the engine, and returns the shared game
 * state to its starting values.
 */
#include "game/Game.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"
#include "game/state/ProgressMerge.h"

namespace game {

void registerStateTypes(engine::TypeRegistry& r) {
    r.addPlain<GameManager>("GameManager");
    // The lookup by typeid needs the type added just above, so this comes second.
    r.addGlobal("GameManager", r.find(typeid(GameManager)), [] { return static_cast<void*>(&GameManager::Instance()); });
    r.add<FirstRunLevelLocks>();
    r.add<JetSkiAndWorldLocks>();
    registerProgressMergeRules();
}

void resetStateArea() { GameManager::ResetForNewGame(); }

}  // namespace game
