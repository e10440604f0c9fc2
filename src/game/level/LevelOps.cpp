/*
 * Thin helpers over the engine's objects, tweens, text, audio and services, which let callers pass
 * the result of a lookup straight on without testing it for null. Where a component type is not
 * linked directly, it is reached by its registered type name and its fields are written by
 * reflection. The helpers keep no state of their own; they act on the current world or on the
 * object passed in.
 */
#include "game/level/LevelOps.h"

#include <cstdio>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/services/Network.h"
#include "engine/services/Settings.h"
#include "engine/services/UrlOpener.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toolkit.h"

namespace levelops {

namespace {

// Compares registered type information rather than C++ types. A name that is not registered, or a
// component without type information, counts as no match.
bool isA(const engine::Component& c, const char* typeName) {
    const engine::TypeInfo* want = engine::TypeRegistry::instance().find(typeName);
    const engine::TypeInfo* have = c.typeInfo();
    return want && have && have->isA(want);
}

// Writes a field by reflection, for components whose module the game does not link against
// directly (rigid bodies live in the physics module).
void setField(engine::Component& c, const char* field, const engine::Json& value) {
    const engine::TypeInfo* t = c.typeInfo();
    if (!t) return;
    // The first field with the given name takes the value and ends the search; an unknown name
    // changes nothing.
    for (const engine::FieldInfo* f : t->allFields())
        if (f->name == field) {
            engine::FieldContext ctx;
            f->set(static_cast<engine::Object*>(&c), value, ctx);
            return;
        }
}

std::string percentEncode(const std::string& s) {
    std::string out;
    // The bytes are read as unsigned because std::isalnum is undefined for negative values and a
    // negative char would print as more than two hex digits. A slash becomes %2F, which with the
    // terminator fills the four bytes of buf.
    for (unsigned char ch : s) {
        if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", ch);
            out += buf;
        }
    }
    return out;
}

}  // namespace

engine::GameObject* find(std::string_view name) {
    // Null stands both for no current world and for no match, and the helpers below accept it as
    // an object.
    engine::World* w = engine::World::currentPtr();
    return w ? w->find(name) : nullptr;
}

void setActive(engine::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

void setLocalScale(engine::GameObject* go, float s) {
    if (go) go->transform().setLocalScale({s, s, s});
}

void setMeshesEnabled(engine::GameObject* go, bool on) {
    if (!go) return;
    // The static_cast relies on the types named here being Behaviours, so a name added to this
    // test must keep to that.
    for (auto& c : go->components())
        if (isA(*c, "Renderer") || isA(*c, "Graphic")) static_cast<engine::Behaviour*>(c.get())->setEnabled(on);
}

void setButtonEnabled(engine::GameObject* go, bool on) {
    if (!go) return;
    for (auto& c : go->components())
        if (isA(*c, "ToolkitButton") || isA(*c, "Button")) static_cast<engine::Behaviour*>(c.get())->setEnabled(on);
}

void moveLocal(engine::GameObject* go, char axis, float to, float time, const char* easing,
               engine::GameObject* completionTarget, const char* completion) {
    if (!go) return;
    engine::TweenArgs args;
    // Only the chosen axis is set on the tween. Any letter other than x or y is taken as z.
    if (axis == 'x') args.setX(to);
    else if (axis == 'y') args.setY(to);
    else args.setZ(to);
    args.setTime(time).setEase(easing).setLocal();
    if (completion) args.setOnComplete(completion, completionTarget);
    engine::Tween::moveTo(*go, args);
}

void scalePingPong(engine::GameObject* go, const engine::Vector3& to, float time, const char* easing) {
    if (!go) return;
    engine::Tween::scaleTo(*go, engine::TweenArgs().setPosition(to).setTime(time).setEase(easing).setLoop(engine::LoopType::PingPong));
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

void stopAudio(engine::GameObject* go) {
    if (!go) return;
    if (auto* a = go->getComponent<engine::AudioSource>()) a->stop();
}

void setKinematic(engine::GameObject* go, bool on) {
    if (!go) return;
    // The body is fetched by type name and written through setField, which keeps the physics
    // headers out of this module. The bool converts to a Json value on the way.
    if (engine::Component* rb = go->getComponent("Rigidbody")) setField(*rb, "isKinematic", on);
}

void playAnimation(engine::GameObject* go) {
    if (!go) return;
    if (auto* anim = go->getComponent<engine::Animation>()) anim->play();
}

void setCanvasEnabled(engine::GameObject* go, bool on) {
    if (!go) return;
    if (auto* c = go->getComponent<engine::Canvas>()) c->setEnabled(on);
}

void setBehaviourEnabled(engine::GameObject* go, std::string_view typeName, bool on) {
    if (!go) return;
    // dynamic_cast gives null for a missing component and for one that is not a Behaviour, so an
    // arbitrary type name can be passed here.
    if (auto* b = dynamic_cast<engine::Behaviour*>(go->getComponent(typeName))) b->setEnabled(on);
}

bool isOnline() {
    // Reachability values other than these two count as offline.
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
    // The running application's identifier wins over the one from the settings, which serves only
    // when there is no application or its identifier is empty. Only the id is percent-encoded; the
    // host goes into the address as it is.
    if (auto* app = engine::Application::current(); app && !app->identifier().empty()) id = app->identifier();
    return "https://" + host + "/store/apps/details?id=" + percentEncode(id);
}

void openUrl(const std::string& url) { engine::UrlOpener::openURL(url); }

void setImageSprite(engine::Image* img, const std::string& sprite) {
    // An empty name keeps the present picture and size. The native size is applied after the
    // sprite is assigned, since it depends on which sprite is shown.
    if (!img || sprite.empty()) return;
    img->sprite = sprite;
    img->setNativeSize();
}

void setTimeScale(float s) {
    if (engine::World* w = engine::World::currentPtr()) w->setTimeScale(s);
}

}  // namespace levelops
