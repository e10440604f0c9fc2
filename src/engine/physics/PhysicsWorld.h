#pragma once
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Transform* transform() const;
};

// The physics simulation of a world, on Bullet. Each fixed step: transforms moved by game code
// are pushed into the simulation, the simulation steps, the poses come back into the
// transforms, and contacts are reported.
//
// Contacts: a pair of colliders that touches in this step and did not in the last is an enter,
// one that touches in both a stay, one that touched in the last and not now an exit. Hooks go
// to the behaviours of both colliders' objects, and also to the object of each collider's body
// when the collider sits on a child of it. A trigger pair needs at least one body (kinematic
// bodies count); a collision pair needs a dynamic body. When a collider leaves the simulation
// (its object deactivated or destroyed, the collider disabled or turned into a trigger or back)
// its contacts end at the next step: no more stays, and an exit to whichever side is still
// active.
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld* of(World& w) { return w.get<PhysicsWorld>(); }

    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g);

    // The scene's water level: a WaterVolume or the render Water object when present, else
    // the value set here (0 by default).
    float waterLevel(World& w) const;
    // The water surface at (x, z) now, waves of the render Water included.
    float waterHeight(World& w, float x, float z) const;
    void setDefaultWaterLevel(float y) { defaultWaterLevel_ = y; }

    bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                 QueryTriggers triggers = QueryTriggers::Collide, const GameObject* ignore = nullptr);
    std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> overlapSphere(const Vector3& center, float radius,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    // Runs the simulation part of a step (tests and benchmarks call it through World::frame).
    void fixedStep(World& w, float dt) override;
    void objectDestroyed(World& w, GameObject& go) override;
    void sceneUnloading(World& w, int buildIndex) override;

    // Bookkeeping called by the components.
    void registerBody(Rigidbody& rb);
    void unregisterBody(Rigidbody& rb);
    void registerCollider(Collider& c);
    void unregisterCollider(Collider& c);

    // Brings the simulation up to date with the scene without stepping (queries call it).
    void sync(World& w);

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    // Contacts of the last step (tests).
    std::size_t contactPairCount() const;

    struct Impl;

private:
    void syncForQuery();
    std::unique_ptr<Impl> impl_;
    Vector3 gravity_{0, -9.81f, 0};
    float defaultWaterLevel_ = 0;
};

// Static entry points on the current world's physics.
struct Physics {
    static bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance = 1e30f,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = 1e30f);
    static std::vector<Collider*> overlapSphere(const Vector3& center, float radius);
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
    static float waterLevel();
};

}  // namespace engine
