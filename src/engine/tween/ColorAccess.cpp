/*
 * Finds a colour on a game object and reads or writes it by one of two routes: the ColorTarget
 * interface, or a reflected field converted through JSON. bind picks the route; get and set check
 * component_ before touching the raw direct_ or field_ pointer.
 */
#include "engine/tween/ColorAccess.h"

namespace engine {

bool ColorAccess::bind(GameObject& go) {
    component_.reset();
    direct_ = nullptr;
    field_ = nullptr;
    for (auto& c : go.components()) {
        if (c->isPendingDestroy()) continue;
        if (auto* t = dynamic_cast<ColorTarget*>(c.get())) {
            component_.reset(c.get());
            direct_ = t;
            return true;
        }
    }
    // A second pass, so a ColorTarget wins even when a component with a colour field comes before
    // it.
    for (auto& c : go.components()) {
        if (c->isPendingDestroy()) continue;
        const TypeInfo* info = c->typeInfo();
        if (!info) continue;
        for (const FieldInfo* f : info->allFields())
            if (f->name == "color" && f->typeName == "Color") {
                component_.reset(c.get());
                field_ = f;
                return true;
            }
    }
    return false;
}

Color ColorAccess::get() const {
    Component* c = component_.get();
    // Unbound or destroyed: get gives white and set does nothing.
    if (!c) return Color::white();
    if (direct_) return direct_->tweenColor();
    Color out;
    FieldContext ctx;
    FieldCodec<Color>::fromJson(out, field_->get(static_cast<const Object*>(c)), ctx);
    return out;
}

void ColorAccess::set(const Color& col) const {
    Component* c = component_.get();
    if (!c) return;
    if (direct_) {
        direct_->setTweenColor(col);
        return;
    }
    FieldContext ctx;
    field_->set(static_cast<Object*>(c), FieldCodec<Color>::toJson(col), ctx);
}

}  // namespace engine
