/*
 * Small helpers through which game scripts switch, scale, play and look up scene objects. Those
 * that take an object do nothing when it is null, and findObject returns null when there is no
 * world, so a lookup can be passed straight into another helper without a check. The price is that
 * a misspelled name or a missing component passes silently. None of them keeps state of its own.
 */
#include "game/craft/SceneOps.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToolkitButton.h"

namespace game {

engine::GameObject* findObject(std::string_view name) {
    engine::World* w = engine::World::currentPtr();
    return w ? w->find(name) : nullptr;
}

void setActive(engine::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

void setLocalScale(engine::GameObject* go, float s) {
    if (go) go->transform().setLocalScale({s, s, s});
}

// Covers scene renderers and UI graphics alike, but only those on the object itself; children keep
// their state.
void setRenderersEnabled(engine::GameObject* go, bool on) {
    if (!go) return;
    for (auto* r : go->getComponents<engine::Renderer>()) r->setEnabled(on);
    for (auto* g : go->getComponents<engine::Graphic>()) g->setEnabled(on);
}

// An object may carry any of three button kinds, so each kind is switched; the object stays active
// and visible.
void setButtonEnabled(engine::GameObject* go, bool on) {
    if (!go) return;
    for (auto* b : go->getComponents<engine::ToolkitButton>()) b->setEnabled(on);
    for (auto* b : go->getComponents<engine::Button>()) b->setEnabled(on);
    for (auto* b : go->getComponents<engine::HoldButton>()) b->setEnabled(on);
}

// The button argument counts only for "PauseBtn". With ("TimerBg", true, true) the renderers are
// switched on and the third argument is ignored.
void setHudItemShown(std::string_view name, bool renderer, bool button) {
    engine::GameObject* go = findObject(name);
    setRenderersEnabled(go, renderer);
    if (name == "PauseBtn") setButtonEnabled(go, button);
}

// The search goes up through the parents, so passing a part of a vehicle reaches the vehicle's
// body. The result is typed as a plain component, and the casts below rely on it being a Rigidbody
// or null.
engine::Component* rigidbodyOf(engine::GameObject* go) {
    return go ? go->getComponentInParent<engine::Rigidbody>() : nullptr;
}

void setKinematic(engine::GameObject* go, bool on) {
    if (auto* b = static_cast<engine::Rigidbody*>(rigidbodyOf(go))) b->setKinematic(on);
}

void setAngularVelocity(engine::GameObject* go, const engine::Vector3& w) {
    if (auto* b = static_cast<engine::Rigidbody*>(rigidbodyOf(go))) b->setAngularVelocity(w);
}

void playAudio(engine::GameObject* go) {
    if (!go) return;
    if (auto* a = go->getComponent<engine::AudioSource>()) a->play();
}

void stopAudio(engine::GameObject* go) {
    if (!go) return;
    if (auto* a = go->getComponent<engine::AudioSource>()) a->stop();
}

// Acts on the listener, so it affects the game's sound as a whole, unlike stopAudio, which stops
// one source.
void setAudioPaused(bool paused) { engine::AudioListener::setPause(paused); }

void setImageAlpha(engine::GameObject* go, float alpha) {
    if (!go) return;
    if (auto* img = go->getComponent<engine::Image>()) img->color.a = alpha;
}

void playClip(engine::GameObject* go, const std::string& clip) {
    if (!go) return;
    if (auto* a = go->getComponent<engine::Animation>()) a->play(clip);
}

void playDefaultClip(engine::GameObject* go) {
    if (!go) return;
    if (auto* a = go->getComponent<engine::Animation>()) a->play();
}

void stopClip(engine::GameObject* go, const std::string& clip) {
    if (!go) return;
    if (auto* a = go->getComponent<engine::Animation>()) a->stop(clip);
}

void setBehaviourEnabled(engine::GameObject* go, std::string_view typeName, bool on) {
    if (!go) return;
    // The lookup is by type name and may return a component that is not a behaviour; the cast then
    // gives null and nothing is switched.
    if (auto* b = dynamic_cast<engine::Behaviour*>(go->getComponent(typeName))) b->setEnabled(on);
}

void destroyComponents(engine::GameObject* go, std::string_view typeName) {
    if (!go) return;
    const engine::TypeInfo* type = engine::TypeRegistry::instance().find(typeName);
    // An unregistered type name ends the call here. For a known one, isA also matches derived
    // types, so naming a base type removes its subclasses too.
    if (!type) return;
    for (auto& c : go->components())
        if (c->typeInfo() && c->typeInfo()->isA(type)) go->world().destroy(c.get());
}

void releaseFollowCamera(engine::GameObject* go, float height) {
    if (!go) return;
    if (auto* cam = go->getComponent<engine::FollowCamera>()) {
        // With its target cleared the camera has nothing to follow; the new height is set all the
        // same.
        cam->target.reset();
        cam->height = height;
    }
}

}  // namespace game
