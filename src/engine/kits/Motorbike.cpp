/*
 * Drives a motorbike from throttle and steering values, and throws its rider off or seats them
 * again. Each fixed step turns the inputs and the current forward speed into an acceleration and a
 * yaw rate, then applies them either as forces on a simulated body or by moving the transform. The
 * rider part watches one flag and acts only when it changes, saving the seat pose on the way down
 * so that the way back can restore it.
 */
#include "engine/kits/Motorbike.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/KitMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using kit::kKmh;

void MotorbikeController::bind(TypeBuilder<MotorbikeController>& t) {
    t.field("accelerationForward", &MotorbikeController::accelerationForward);
    t.field("accelerationBackward", &MotorbikeController::accelerationBackward);
    t.field("steering", &MotorbikeController::steering);
    t.field("shift", &MotorbikeController::shift);
    t.field("enginePower", &MotorbikeController::enginePower);
    t.field("forwardSpeedLimit", &MotorbikeController::forwardSpeedLimit);
    t.field("reverseSpeedLimit", &MotorbikeController::reverseSpeedLimit);
    t.field("turnRate", &MotorbikeController::turnRate);
    t.field("leanAngle", &MotorbikeController::leanAngle);
    t.field("driveKinematic", &MotorbikeController::driveKinematic);
    // The setter discards what is written, because the speed is a result of each fixed step.
    t.property<float>(
        "speed", [](const MotorbikeController& m) { return m.speed(); }, [](MotorbikeController&, const float&) {});
}

void MotorbikeController::fixedUpdate() {
    if (!body_) body_.reset(gameObject().getComponent<Rigidbody>());
    Rigidbody* rb = body_.get();
    float dt = world().time().fixedDeltaTime;
    // A frozen bike also loses its stored speed, so it starts from rest if kinematic driving is
    // switched on later.
    if (rb && rb->isKinematic && !driveKinematic) {
        signedSpeed_ = 0;
        speed_ = 0;
        return;
    }
    // Each input counts only in its own direction and the two add up: forward 1 with backward -0.4
    // gives 0.6.
    float throttle = std::max(accelerationForward, 0.0f) + std::min(accelerationBackward, 0.0f);
    // Acceleration at full throttle is a quarter of the engine power in m/s^2, less at speed.
    float limitF = std::max(forwardSpeedLimit, 0.0f) / kKmh;
    float limitR = std::max(reverseSpeedLimit, 0.0f) / kKmh;
    float boost = shift ? 1.3f : 1.0f;
    Vector3 fwd = kit::flatForward(transform());
    float along = rb && !rb->isKinematic ? Vector3::dot(rb->velocity(), fwd) : signedSpeed_;
    float accel = 0;
    if (throttle > 0) {
        // Power fades out over the last 15% below the limit. At 50 km/h (13.9 m/s) the fade starts
        // near 11.8 m/s; with engine power 30 full throttle gives 7.5 m/s^2 until then.
        float fade = limitF > 0 ? Mathf::clamp01((limitF - along) / (0.15f * limitF)) : 0.0f;
        accel = throttle * enginePower * 0.25f * boost * fade;
        // Above the limit the bike is slowed by at most 6 m/s^2, and dividing the excess by dt
        // keeps one step from dropping it below the limit.
        if (along > limitF) accel = -std::min(6.0f, (along - limitF) / dt);
    } else if (throttle < 0) {
        // Brake first, then roll backwards slowly.
        if (along > 0.3f)
            accel = throttle * enginePower * 0.4f;
        else
            accel = along > -limitR ? throttle * enginePower * 0.1f : 0.0f;
    } else {
        accel = -along * 0.4f;
    }
    // Steering grows with speed up to 3 m/s, so a standing bike cannot spin on the spot; at 1.5
    // m/s full steer gives 35 of the 70 degrees per second. Rolling backwards reverses the turn.
    float way = Mathf::clamp01(std::fabs(along) / 3.0f);
    float yawRate = Mathf::clamp(steering, -1.0f, 1.0f) * turnRate * way * (along < 0 ? -1.0f : 1.0f);
    if (!rb || rb->isKinematic) {
        signedSpeed_ = along + accel * dt;
        // Turn first: the move below reads the heading again and follows the new one.
        transform().rotate({0, yawRate * dt, 0}, Space::World);
        transform().setPosition(transform().position() + kit::flatForward(transform()) * (signedSpeed_ * dt));
        speed_ = std::fabs(signedSpeed_) * kKmh;
        return;
    }
    rb->addForce(fwd * accel, ForceMode::Acceleration);
    Vector3 lateral = rb->velocity() - fwd * along;
    lateral.y = 0;
    // Takes away part of the sideways slip, a fifth per step at dt 0.02. The cap at 1 stops a long
    // step from pushing the bike the other way.
    rb->addForce(lateral * -std::min(1.0f, 10 * dt), ForceMode::VelocityChange);
    kit::steerUpright(*rb, yawRate, 0, 0, 6);
    speed_ = std::fabs(Vector3::dot(rb->velocity(), fwd)) * kKmh;
}

// --- rider ----------------------------------------------------------------------------------

void RiderAnimation::bind(TypeBuilder<RiderAnimation>& t) {
    t.field("rider", &RiderAnimation::rider);
    t.field("fallen", &RiderAnimation::fallen);
    t.field("fallPush", &RiderAnimation::fallPush);
}

void RiderAnimation::update() {
    if (fallen && !down_)
        drop();
    else if (!fallen && down_)
        restore();
}

// Without a rider down_ stays false, so update() tries again next frame. A rider found as first
// child is stored, since restore() could not find it that way once it is unparented.
void RiderAnimation::drop() {
    GameObject* r = rider.get();
    if (!r) {
        Transform* first = transform().child(0);
        if (!first) return;
        r = &first->gameObject();
        rider.reset(r);
    }
    down_ = true;
    Transform& rt = r->transform();
    // The seat and local pose must be read before the rider is unparented, which changes them.
    seat_ = rt.parent();
    seatPos_ = rt.localPosition();
    seatRot_ = rt.localRotation();
    Vector3 carried;
    if (auto* bike = gameObject().getComponentInParent<Rigidbody>()) carried = bike->velocity();
    rt.setParent(nullptr, true);
    Rigidbody* rb = r->getComponent<Rigidbody>();
    if (!rb) rb = r->addComponent<Rigidbody>();
    rb->isKinematic = false;
    rb->useGravity = true;
    rb->mass = std::max(rb->mass, 60.0f);
    // The rider keeps the bike's velocity and gets the push on top: with fallPush 3, 3 m/s to the
    // right and 1.5 m/s up.
    rb->setVelocity(carried + transform().right() * fallPush + Vector3::up() * fallPush * 0.5f);
    rb->setAngularVelocity({0, 0, 2});
}

void RiderAnimation::restore() {
    down_ = false;
    GameObject* r = rider.get();
    if (!r) return;
    if (auto* rb = r->getComponent<Rigidbody>()) {
        rb->setVelocity({});
        // The body stays on the rider but stops being simulated; drop() finds it and makes it
        // dynamic again at the next fall.
        rb->isKinematic = true;
    }
    Transform& rt = r->transform();
    // A rider that had no parent when it fell is attached to this object instead.
    rt.setParent(seat_ ? seat_ : &transform(), false);
    rt.setLocalPosition(seatPos_);
    rt.setLocalRotation(seatRot_);
}

}  // namespace engine
