#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class GameObject;
class World;

// How the ground lands on the map. The map shows `radius` world units around `centre` on each
// side; turned by `yaw` (degrees, the target's heading when the map turns with it) so that
// heading points up. Map coordinates run from -1 to 1 across the map, +x right, +y up (ahead).
struct MapProjection {
    Vector3 centre;
    float yaw = 0;
    float radius = 100;

    Vector2 toMap(const Vector3& world) const;
    // The screen rotation (degrees, counter-clockwise) of a mark for something with heading
    // `objectYaw`: a mark drawn pointing up then points where the thing is heading.
    float markRotation(float objectYaw) const;
    // Inside the map square (with a margin in map units).
    static bool inside(const Vector2& m, float margin = 0) {
        return m.x >= -1 - margin && m.x <= 1 + margin && m.y >= -1 - margin && m.y <= 1 + margin;
    }
};

// A piece of the level's fixed ground on the map: a quadrilateral (an island, a quay, a wall)
// or a disc (a rock), in map coordinates, in the colour the level draws it in.
struct MapShape {
    bool round = false;
    Vector2 corners[4];  // quadrilateral, in order round the edge
    Vector2 centre;      // disc
    float radius = 0;    // disc, in map units
    Color color;
};

// The minimap: its object (a top-down camera, when it has one) hovers above the target and
// turns with it. Without a camera the renderer draws the map itself into `panel`'s place on the
// screen: the water, the level's fixed colliders as ground, the marks of the map icons and the
// target's own mark turned to its heading.
class MapSystem : public Behaviour {
public:
    ENGINE_TYPE(MapSystem, Behaviour, "MapSystem",
                "the minimap: a top-down view of the water, the ground and the icons around the target")
    static void bind(TypeBuilder<MapSystem>& t);

    Ref<Transform> target;
    float zoom = 1;      // larger shows less ground
    float height = 100;  // above the target, before zoom
    bool rotateWithTarget = true;
    Ref<GameObject> panel;   // the HUD object whose screen rectangle the map fills; hidden with it
    Ref<Camera> panelCamera;  // the camera that shows `panel`
    Color waterColor{0.09f, 0.33f, 0.52f, 0.92f};
    Color groundColor{0.78f, 0.72f, 0.55f, 1};  // ground that has no colour of its own
    Color targetColor{1, 0.85f, 0.2f, 1};

    void setTarget(GameObject* go);
    void setTarget(Transform* t) { target.reset(t); }
    // Ground distance from the centre to the map's edge.
    float viewRadius() const { return height / (zoom > 0.01f ? zoom : 0.01f); }
    MapProjection projection() const;
    // The map is to be drawn: enabled, with a target, and its panel (if any) in play.
    bool showing() const;
    // The fixed ground around the target: every active, solid collider that no rigid body
    // carries and that has no map icon of its own, projected; those off the map are left out.
    std::vector<MapShape> ground(const World& w) const;
    void lateUpdate() override;

    // Where the player is to go and the way there, in world points, as whoever guides the
    // player sets them; the map draws the goal's mark and dots along the path.
    Color goalColor{1, 0.55f, 0.1f, 1};
    Color pathColor{1, 1, 1, 0.9f};
    float pathSpacing = 12;  // world units between two dots of the path
    Vector3 goal;            // world point; drawn while goalSet
    bool goalSet = false;
    void setGoal(const Vector3& p) { goal = p, goalSet = true; }
    void clearGoal() { goalSet = false; }
    bool hasGoal() const { return goalSet; }
    // Copies the points (the storage is kept, so feeding it every frame allocates nothing).
    void setPath(const Vector3* points, std::size_t count) { path_.assign(points, points + count); }
    void setPath(const std::vector<Vector3>& points) { setPath(points.data(), points.size()); }
    void clearPath() { path_.clear(); }
    const std::vector<Vector3>& path() const { return path_; }
    // The goal on the map, held inside `edge` (map units) when it is off the map, so its mark
    // still shows the way; false without a goal.
    bool goalOnMap(Vector2& out, float edge = 0.9f) const;
    // Dots every `pathSpacing` world units along the path, from its first point, in map
    // coordinates; only those on the map are written. Returns how many were written (at most max).
    std::size_t pathDots(Vector2* out, std::size_t max) const;

private:
    std::vector<Vector3> path_;
};

// An object's mark on the minimap; `visible` switches it.
class MapIcon : public Behaviour {
public:
    ENGINE_TYPE(MapIcon, Behaviour, "MapIcon", "marks an object on the minimap")
    static void bind(TypeBuilder<MapIcon>& t);

    bool visible = true;
    std::string icon = "dot";
    Color color{1, 1, 1, 1};
    float size = 1;
    bool turns = false;  // the mark turns with the object's heading

    void show() { visible = true; }
    void hide() { visible = false; }
    void setVisible(bool on) { visible = on; }
    // Shown on the map: visible, enabled and its object active.
    bool shown() const { return visible && isActiveAndEnabled(); }
};

}  // namespace engine
