#pragma once
// The HUD counter of shots left: white while plenty remain, red from 3 down, and at 0 the level
// is lost with the game-over dialog.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
class TextMesh;
}

// "15", "07", "00": two digits at least.
std::string shotCountText(int shots);

class ShotsLeftCounter : public engine::Behaviour {
public:
    ENGINE_TYPE(ShotsLeftCounter, engine::Behaviour, "remainshoot",
                "shows the shots left on the HUD, red from 3 down, and loses the level when none remain")

    engine::Ref<engine::TextMesh> shoot;
    bool asked = false;  // the game-over dialog has been asked for (once per level)

    void update() override;

    static void bind(engine::TypeBuilder<ShotsLeftCounter>& t);
};
