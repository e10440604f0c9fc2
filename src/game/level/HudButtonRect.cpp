/*
 * Projects the object's world position and scale, relative to the origin object, onto a 1280x720
 * reference rectangle, creating the ScreenRect on first use if the object has none.
 */
#include "game/level/HudButtonRect.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void HudButtonRect::refresh() {
    auto* rect = gameObject().getComponent<engine::ScreenRect>();
    if (!rect) rect = gameObject().addComponent<engine::ScreenRect>();
    rect->referenceResolution = {1280, 720};
    engine::Vector3 p = transform().position();
    if (engine::GameObject* o = origin.get()) p = p - o->transform().position();
    engine::Vector3 s = transform().lossyScale();
    // The absolute scale keeps a mirrored object's width positive. At 100 pixels per unit, a 1x1
    // button 2 units right and 1 up gives {790, 410, 100, 100}.
    float w = size.x * std::fabs(s.x) * pixelsPerUnit;
    float h = size.y * std::fabs(s.y) * pixelsPerUnit;
    rect->rect = {640 + p.x * pixelsPerUnit - w / 2, 360 + p.y * pixelsPerUnit - h / 2, w, h};
}

void HudButtonRect::bind(engine::TypeBuilder<HudButtonRect>& t) {
    t.field("origin", &HudButtonRect::origin).field("size", &HudButtonRect::size).field("pixelsPerUnit", &HudButtonRect::pixelsPerUnit);
}
