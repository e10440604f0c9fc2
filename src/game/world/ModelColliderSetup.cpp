/*
 * Walks a model's tree depth first from XXX, fitting colliders and removing animation components,
 * then logs how many objects were handled.
 */
#include "game/world/ModelColliderSetup.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

void ModelColliderSetup::start() {
    if (engine::GameObject* root = XXX.get()) visit(*root);
    engine::Log::debug("mesher", std::to_string(count_objects));
}

// Returning true ends the whole walk, because each caller passes it straight up. The object that
// stops it is neither changed nor counted.
bool ModelColliderSetup::visit(engine::GameObject& go) {
    if (go.name() == kStopAt) return true;
    if (go.getComponent<engine::Renderer>() && !go.getComponent<engine::Collider>())
        go.addComponent<engine::MeshCollider>();
    if (auto* a = go.getComponent<engine::Animator>()) world().destroy(a);
    if (auto* a = go.getComponent<engine::Animation>()) world().destroy(a);
    ++count_objects;
    for (engine::Transform* c : go.transform().children())
        if (visit(c->gameObject())) return true;
    return false;
}

void ModelColliderSetup::bind(engine::TypeBuilder<ModelColliderSetup>& t) {
    t.field("XXX", &ModelColliderSetup::XXX).field("count_objects", &ModelColliderSetup::count_objects);
}
