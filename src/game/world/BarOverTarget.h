#pragma once
// A health bar that hangs over a target in the world: the game keeps the health in a UI image's
// fill amount, and this shows that fill on the toolkit sprite beside it, which the camera draws
// facing the player at the target's place.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {
class Image;
class ClippedSprite;
}  // namespace engine

class BarOverTarget : public engine::Behaviour {
public:
    ENGINE_TYPE(BarOverTarget, engine::Behaviour)

    engine::Ref<engine::Image> fill;            // empty: the image on this object
    engine::Ref<engine::ClippedSprite> sprite;  // empty: the clipped sprite on this object

    void lateUpdate() override;

    static void bind(engine::TypeBuilder<BarOverTarget>& t);
};
