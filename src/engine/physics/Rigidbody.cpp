/*
 * Gives game code a handle on a simulated body whose working state lives in a BodyState held by
 * the PhysicsWorld. Forces, torques, move targets and sleep requests are only stored there, while
 * velocities go straight to the Bullet body when it is live and not kinematic, and otherwise wait
 * in pending fields. Awake registers the body and onDestroy unregisters it; without a state,
 * forces are dropped and moves act on the transform directly.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::bind(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.field("constraints", &Rigidbody::constraints);
    t.field("centerOfMass", &Rigidbody::centerOfMass);
    t.field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass);
    t.field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    // Velocities are bound through accessors, so a write from scene data takes the same live or
    // pending path as a call to setVelocity.
    t.property<Vector3>(
        "velocity", [](const Rigidbody& r) { return r.velocity(); },
        [](Rigidbody& r, const Vector3& v) { r.setVelocity(v); });
    t.property<Vector3>(
        "angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
        [](Rigidbody& r, const Vector3& v) { r.setAngularVelocity(v); });
    t.method("WakeUp", &Rigidbody::wakeUp);
    t.method("Sleep", &Rigidbody::sleep);
}

Rigidbody::~Rigidbody() {
    // The state isn't owned here and can still exist, so its pointer is cleared before this
    // component goes away.
    if (state_) state_->raw = nullptr;
}

PhysicsWorld* Rigidbody::physics() const {
    GameObject* go = gameObjectPtr();
    return go ? go->world().get<PhysicsWorld>() : nullptr;
}

void Rigidbody::awake() {
    if (PhysicsWorld* p = physics()) p->registerBody(*this);
}

void Rigidbody::onDestroy() {
    if (PhysicsWorld* p = physics()) p->unregisterBody(*this);
}

// Null until the body exists and is in the simulation; callers then use their pending values or a
// fallback.
static btRigidBody* live(BodyState* s) { return s && s->body && s->inWorld ? s->body.get() : nullptr; }

Vector3 Rigidbody::velocity() const {
    // A pending value wins over the simulated one, so a caller reads back what it has just set.
    if (hasPendingVelocity_) return pendingVelocity_;
    if (btRigidBody* b = live(state_)) return fromBt(b->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
    // For a kinematic or absent body the flag stays set, and velocity() keeps returning the
    // requested value.
    if (btRigidBody* b = live(state_); b && !state_->kinematic) {
        // The factor scales each axis: (3, 4, 5) with factor (1, 0, 1) becomes (3, 0, 5).
        b->setLinearVelocity(toBt(v) * b->getLinearFactor());
        hasPendingVelocity_ = false;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (hasPendingAngular_) return pendingAngular_;
    if (btRigidBody* b = live(state_)) return fromBt(b->getAngularVelocity());
    return pendingAngular_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    pendingAngular_ = w;
    hasPendingAngular_ = true;
    if (btRigidBody* b = live(state_); b && !state_->kinematic) {
        b->setAngularVelocity(toBt(w) * b->getAngularFactor());
        hasPendingAngular_ = false;
    }
}

Vector3 Rigidbody::pointVelocity(const Vector3& p) const {
    // Spin (0, 2, 0) at offset (1, 0, 0) from the centre of mass adds (0, 0, -2).
    return velocity() + Vector3::cross(angularVelocity(), p - worldCenterOfMass());
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

Vector3 Rigidbody::worldCenterOfMass() const {
    // The state's centre is used unscaled; only the fallback applies the object's scale.
    Vector3 com = state_ ? state_->com : Vector3::scale(centerOfMass, transform().lossyScale());
    return transform().position() + transform().rotation() * com;
}

void Rigidbody::addForce(const Vector3& f, ForceMode mode) {
    if (isKinematic) return;
    BodyState* s = state_;
    if (!s) return;
    switch (mode) {
        case ForceMode::Force:
            s->force += f;
            break;
        case ForceMode::Acceleration:
            // Stored as a force: acceleration 3 on mass 2 adds 6. The floor keeps a zero mass from
            // cancelling it.
            s->force += f * std::max(mass, 1e-4f);
            break;
        case ForceMode::Impulse:
            s->impulse += f;
            break;
        case ForceMode::VelocityChange:
            s->velocityChange += f;
            break;
    }
}

void Rigidbody::addRelativeForce(const Vector3& f, ForceMode mode) { addForce(transform().rotation() * f, mode); }

void Rigidbody::addTorque(const Vector3& t, ForceMode mode) {
    if (isKinematic) return;
    BodyState* s = state_;
    if (!s) return;
    switch (mode) {
        case ForceMode::Force:
            s->torque += t;
            break;
        case ForceMode::Acceleration: {
            // Scale by the inertia so the angular acceleration matches the value given.
            btRigidBody* b = live(s);
            if (b) {
                // Bullet keeps the inverse inertia as a diagonal in body space, so the torque is
                // turned to local axes, scaled there and turned back. An inverse of 0.5 turns 3
                // into 6; a near-zero inverse gives no torque instead of a division by zero.
                btVector3 inv = b->getInvInertiaDiagLocal();
                Vector3 local = Quaternion::inverse(transform().rotation()) * t;
                auto k = [](float i) { return i > 1e-12f ? 1.0f / i : 0.0f; };
                Vector3 scaled{local.x * k(inv.x()), local.y * k(inv.y()), local.z * k(inv.z())};
                s->torque += transform().rotation() * scaled;
            } else {
                s->torque += t * std::max(mass, 1e-4f);
            }
            break;
        }
        case ForceMode::Impulse:
            s->angularImpulse += t;
            break;
        case ForceMode::VelocityChange:
            s->angularVelocityChange += t;
            break;
    }
}

void Rigidbody::addRelativeTorque(const Vector3& t, ForceMode mode) { addTorque(transform().rotation() * t, mode); }

void Rigidbody::addForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    addForce(f, mode);
    Vector3 torque = Vector3::cross(p - worldCenterOfMass(), f);
    // The mass-independent modes need the lever torque multiplied by mass: a velocity change of 3
    // at a perpendicular arm of 2 on mass 4 gives an angular impulse of 24.
    if (mode == ForceMode::Force || mode == ForceMode::Impulse)
        addTorque(torque, mode);
    else
        addTorque(torque * std::max(mass, 1e-4f),
                  mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse);
}

void Rigidbody::movePosition(const Vector3& p) {
    if (!state_) {
        transform().setPosition(p);
        return;
    }
    // Only the target is stored, so a later call before it is consumed replaces it.
    state_->movePos = p;
    state_->hasMovePos = true;
}

void Rigidbody::moveRotation(const Quaternion& q) {
    if (!state_) {
        transform().setRotation(q);
        return;
    }
    state_->moveRot = q.normalized();
    state_->hasMoveRot = true;
}

// The flag alone isn't enough: a speed of 0.001 or more counts as awake.
bool Rigidbody::isSleeping() const { return state_ && state_->sleeping && velocity().sqrMagnitude() < 1e-6f; }

void Rigidbody::wakeUp() {
    if (!state_) return;
    state_->sleeping = false;
    state_->wakeRequested = true;
}

void Rigidbody::sleep() {
    // Zeroed before the state check, so a body without a state also loses its pending motion.
    setVelocity({});
    setAngularVelocity({});
    if (!state_) return;
    state_->sleeping = true;
    state_->sleepRequested = true;
}

}  // namespace engine
