#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderState;

// A world-space axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 size;
    Vector3 min() const { return center - size * 0.5f; }
    Vector3 max() const { return center + size * 0.5f; }
    Vector3 extents() const { return size * 0.5f; }
    bool contains(const Vector3& p) const;
    bool intersects(const Bounds& o) const;
};

// A collision shape on an object. Without a Rigidbody on the object or a parent it is static
// (moving its transform still moves it). A trigger reports contacts and lets things pass.
// Disabling it, or deactivating its object, takes it out of the simulation.
class Collider : public Behaviour {
public:
    ENGINE_TYPE(Collider, Behaviour, "Collider", "the base of collision shapes: the trigger flag and the centre")
    static void bind(TypeBuilder<Collider>& t);
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center;  // local offset of the shape
    float friction = 0.6f;
    float bounciness = 0.0f;

    void setTrigger(bool on) { isTrigger = on; }
    // The body this collider belongs to: on its object or the nearest parent; null for static.
    Rigidbody* attachedRigidbody() const;
    // World bounds of the shape.
    Bounds bounds() const;
    // Nearest point of the shape's bounds to `p` (p itself when inside).
    Vector3 closestPointOnBounds(const Vector3& p) const;

    void awake() override;
    void onDestroy() override;

    // Shape in the object's local units, before the object's scale.
    enum class Kind { Box, Sphere, Capsule };
    virtual Kind kind() const = 0;
    // Half extents of the local box that encloses the unscaled shape.
    virtual Vector3 localHalfExtents() const = 0;

private:
    friend class PhysicsWorld;
    ColliderState* state_ = nullptr;  // owned by the PhysicsWorld
};

class BoxCollider : public Collider {
public:
    ENGINE_TYPE(BoxCollider, Collider, "BoxCollider", "a box collision shape")
    static void bind(TypeBuilder<BoxCollider>& t);
    Vector3 size{1, 1, 1};
    Kind kind() const override { return Kind::Box; }
    Vector3 localHalfExtents() const override { return size * 0.5f; }
};

class SphereCollider : public Collider {
public:
    ENGINE_TYPE(SphereCollider, Collider, "SphereCollider", "a sphere collision shape")
    static void bind(TypeBuilder<SphereCollider>& t);
    float radius = 0.5f;
    Kind kind() const override { return Kind::Sphere; }
    Vector3 localHalfExtents() const override { return {radius, radius, radius}; }
};

// Axis: 0 = x, 1 = y, 2 = z. Height includes the two caps.
class CapsuleCollider : public Collider {
public:
    ENGINE_TYPE(CapsuleCollider, Collider, "CapsuleCollider", "a capsule collision shape")
    static void bind(TypeBuilder<CapsuleCollider>& t);
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    Kind kind() const override { return Kind::Capsule; }
    Vector3 localHalfExtents() const override;
};

// Stands in for a mesh: a box the size of the object's mesh (the primitive drawn by its
// renderer), or `size` when that is set.
class MeshCollider : public Collider {
public:
    ENGINE_TYPE(MeshCollider, Collider, "MeshCollider",
                "a box the size of its object's mesh (or a given size) standing in for the mesh")
    static void bind(TypeBuilder<MeshCollider>& t);
    bool convex = false;
    Vector3 size;  // zero: from the renderer's mesh
    Kind kind() const override { return Kind::Box; }
    Vector3 localHalfExtents() const override;
};

}  // namespace engine
