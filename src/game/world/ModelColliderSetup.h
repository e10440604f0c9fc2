#pragma once
// Readies an imported model for play: every drawn object under `XXX` without a collider gets a
// mesh collider, and animators and clip players are removed.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class ModelColliderSetup : public engine::Behaviour {
public:
    ENGINE_TYPE(ModelColliderSetup, engine::Behaviour, "mesher",
                "gives every drawn part of a model a mesh collider and strips its animators")
    engine::Ref<engine::GameObject> XXX;
    int count_objects = 0;

    // The walk stops at an object of this name; none has it, so the whole tree is visited.
    static constexpr std::string_view kStopAt = "ARasdasdasdROW__";

    void start() override;
    static void bind(engine::TypeBuilder<ModelColliderSetup>& t);

private:
    bool visit(engine::GameObject& go);
};
