/*
 * Gives game components short, null-tolerant forms of engine calls. A typical helper takes an
 * object, looks up the component it needs and forwards one call. The visibility helpers build on
 * one another: setHudItemShown finds an object by name, setDrawn walks its subtree and
 * setMeshesEnabled switches each node. The rigid-body setters share rigidbodyOf in the same way.
 * No state is kept here between calls, so components are looked up afresh each time.
 */
#include "game/SceneOps.h"

#include <cstdio>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/services/Application.h"
#include "engine/services/Network.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toolkit.h"
#include "engine/ui/ToolkitButton.h"

namespace game {

// Without a current world the result is nullptr, the same as for an unknown name, so callers need
// only one check.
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

// Renderers and graphics are fetched by two separate queries. TextMesh and Sprite are reached
// through the second one, as both derive from Graphic. Children stay as they are; setDrawn covers
// those.
void setMeshesEnabled(engine::GameObject* go, bool on) {
    if (!go) return;
    for (auto* r : go->getComponents<engine::Renderer>()) r->setEnabled(on);
    for (auto* g : go->getComponents<engine::Graphic>()) g->setEnabled(on);
}

void setButtonEnabled(engine::GameObject* go, bool on) {
    if (!go) return;
    for (auto* b : go->getComponents<engine::ToolkitButton>()) b->setEnabled(on);
    for (auto* b : go->getComponents<engine::Button>()) b->setEnabled(on);
    for (auto* b : go->getComponents<engine::HoldButton>()) b->setEnabled(on);
    // The swimming stick is the diver's button: off, it lets go and reads at rest.
    for (auto* j : go->getComponents<engine::Joystick>()) j->setEnabled(on);
}

// Goes depth first and changes enabled flags only, so the objects keep their active state.
// Switching on enables every renderer and graphic in the subtree, including one that was disabled
// on its own before.
void setDrawn(engine::GameObject* go, bool on) {
    if (!go) return;
    setMeshesEnabled(go, on);
    for (engine::Transform* child : go->transform().children()) setDrawn(&child->gameObject(), on);
}

void setHudItemShown(std::string_view name, bool renderer, bool button) {
    engine::GameObject* go = findObject(name);
    setDrawn(go, renderer);
    if (name == "TimerBg") setDrawn(findObject("TimerIcon"), renderer);
    // Only the pause button uses `button`; for other names the argument has no effect. Drawing and
    // pressing are separate, so renderer false with button true leaves it hidden but enabled.
    if (name == "PauseBtn") setButtonEnabled(go, button);
}

// Searches the parents too, so a child part of a vehicle leads to the body that moves it. The
// result is typed as Component, but it is either a Rigidbody or null, and the static_casts in the
// two setters below depend on that.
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
    // The lookup by name gives a plain Component, which has to be a Behaviour to be enabled or
    // disabled here. The dynamic_cast yields null for another kind of component, and then nothing
    // happens.
    if (auto* b = dynamic_cast<engine::Behaviour*>(go->getComponent(typeName))) b->setEnabled(on);
}

void destroyComponents(engine::GameObject* go, std::string_view typeName) {
    if (!go) return;
    // The name is resolved to a type once, and isA then also matches components of types derived
    // from it. An unregistered name destroys nothing.
    const engine::TypeInfo* type = engine::TypeRegistry::instance().find(typeName);
    if (!type) return;
    for (auto& c : go->components())
        if (c->typeInfo() && c->typeInfo()->isA(type)) go->world().destroy(c.get());
}

void releaseFollowCamera(engine::GameObject* go, float height) {
    if (!go) return;
    if (auto* cam = go->getComponent<engine::FollowCamera>()) {
        cam->target.reset();
        cam->height = height;
    }
}

std::string percentEncode(const std::string& s) {
    std::string out;
    // Works on bytes, not characters, so a UTF-8 letter made of bytes C3 A9 becomes "%C3%A9" and a
    // space becomes "%20". The unsigned type matters: a negative char would be invalid for isalnum
    // and would print as more than two hex digits.
    for (unsigned char ch : s) {
        if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", ch);
            out += buf;
        }
    }
    return out;
}

void moveLocal(engine::GameObject* go, char axis, float to, float time, const char* easing,
               engine::GameObject* completionTarget, const char* completion) {
    if (!go) return;
    engine::TweenArgs args;
    // Only the chosen axis is set in the arguments. Any letter other than 'x' or 'y' selects z.
    if (axis == 'x')
        args.setX(to);
    else if (axis == 'y')
        args.setY(to);
    else
        args.setZ(to);
    args.setTime(time).setEase(easing).setLocal();
    // A null `completion` means no callback, and `completionTarget` is then ignored.
    if (completion) args.setOnComplete(completion, completionTarget);
    engine::Tween::moveTo(*go, args);
}

void scalePingPong(engine::GameObject* go, const engine::Vector3& to, float time, const char* easing) {
    if (!go) return;
    // The target scale travels in the arguments' position value, which scaleTo takes as its goal.
    engine::Tween::scaleTo(
        *go, engine::TweenArgs().setPosition(to).setTime(time).setEase(easing).setLoop(engine::LoopType::PingPong));
}

void pauseTweens(engine::GameObject* go) {
    if (go) engine::Tween::pause(*go);
}

void resumeTweens(engine::GameObject* go) {
    if (go) engine::Tween::resume(*go);
}

void setText(engine::TextMesh* t, const std::string& text) {
    if (t) t->setText(text);
}

void setTextColor(engine::TextMesh* t, const engine::Color& c) {
    if (t) t->color = c;
}

engine::TextMesh* textMeshOf(engine::GameObject* go) { return go ? go->getComponent<engine::TextMesh>() : nullptr; }

void setCanvasEnabled(engine::GameObject* go, bool on) {
    if (!go) return;
    if (auto* c = go->getComponent<engine::Canvas>()) c->setEnabled(on);
}

// Any reachability value other than these two counts as offline.
bool isOnline() {
    auto r = engine::Network::internetReachability();
    return r == engine::NetworkReachability::ViaCarrierData || r == engine::NetworkReachability::ViaLocalArea;
}

std::string storePageUrl() {
    std::string host = "play.google.com";
    std::string id;
    if (auto* s = engine::Settings::current()) {
        host = s->get("store_host", host);
        id = s->get("application_identifier");
    }
    // The running application's own identifier wins over the one from the settings, which serves
    // when there is no application or its identifier is empty. The host comes from the settings
    // alone, with the default above as its fallback.
    if (auto* app = engine::Application::current(); app && !app->identifier().empty()) id = app->identifier();
    return "https://" + host + "/store/apps/details?id=" + percentEncode(id);
}

void openUrl(const std::string& url) { engine::UrlOpener::openURL(url); }

void setImageSprite(engine::Image* img, const std::string& sprite) {
    // An empty name keeps the current picture and size instead of blanking the image.
    if (!img || sprite.empty()) return;
    // The sprite has to be assigned before setNativeSize, since the size is to be that of the new
    // picture.
    img->sprite = sprite;
    img->setNativeSize();
}

void setTimeScale(float s) {
    if (engine::World* w = engine::World::currentPtr()) w->setTimeScale(s);
}

}  // namespace game
