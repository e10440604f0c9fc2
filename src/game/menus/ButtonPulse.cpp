/*
 * Starts a one-second scale tween towards 1.1 and lets menus switch it on through a null-tolerant
 * helper.
 */
#include "game/menus/ButtonPulse.h"

#include "engine/core/GameObject.h"
#include "game/SceneOps.h"

void ButtonPulse::start() { game::scalePingPong(&gameObject(), {1.1f, 1.1f, 1.1f}, 1, "easeInCubic"); }

namespace game {
void enablePulse(engine::GameObject* go) {
    if (!go) return;
    if (auto* e = go->getComponent<ButtonPulse>()) e->setEnabled(true);
}
}  // namespace game
