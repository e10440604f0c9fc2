#pragma once
// Parking for the autopilot: come in slowly, brake to a stop on the spot and hold still there
// while the parking bar fills; past the spot, back up gently.
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace app {

class Autopilot;

// Drives `craft` onto `spot` through the hold buttons in `buttons` ("Gas", "Brake", "Left",
// "Right"). Call it every frame from a little way out, lined up with the slip.
void parkOn(Autopilot& pilot, engine::GameObject& craft, const engine::Vector3& spot,
            const std::string& buttons = "HUD/Controls/");

}  // namespace app
