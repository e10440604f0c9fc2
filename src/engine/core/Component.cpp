/*
 * Forwards component calls to the owning object and its world, and handles calls by name and
 * enabling. Apart from refreshActive and setEnabled, which test for an owner, these methods need
 * an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::compareTag(std::string_view t) const { return owner_->compareTag(t); }
void Component::refreshActive() {
    active_ = owner_ && owner_->activeInHierarchy() && enabled_ && !isPendingDestroy();
}
GameObject* Component::find(std::string_view name) const { return world().find(name); }

bool Component::call(std::string_view method, const MethodArg& arg) {
    const TypeInfo* t = typeInfo();
    const MethodInfo* m = t ? t->findMethod(method) : nullptr;
    if (!m) {
        Log::error(name(), "no method \"" + std::string(method) + "\" on " + (t ? t->name : std::string("component")) +
                               " of \"" + name() + "\"");
        return false;
    }
    // m->name is passed because a string_view need not be null-terminated. True means the method
    // was found, not that it succeeded.
    world().safeCall(this, m->name.c_str(), [&] { m->call(static_cast<Object*>(this), arg); });
    return true;
}

void Component::invoke(std::string_view method, float seconds, float repeatRate) {
    world().invoke(*this, method, seconds, repeatRate);
}
void Component::cancelInvoke() { world().cancelInvoke(*this); }
void Component::cancelInvoke(std::string_view method) { world().cancelInvoke(*this, method); }
bool Component::isInvoking(std::string_view method) const { return world().isInvoking(*this, method); }
void Component::startSequence(Sequence seq) { world().startSequence(*this, std::move(seq)); }
void Component::stopAllSequences() { world().stopSequences(*this); }

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Comes before the hooks so they see the new state: an onEnable that plays a sound checks
    // isActiveAndEnabled().
    refreshActive();
    GameObject* go = gameObjectPtr();
    if (go) go->world().structureChanged();
    // On an inactive object only the flag changes; no hook runs here.
    if (!go || !go->activeInHierarchy() || isPendingDestroy() || go->constructing_) return;
    World& w = go->world();
    if (on) {
        if (!awoken_) {
            // Set before the call, so an awake() that toggles enabled cannot run itself again.
            awoken_ = true;
            w.safeCall(this, "Awake", [&] { awake(); });
        }
        if (!enabledNotified_) {
            enabledNotified_ = true;
            w.safeCall(this, "OnEnable", [&] { onEnable(); });
        }
    } else if (enabledNotified_) {
        enabledNotified_ = false;
        w.safeCall(this, "OnDisable", [&] { onDisable(); });
    }
}

void Behaviour::bind(TypeBuilder<Behaviour>& t) {
    t.property<bool>("enabled", [](const Behaviour& b) { return b.enabled(); },
                     [](Behaviour& b, const bool& v) { b.setEnabled(v); });
}

}  // namespace engine
