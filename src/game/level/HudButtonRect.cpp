/*
 * Computes a button's touch rectangle from its position, world scale and size. With an
 * orthographic camera on the origin object it works in real screen pixels; otherwise it falls back
 * to fixed 1280x720 reference coordinates.
 */
#include "game/level/HudButtonRect.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void HudButtonRect::refresh() {
    auto* rect = gameObject().getComponent<engine::ScreenRect>();
    if (!rect) rect = gameObject().addComponent<engine::ScreenRect>();
    engine::Vector3 s = transform().lossyScale();
    // Where the HUD camera draws the button on this screen, whatever its shape.
    if (engine::GameObject* o = origin.get())
        if (auto* cam = o->getComponent<engine::Camera>(); cam && cam->orthographic && cam->orthographicSize > 0) {
            // The orthographic size is half the view's height in units, so a 720 pixel view at
            // size 5 gives 72 pixels a unit.
            float ppu = cam->pixelRect().height / (2 * cam->orthographicSize);
            engine::Vector3 c = cam->worldToScreenPoint(transform().position());
            float w = size.x * std::fabs(s.x) * ppu, h = size.y * std::fabs(s.y) * ppu;
            rect->referenceResolution = {0, 0};
            rect->rect = {c.x - w / 2, c.y - h / 2, w, h};
            return;
        }
    rect->referenceResolution = {1280, 720};
    engine::Vector3 p = transform().position();
    if (engine::GameObject* o = origin.get()) p = p - o->transform().position();
    float w = size.x * std::fabs(s.x) * pixelsPerUnit;
    float h = size.y * std::fabs(s.y) * pixelsPerUnit;
    // 640, 360 is the reference screen's centre: at 100 pixels a unit, a one-unit button 2 units
    // right starts at x = 640 + 200 - 50 = 790.
    rect->rect = {640 + p.x * pixelsPerUnit - w / 2, 360 + p.y * pixelsPerUnit - h / 2, w, h};
}

void HudButtonRect::bind(engine::TypeBuilder<HudButtonRect>& t) {
    t.field("origin", &HudButtonRect::origin).field("size", &HudButtonRect::size).field("pixelsPerUnit", &HudButtonRect::pixelsPerUnit);
}
