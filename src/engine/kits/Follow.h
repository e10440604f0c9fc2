#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// Keeps its object at `target`'s position plus `offset` (world axes), without taking its
// rotation: a marker that rides above a vehicle and turns on its own.
class FollowPosition : public Behaviour {
public:
    ENGINE_TYPE(FollowPosition, Behaviour, "FollowPosition",
                "keeps its object at a target's position plus an offset, without its rotation")
    static void bind(TypeBuilder<FollowPosition>& t);

    Ref<Transform> target;
    Vector3 offset;
    // Above 0 the object is towed instead of carried: it hangs back this far from the target
    // (plus offset) on the line to it, facing it, and moves only when the line is taut.
    float trail = 0;

    void update() override;
    void lateUpdate() override { update(); }
};

}  // namespace engine
