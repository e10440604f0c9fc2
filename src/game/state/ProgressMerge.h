#pragma once
// How the preference store merges the game's progress keys when two copies of the game write it.
namespace game {
void registerProgressMergeRules();
}
