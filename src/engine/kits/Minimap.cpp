#include "engine/kits/Minimap.h"

#include "engine/core/GameObject.h"
#include "engine/kits/KitMath.h"
#include "engine/render/Camera.h"

namespace engine {

void MapSystem::bind(TypeBuilder<MapSystem>& t) {
    t.field("target", &MapSystem::target);
    t.field("zoom", &MapSystem::zoom);
    t.field("height", &MapSystem::height);
    t.field("rotateWithTarget", &MapSystem::rotateWithTarget);
}

void MapSystem::setTarget(GameObject* go) { target.reset(go ? &go->transform() : nullptr); }

void MapSystem::lateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    transform().setPosition(t->position() + Vector3{0, height, 0});
    transform().setRotation(Quaternion::euler(90, rotateWithTarget ? kit::yawOf(*t) : 0.0f, 0));
    if (auto* cam = gameObject().getComponent<Camera>()) {
        cam->orthographic = true;
        cam->orthographicSize = viewRadius();
    }
}

void MapIcon::bind(TypeBuilder<MapIcon>& t) {
    t.field("visible", &MapIcon::visible);
    t.field("icon", &MapIcon::icon);
    t.field("color", &MapIcon::color);
    t.field("size", &MapIcon::size);
    t.method("Show", &MapIcon::show);
    t.method("Hide", &MapIcon::hide);
    t.method("SetVisible", &MapIcon::setVisible);
}

}  // namespace engine
