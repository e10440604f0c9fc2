#pragma once
// The game's actions in the engine's action table (engine/input/Actions.h): the keys the
// keyboard mirror and the hold buttons answer to, the pad's controls and the on-screen words.
// Texts that name a control write it as "{gas}", "{fire}", "{dive}" ... and read it from there.
namespace game {

// Puts every action back to its default binding (a fresh game forgets a scenario's remap).
void registerControls();

}  // namespace game
