#pragma once
// Bullet-side state of bodies and colliders, shared by the physics sources only.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class PhysicsWorld;
struct BodyState;
struct ColliderState;

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What a Bullet collision object stands for (its user pointer).
struct ObjectInfo {
    enum class Kind { Static, Trigger, Body } kind = Kind::Static;
    ColliderState* collider = nullptr;  // Static and Trigger
    BodyState* body = nullptr;          // Body; Trigger when it rides on a body
};

// The shape a collider was last built with; a change rebuilds it.
struct ShapeKey {
    int kind = -1;
    Vector3 half;    // scaled half extents / radius / capsule (radius, half height)
    Vector3 offset;  // scaled centre, in the collider object's rotation frame
    bool trigger = false;
    BodyState* body = nullptr;
    Vector3 relPos;  // pose relative to the body (solid colliders on a body)
    Quaternion relRot;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderState {
    Ref<Collider> ref;
    Collider* raw = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object: static collider or trigger
    ObjectInfo info;
    ShapeKey key;
    bool inWorld = false;  // own object added, or part of its body's compound
    bool partOfBody = false;
    BodyState* body = nullptr;
    int childIndex = -1;
    // World pose of the shape at the last sync (for containment tests of ray casts).
    btTransform pose = btTransform::getIdentity();
};

struct BodyState {
    Ref<Rigidbody> ref;
    Rigidbody* raw = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body with no solid collider
    ObjectInfo info;
    std::vector<ColliderState*> children;  // compound order
    bool inWorld = false;
    bool dirty = true;    // compound needs rebuilding
    bool direct = false;  // one centred shape: used as it is, without the compound
    Vector3 com;          // centre of mass offset in the object's frame (metres)
    // Settings as applied to Bullet.
    float mass = -1, drag = -1, angularDrag = -1;
    bool kinematic = false, gravity = true;
    int constraints = -1;
    Vector3 appliedGravity{1e9f, 0, 0};
    // Pose written into the transform after the last step.
    Vector3 lastPos;
    Quaternion lastRot;
    bool poseKnown = false;
    // Accumulated until the next step.
    Vector3 force, torque, impulse, angularImpulse, velocityChange, angularVelocityChange;
    bool hasMovePos = false, hasMoveRot = false;
    Vector3 movePos;
    Quaternion moveRot;
    bool sleeping = false;  // asleep in the simulation (or put to sleep by the game)
    bool wakeRequested = false, sleepRequested = false;
};

}  // namespace engine
