#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A scene object: name, tag, active flag, a transform and components.
class GameObject : public Object {
public:
    ENGINE_TYPE_ROOT(GameObject)
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    // Build index of the scene it belongs to; -1 for objects that survive scene changes.
    int sceneIndex() const { return scene_; }

    template <class T>
    T* addComponent() {
        auto c = std::make_shared<T>();
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* addComponent(const TypeInfo& type);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isPendingDestroy()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isPendingDestroy()) out.push_back(t);
        return out;
    }
    // Searches this object and then its descendants (depth first); inactive ones only if asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (auto* t = getComponent<T>()) return t;
        for (Transform* ch : transform_->children())
            if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_->parent() ? g->transform_->parent()->gameObjectPtr() : nullptr)
            if (auto* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    // By registered type name, including base types ("Behaviour" finds any behaviour).
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Contact dispatch to every enabled behaviour of this object (exceptions contained).
    void sendTriggerEnter(GameObject& other);
    void sendTriggerStay(GameObject& other);
    void sendTriggerExit(GameObject& other);
    void sendCollisionEnter(const Collision& c);
    void sendCollisionStay(const Collision& c);
    void sendCollisionExit(const Collision& c);
    // Calls a method by name on every component of this object that has it.
    bool sendMessage(std::string_view method, const MethodArg& arg = {});

    std::string path() const;

private:
    friend class World;
    friend class Component;
    friend class Behaviour;
    friend class Transform;
    GameObject() = default;
    void attach(std::shared_ptr<Component> c);
    void refreshActive(bool parentActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_)
            for (auto* t : getComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_->children()) ch->gameObject().collectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructing_ = false;  // set while a scene file is being instanced: no hooks yet
    int scene_ = 0;
    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace engine
