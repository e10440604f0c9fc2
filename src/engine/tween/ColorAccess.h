#pragma once
// How colour tweens and fades reach a colour without knowing the component that shows it.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace engine {

// A component that shows a colour can offer it to tweens directly (renderers, UI graphics,
// text meshes). Components that don't are still reached through a reflected "color" field.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color tweenColor() const = 0;
    virtual void setTweenColor(const Color& c) = 0;
};

// The colour of one object: the first component offering ColorTarget, else the first with a
// reflected field "color" of type Color.
class ColorAccess {
public:
    ColorAccess() = default;
    // Empty (bind() false) when the object shows no colour.
    bool bind(GameObject& go);
    bool valid() const { return component_.get() != nullptr; }
    Color get() const;
    void set(const Color& c) const;
    // The component found, for messages.
    Component* component() const { return component_.get(); }

private:
    Ref<Component> component_;
    ColorTarget* direct_ = nullptr;
    const FieldInfo* field_ = nullptr;
};

}  // namespace engine
