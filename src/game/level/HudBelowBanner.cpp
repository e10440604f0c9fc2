/*
 * Start picks the children whose height above the camera lies between fromY and the view's top,
 * and that list stays fixed afterwards. Each refresh works out the strip the banner needs now and
 * shifts the listed items by its difference from applied_, so a repeated call with an unchanged
 * banner moves nothing.
 */
#include "game/level/HudBelowBanner.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/AdsSdk.h"
#include "engine/ui/RectTransform.h"

void HudBelowBanner::start() {
    items_.clear();
    float originY = 0, top = 1e9f;
    if (engine::GameObject* c = camera.get()) {
        originY = c->transform().position().y;
        if (auto* cam = c->getComponent<engine::Camera>(); cam && cam->orthographic) top = cam->orthographicSize;
    }
    // Panels waiting outside the view (above it) are not part of the HUD's top band.
    for (engine::Transform* child : transform().children()) {
        float y = child->position().y - originY;
        if (y >= fromY && y <= top) items_.emplace_back(&child->gameObject());
    }
    refresh();
}

void HudBelowBanner::refresh() {
    engine::Vector2 screen = engine::Canvas::screenSize();
    float want = 0;
    engine::GameObject* c = camera.get();
    auto* cam = c ? c->getComponent<engine::Camera>() : nullptr;
    if (auto* ads = engine::AdsSdk::current(); ads && cam && cam->orthographic && screen.y > 0)
        want = ads->topInset(screen.x, screen.y) * 2 * cam->orthographicSize / screen.y;
    // An inset of 72 on a screen 720 high with orthographicSize 3.6 gives want = 72 * 2 * 3.6 /
    // 720 = 0.72 units. Once the banner is gone want is 0, delta is -0.72 and the items rise by
    // the same amount.
    float delta = want - applied_;
    if (std::fabs(delta) < 1e-5f) return;
    for (auto& ref : items_)
        if (engine::GameObject* go = ref.get()) {
            engine::Vector3 p = go->transform().localPosition();
            p.y -= delta;
            go->transform().setLocalPosition(p);
        }
    applied_ = want;
}

void HudBelowBanner::bind(engine::TypeBuilder<HudBelowBanner>& t) {
    t.field("camera", &HudBelowBanner::camera).field("fromY", &HudBelowBanner::fromY);
    t.property<float>(
        "applied", [](const HudBelowBanner& h) { return h.applied(); }, [](HudBelowBanner&, const float&) {});
}
