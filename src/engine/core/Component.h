#pragma once
#include <coroutine>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Contact.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Sequence;

// Something attached to a GameObject. Hooks are virtual and do nothing by default; the world
// calls them in the frame order (see World.h).
class Component : public Object {
public:
    ENGINE_TYPE_ROOT(Component)

    GameObject& gameObject() const { return *owner_; }
    GameObject* gameObjectPtr() const { return owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;

    // Components with an enabled flag derive from Behaviour; everything else is always enabled.
    bool isEnabled() const { return enabled_; }
    // Enabled, not being destroyed, and its object active in the hierarchy. A flag kept up to
    // date by every change of those, so the frame loop reads one byte per component.
    bool isActiveAndEnabled() const { return active_; }
    // The per-frame and contact hooks this component's type overrides (hooks::...).
    unsigned hookMask() const { return hooks_; }

    // --- hooks ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onTriggerStay(GameObject& /*other*/) {}
    virtual void onTriggerExit(GameObject& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*c*/) {}
    virtual void onCollisionStay(const Collision& /*c*/) {}
    virtual void onCollisionExit(const Collision& /*c*/) {}
    // A new scene finished loading (only reaches components on objects that survive loads,
    // and the new scene's own components).
    virtual void onSceneLoaded(int /*buildIndex*/) {}

    // --- calls by name ---
    // Runs the registered method `method` (with an optional argument). Unknown names are logged.
    bool call(std::string_view method, const MethodArg& arg = {});
    // Runs `method` after `seconds` of scaled time; repeats every `repeatRate` s when > 0.
    void invoke(std::string_view method, float seconds, float repeatRate = 0.0f);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

    // --- timed sequences (coroutines) ---
    void startSequence(Sequence seq);
    void stopAllSequences();

    // Convenience lookups through the world.
    GameObject* find(std::string_view name) const;

    template <class T>
    T* getComponent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    void refreshActive();
    bool runnable() const { return active_ && started_; }

    GameObject* owner_ = nullptr;
    unsigned hooks_ = hooks::All;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable has been called without a matching onDisable
    bool enabled_ = true;
    bool active_ = false;
};

// A component with an enabled flag. Disabled behaviours get no per-frame hooks and no contacts.
class Behaviour : public Component {
public:
    ENGINE_TYPE(Behaviour, Component, "Behaviour", "the base of components with an enabled flag and per-frame hooks")
    bool enabled() const { return isEnabled(); }
    void setEnabled(bool on);
    static void bind(TypeBuilder<Behaviour>& t);
};

}  // namespace engine
