#pragma once
// A small readout on the HUD: the craft's speed and the distance to the current target (the
// one the guidance arrow points at), so the player never has to guess either. Empty until the
// countdown runs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class TextMesh;
}

class HudReadout : public engine::Behaviour {
public:
    ENGINE_TYPE(HudReadout, engine::Behaviour, "HudReadout",
                "shows the craft's speed and the distance to the current target on the HUD")

    engine::Ref<engine::TextMesh> text;

    void lateUpdate() override;
    // "42 km/h   310 m": speed in metres a second, distance in metres (negative: no target).
    static std::string format(float speed, float distance);

    static void bind(engine::TypeBuilder<HudReadout>& t);

private:
    engine::Vector3 last_;
    bool hasLast_ = false;
    float speed_ = 0;
};
