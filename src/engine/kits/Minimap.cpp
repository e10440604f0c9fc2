/*
 * Projects the world onto a square minimap that follows a target, and works out what is to be
 * drawn there: ground shapes, a goal mark and dots along a path. Each query builds a fresh
 * MapProjection from the target's current pose, so results from different moments of a frame can
 * disagree if the target moves in between. The late update places the object above the target
 * using the same radius and heading, which keeps an attached camera in step with the projected
 * marks. Nothing is drawn here; callers receive map coordinates.
 */
#include "engine/kits/Minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/KitMath.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

// Rotates the ground offset by the yaw so that the heading becomes +y, then scales by the radius;
// height is ignored. With yaw 90 and radius 100, a point 50 units along +x gives (0, 0.5),
// straight ahead.
Vector2 MapProjection::toMap(const Vector3& world) const {
    const float a = yaw * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    const float dx = world.x - centre.x, dz = world.z - centre.z;
    // The floor keeps a zero or negative radius from dividing by zero or mirroring the map.
    const float r = radius > 0.01f ? radius : 0.01f;
    return {(dx * c - dz * s) / r, (dx * s + dz * c) / r};
}

// Yaw grows clockwise seen from above while screen rotation is counter-clockwise, hence the order:
// on an unturned map an object with yaw 90 gets -90 and points right.
float MapProjection::markRotation(float objectYaw) const { return yaw - objectYaw; }

void MapSystem::bind(TypeBuilder<MapSystem>& t) {
    t.field("target", &MapSystem::target);
    t.field("zoom", &MapSystem::zoom);
    t.field("height", &MapSystem::height);
    t.field("rotateWithTarget", &MapSystem::rotateWithTarget);
    t.field("panel", &MapSystem::panel);
    t.field("panelCamera", &MapSystem::panelCamera);
    t.field("waterColor", &MapSystem::waterColor);
    t.field("groundColor", &MapSystem::groundColor);
    t.field("targetColor", &MapSystem::targetColor);
    t.field("goalColor", &MapSystem::goalColor);
    t.field("pathColor", &MapSystem::pathColor);
    t.field("pathSpacing", &MapSystem::pathSpacing);
    t.field("goal", &MapSystem::goal);
    t.field("goalSet", &MapSystem::goalSet);
}

void MapSystem::setTarget(GameObject* go) { target.reset(go ? &go->transform() : nullptr); }

// Without a target the centre stays at the world origin with yaw 0.
MapProjection MapSystem::projection() const {
    MapProjection p;
    p.radius = viewRadius();
    if (Transform* t = target.get()) {
        p.centre = t->position();
        p.yaw = rotateWithTarget ? kit::yawOf(*t) : 0.0f;
    }
    return p;
}

bool MapSystem::showing() const {
    if (!isActiveAndEnabled() || !target.get()) return false;
    GameObject* p = panel.get();
    // A panel that was set but no longer resolves hides the map; one that was never set does not.
    return !panel.wasSet() || (p && p->activeInHierarchy());
}

namespace {

// The colour the level draws a piece of ground in: its own renderer's, else a child's.
bool colourOf(const GameObject& go, Color& out) {
    if (auto* r = go.getComponent<MeshRenderer>(); r && r->enabled()) {
        out = r->color();
        return true;
    }
    for (Transform* c : go.transform().children())
        if (auto* r = c->gameObject().getComponent<MeshRenderer>(); r && r->enabled() && c->gameObject().activeSelf()) {
            out = r->color();
            return true;
        }
    return false;
}

// Searches the object and its ancestors, so an icon on a root covers colliders on its children,
// even while that icon is hidden.
bool carriesIcon(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<MapIcon>()) return true;
    return false;
}

}  // namespace

std::vector<MapShape> MapSystem::ground(const World& w) const {
    std::vector<MapShape> out;
    if (!target.get()) return out;
    const MapProjection proj = projection();
    for (Collider* c : w.findObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody()) continue;
        const GameObject& go = c->gameObject();
        if (carriesIcon(go)) continue;
        MapShape s;
        if (!colourOf(go, s.color)) s.color = groundColor;
        s.color.a = 1;
        const Transform& t = go.transform();
        if (c->kind() == Collider::Kind::Box) {
            const Vector3 h = c->localHalfExtents();
            const float xs[4] = {-h.x, h.x, h.x, -h.x}, zs[4] = {-h.z, -h.z, h.z, h.z};
            bool near = false;
            for (int k = 0; k < 4; ++k) {
                s.corners[k] = proj.toMap(t.transformPoint(c->center + Vector3{xs[k], 0, zs[k]}));
                near = near || MapProjection::inside(s.corners[k], 0.5f);
            }
            // A long wall can cross the map with every corner off it: keep it if its middle is near.
            Vector2 mid = proj.toMap(t.transformPoint(c->center));
            // The farthest corner's distance from the middle serves as the margin: a wall from x =
            // -3 to 3 has its middle at 0 and a reach of at least 3, so it stays.
            float reach = 0;
            for (const Vector2& k : s.corners) reach = std::max(reach, (k - mid).magnitude());
            if (!near && !MapProjection::inside(mid, reach)) continue;
        } else {
            const Vector3 sc = t.lossyScale();
            // Every kind other than a box becomes a disc, sized by the larger horizontal scale.
            const float r = c->localHalfExtents().x * std::max(std::fabs(sc.x), std::fabs(sc.z));
            s.round = true;
            s.centre = proj.toMap(t.transformPoint(c->center));
            s.radius = r / proj.radius;
            if (!MapProjection::inside(s.centre, s.radius)) continue;
        }
        out.push_back(s);
    }
    return out;
}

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

bool MapSystem::goalOnMap(Vector2& out, float edge) const {
    if (!goalSet) return false;
    out = projection().toMap(goal);
    const float far = std::max(std::fabs(out.x), std::fabs(out.y));
    // Scaling both axes by one factor keeps the direction: (3, 1.5) with edge 0.9 becomes (0.9,
    // 0.45).
    if (far > edge) out = out * (edge / far);
    return true;
}

std::size_t MapSystem::pathDots(Vector2* out, std::size_t max) const {
    if (path_.empty() || max == 0) return 0;
    const MapProjection proj = projection();
    const float step = pathSpacing > 0.5f ? pathSpacing : 0.5f;
    std::size_t n = 0;
    float carry = 0;  // distance along the path to the next dot, from the segment's start
    for (std::size_t i = 0; i + 1 < path_.size() && n < max; ++i) {
        const Vector3 a = path_[i], b = path_[i + 1];
        const float len = std::hypot(b.x - a.x, b.z - a.z);
        float d = carry;
        for (; d <= len && n < max; d += step) {
            const float t = len > 1e-4f ? d / len : 0;
            const Vector2 m = proj.toMap(a + (b - a) * t);
            if (MapProjection::inside(m)) out[n++] = m;
        }
        // Carries the leftover spacing over the corner: with step 12 and segments of 10 and 20,
        // dots fall at 0 on the first, then at 2 and 14 on the second.
        carry = d - len;
    }
    return n;
}

void MapIcon::bind(TypeBuilder<MapIcon>& t) {
    t.field("visible", &MapIcon::visible);
    t.field("icon", &MapIcon::icon);
    t.field("color", &MapIcon::color);
    t.field("size", &MapIcon::size);
    t.field("turns", &MapIcon::turns);
    t.method("Show", &MapIcon::show);
    t.method("Hide", &MapIcon::hide);
    t.method("SetVisible", &MapIcon::setVisible);
}

}  // namespace engine
