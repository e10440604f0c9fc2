#include "game/Controls.h"

#include "engine/input/Actions.h"

namespace game {

void registerControls() {
    engine::ActionMap& map = engine::ActionMap::instance();
    map.clear();
    // The pad's triggers and d-pad arrive as the arrow keys, A as Space, Y as V, Start as Escape.
    map.bind("gas", {{"W", "Up"}, "RT", "GAS"});
    map.bind("brake", {{"S", "Down"}, "LT", "BRAKE"});
    map.bind("left", {{"A", "Left"}, "LEFT", "<"});
    map.bind("right", {{"D", "Right"}, "RIGHT", ">"});
    map.bind("fire", {{"Space"}, "A", "FIRE"});
    map.bind("camera", {{"V"}, "Y", "CAMERA"});
    map.bind("turret", {{"T"}, "", "TURRET"});
    map.bind("pause", {{"Escape"}, "START", "II"});
    map.bind("shift", {{"LeftShift", "RightShift"}, "", "SHIFT"});
    // Any key or touch starts the dive off the boat; the prompt names the obvious one.
    map.bind("dive", {{"Space"}, "A", "TAP"});
    // Level 5's cargo lift answers to the driving keys, on its own UP and DOWN buttons.
    map.bind("liftup", {{"W", "Up"}, "RT", "UP"});
    map.bind("liftdown", {{"S", "Down"}, "LT", "DOWN"});
}

}  // namespace game
