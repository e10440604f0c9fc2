/*
 * Attaches components to a scene object, passes active state down the transform tree and hands
 * contacts and messages to the components. activeSelf_ is the object's own setting;
 * activeInHierarchy_ combines it with the parents' state and gates Awake, OnEnable and the contact
 * hooks. Hooks may change components, activity or parenting, so state is read again after them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::attach(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    // Owner and list entry come first, so code called by the registration can already reach the
    // object and its component.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    world_->registerComponent(raw);
    world_->structureChanged();
    raw->refreshActive();
    if (activeInHierarchy_ && !constructing_) {
        world_->safeCall(raw, "Awake", [&] {
            raw->awoken_ = true;
            raw->awake();
        });
        // Awake may have disabled the component, deactivated the object or led to OnEnable
        // already, so all three are checked afresh.
        if (raw->isEnabled() && activeInHierarchy_ && !raw->enabledNotified_) {
            raw->enabledNotified_ = true;
            world_->safeCall(raw, "OnEnable", [&] { raw->onEnable(); });
        }
    }
}

Component* GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto c = type.create();
    Component* raw = c.get();
    attach(std::move(c));
    return raw;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A root counts as having an active parent. Under an inactive one, setActive(true) sets
    // activeSelf_ but activeInHierarchy_ stays false.
    Transform* p = transform_->parent();
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    if (constructing_) return;
    bool now = parentActive && activeSelf_ && !isDestroyed();
    // Children depend on this object only through activeInHierarchy_, so no change here means none
    // below.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_->structureChanged();
    for (auto& c : components_) c->refreshActive();
    if (now) world_->notifyActivation(*this);
    else world_->notifyDeactivation(*this);
    // Children see the state this object has after its own hooks ran.
    std::vector<Transform*> kids = transform_->children();
    // Walks a copy, since hooks may reparent children, and passes the member, not now, because the
    // hooks above may have flipped it.
    for (Transform* ch : kids) ch->gameObject().refreshActive(activeInHierarchy_);
}

Component* GameObject::getComponent(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::instance().find(typeName);
    if (!wanted) return nullptr;
    for (auto& c : components_) {
        const TypeInfo* t = c->typeInfo();
        if (t && t->isA(wanted) && !c->isPendingDestroy()) return c.get();
    }
    return nullptr;
}

namespace {
// Only the components whose type overrides the hook; by index, since a hook may add components
// (they join after this delivery) and destruction waits for the end of the frame.
template <class F>
void dispatch(GameObject& go, unsigned hook, const char* name, F&& f) {
    if (!go.activeInHierarchy()) return;
    const auto& comps = go.components();
    std::size_t n = comps.size();
    // The second bound covers a list that shrinks during a hook.
    for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!(c->hookMask() & hook) || !c->isActiveAndEnabled()) continue;
        go.world().safeCall(c, name, [&] { f(*c); });
    }
}
}  // namespace

void GameObject::sendTriggerEnter(GameObject& o) {
    dispatch(*this, hooks::TriggerEnter, "OnTriggerEnter", [&](Component& c) { c.onTriggerEnter(o); });
}
void GameObject::sendTriggerStay(GameObject& o) {
    dispatch(*this, hooks::TriggerStay, "OnTriggerStay", [&](Component& c) { c.onTriggerStay(o); });
}
void GameObject::sendTriggerExit(GameObject& o) {
    dispatch(*this, hooks::TriggerExit, "OnTriggerExit", [&](Component& c) { c.onTriggerExit(o); });
}
void GameObject::sendCollisionEnter(const Collision& k) {
    dispatch(*this, hooks::CollisionEnter, "OnCollisionEnter", [&](Component& c) { c.onCollisionEnter(k); });
}
void GameObject::sendCollisionStay(const Collision& k) {
    dispatch(*this, hooks::CollisionStay, "OnCollisionStay", [&](Component& c) { c.onCollisionStay(k); });
}
void GameObject::sendCollisionExit(const Collision& k) {
    dispatch(*this, hooks::CollisionExit, "OnCollisionExit", [&](Component& c) { c.onCollisionExit(k); });
}

bool GameObject::sendMessage(std::string_view method, const MethodArg& arg) {
    bool any = false;
    // Shared ownership keeps each component alive and the loop valid if a called method changes
    // components_. The result says that some component has the method, not how its call went.
    std::vector<std::shared_ptr<Component>> snapshot = components_;
    for (auto& c : snapshot) {
        const TypeInfo* t = c->typeInfo();
        if (t && t->findMethod(method)) {
            any = true;
            c->call(method, arg);
        }
    }
    return any;
}

std::string GameObject::path() const {
    std::string p = name_;
    // Prepends one ancestor per step: Gas, Controls/Gas, HUD/Controls/Gas.
    for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

}  // namespace engine
