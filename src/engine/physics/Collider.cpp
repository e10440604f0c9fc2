/*
 * Gives colliders their world bounds, their link to a body and their place in the simulation. A
 * collider registers with PhysicsWorld on awake and leaves on destroy; the Bullet shape is built
 * later, when the world syncs. Each shape type supplies localHalfExtents() in unscaled units, and
 * bounds() applies scale, rotation and centre on top. The closest-point query works on those
 * bounds.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Faces count as inside.
bool Bounds::contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Boxes overlap when they overlap on all three axes; touching faces count.
bool Bounds::intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Collider::bind(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("center", &Collider::center);
    t.field("friction", &Collider::friction);
    t.field("bounciness", &Collider::bounciness);
}

Collider::~Collider() {
    // The state may outlive the component inside PhysicsWorld, so its raw pointer must not be left
    // dangling.
    if (state_) state_->raw = nullptr;
}

void Collider::awake() {
    // Without a PhysicsWorld nothing happens here; its first sync scans the world for colliders
    // created earlier.
    if (PhysicsWorld* p = gameObject().world().get<PhysicsWorld>()) p->registerCollider(*this);
}

void Collider::onDestroy() {
    if (PhysicsWorld* p = gameObject().world().get<PhysicsWorld>()) p->unregisterCollider(*this);
}

// Starts at the collider's own object and climbs, so the nearest body wins.
Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject().getComponent<Rigidbody>()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    Transform& t = transform();
    Vector3 s = t.lossyScale();
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    Vector3 he = localHalfExtents();
    if (kind() == Kind::Sphere) {
        // A sphere stays round under uneven scale by taking the largest axis, the same rule the
        // simulation shape follows.
        float r = he.x * std::max({s.x, s.y, s.z});
        he = {r, r, r};
    } else {
        he = Vector3::scale(he, s);
    }
    Quaternion q = t.rotation();
    Vector3 c = t.position() + q * Vector3::scale(center, s);
    // Extents of the rotated box along the world axes.
    Vector3 ax = q * Vector3{he.x, 0, 0}, ay = q * Vector3{0, he.y, 0}, az = q * Vector3{0, 0, he.z};
    // Summing the absolute parts gives the reach of the turned box along each world axis. A unit
    // box yawed 45 degrees reaches 0.354 + 0.354 = 0.707 along x and z.
    Vector3 ext{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return {c, ext * 2.0f};
}

Vector3 Collider::closestPointOnBounds(const Vector3& p) const {
    Bounds b = bounds();
    Vector3 lo = b.min(), hi = b.max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

void BoxCollider::bind(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size); }
void SphereCollider::bind(TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius); }
void CapsuleCollider::bind(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

Vector3 CapsuleCollider::localHalfExtents() const {
    Vector3 h{radius, radius, radius};
    // A capsule shorter than its two caps becomes a sphere: radius 0.5 and height 0.6 give 0.5,
    // while height 2 gives 1. The clamp keeps a bad direction inside the vector.
    h[std::clamp(direction, 0, 2)] = std::max(height * 0.5f, radius);
    return h;
}

void MeshCollider::bind(TypeBuilder<MeshCollider>& t) {
    t.field("convex", &MeshCollider::convex);
    t.field("size", &MeshCollider::size);
}

Vector3 MeshCollider::localHalfExtents() const {
    if (size.sqrMagnitude() > 0) return size * 0.5f;
    // The primitive the object's renderer draws, in its own unit size.
    std::string mesh = "box";
    if (GameObject* go = gameObjectPtr()) {
        // The renderer is found by type name and its field read through reflection, so no render
        // header is needed. If anything is absent the default box remains.
        if (Component* r = go->getComponent("MeshRenderer")) {
            if (const TypeInfo* ti = r->typeInfo()) {
                for (const FieldInfo* f : ti->allFields()) {
                    if (f->name != "mesh") continue;
                    Json j = f->get(static_cast<const Object*>(r));
                    if (j.is_string()) mesh = j.get<std::string>();
                    break;
                }
            }
        }
    }
    // Half extents, so a plane is 10 by 10 units and just 0.01 thick.
    if (mesh == "plane") return {5, 0.005f, 5};
    if (mesh == "quad") return {0.5f, 0.5f, 0.005f};
    if (mesh == "cylinder" || mesh == "capsule") return {0.5f, 1, 0.5f};
    return {0.5f, 0.5f, 0.5f};
}

}  // namespace engine
