#include "game/level/HudSideAnchor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void HudSideAnchor::start() {
    items_.clear();
    // Panels waiting outside the view (beside it) are not side items.
    for (engine::Transform* child : transform().children()) {
        float x = child->localPosition().x;
        if (std::fabs(x) >= fromX && std::fabs(x) <= toX)
            items_.push_back({engine::Ref<engine::GameObject>(&child->gameObject()), x < 0 ? -1.0f : 1.0f});
    }
    refresh();
}

void HudSideAnchor::refresh() {
    engine::Vector2 screen = engine::Canvas::screenSize();
    engine::GameObject* c = camera.get();
    auto* cam = c ? c->getComponent<engine::Camera>() : nullptr;
    if (!cam || !cam->orthographic || screen.x <= 0 || screen.y <= 0) return;
    // The items move in this object's space, at the largest scale it has shown at: a group
    // that grows in from nothing is anchored as it ends up, and one that shrinks later takes
    // its side items in with it.
    scale_ = std::max(scale_, std::fabs(transform().lossyScale().x));
    if (scale_ < 1e-6f) return;
    // Half the view's width now, less what it is on the screen the HUD was laid out for.
    float want = cam->orthographicSize * (screen.x / screen.y - referenceAspect);
    float local = want / scale_;
    float delta = local - appliedLocal_;
    applied_ = want;
    if (std::fabs(delta) < 1e-5f) return;
    for (auto& item : items_)
        if (engine::GameObject* go = item.object.get()) {
            engine::Vector3 p = go->transform().localPosition();
            p.x += delta * item.side;
            go->transform().setLocalPosition(p);
        }
    appliedLocal_ = local;
}

void HudSideAnchor::bind(engine::TypeBuilder<HudSideAnchor>& t) {
    t.field("camera", &HudSideAnchor::camera)
        .field("fromX", &HudSideAnchor::fromX)
        .field("toX", &HudSideAnchor::toX)
        .field("referenceAspect", &HudSideAnchor::referenceAspect);
    t.property<float>(
        "applied", [](const HudSideAnchor& h) { return h.applied(); }, [](HudSideAnchor&, const float&) {});
}
