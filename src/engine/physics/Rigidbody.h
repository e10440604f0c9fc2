#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class PhysicsWorld;
struct BodyState;

// How a force or torque is applied: a continuous force (mass-dependent, times the step), an
// acceleration (mass-independent, times the step), an impulse (mass-dependent, at once) or a
// velocity change (mass-independent, at once).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axis locks, combinable as bit flags.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
};

// A simulated body. The colliders on its object and on children without a body of their own
// make up its shape. Properties may be changed at any time, also while simulating; the change
// reaches the simulation at the next physics step. Angular velocities are in radians per second.
class Rigidbody : public Component {
public:
    ENGINE_TYPE(Rigidbody, Component, "Rigidbody",
                "a physics body: mass, drag, gravity, velocity, forces and constraints")
    static void bind(TypeBuilder<Rigidbody>& t);
    ~Rigidbody() override;

    // --- settings (fields of scene files) ---
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    // Local centre of mass; used when `automaticCenterOfMass` is false.
    Vector3 centerOfMass;
    bool automaticCenterOfMass = true;
    float maxAngularVelocity = 7.0f;

    // --- state ---
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& w);
    // Velocity of the body at a world point (linear plus angular part).
    Vector3 pointVelocity(const Vector3& worldPoint) const;
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    void setMass(float m) { mass = m; }
    void setDrag(float d) { drag = d; }
    void setAngularDrag(float d) { angularDrag = d; }
    void setUseGravity(bool on) { useGravity = on; }
    void setKinematic(bool on) { isKinematic = on; }
    void setConstraints(int c) { constraints = c; }

    // --- forces (accumulated until the next physics step) ---
    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);

    // Kinematic bodies: the pose to reach at the next step (pushing dynamic bodies on the way).
    // On a dynamic body these teleport it at the next step.
    void movePosition(const Vector3& p);
    void moveRotation(const Quaternion& q);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void awake() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics() const;
    BodyState* state_ = nullptr;  // owned by the PhysicsWorld
    // Values set before the body exists in the simulation.
    Vector3 pendingVelocity_, pendingAngular_;
    bool hasPendingVelocity_ = false, hasPendingAngular_ = false;
};

}  // namespace engine
