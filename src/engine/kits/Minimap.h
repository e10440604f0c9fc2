#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// The minimap: its object (a top-down camera) hovers above the target and turns with it.
class MapSystem : public Behaviour {
public:
    ENGINE_TYPE(MapSystem, Behaviour)
    static void bind(TypeBuilder<MapSystem>& t);

    Ref<Transform> target;
    float zoom = 1;      // larger shows less ground
    float height = 100;  // above the target, before zoom
    bool rotateWithTarget = true;

    void setTarget(GameObject* go);
    void setTarget(Transform* t) { target.reset(t); }
    // Ground distance from the centre to the map's edge.
    float viewRadius() const { return height / (zoom > 0.01f ? zoom : 0.01f); }
    void lateUpdate() override;
};

// An object's mark on the minimap; `visible` switches it.
class MapIcon : public Behaviour {
public:
    ENGINE_TYPE(MapIcon, Behaviour)
    static void bind(TypeBuilder<MapIcon>& t);

    bool visible = true;
    std::string icon = "dot";
    Color color{1, 1, 1, 1};
    float size = 1;

    void show() { visible = true; }
    void hide() { visible = false; }
    void setVisible(bool on) { visible = on; }
    // Shown on the map: visible, enabled and its object active.
    bool shown() const { return visible && isActiveAndEnabled(); }
};

}  // namespace engine
