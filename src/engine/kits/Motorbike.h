#pragma once
#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

// A motorbike on a Rigidbody: throttle, brake, steering and a gear shift, with the engine power
// and the forward speed limit writable. Speeds in km/h.
class MotorbikeController : public Behaviour {
public:
    ENGINE_TYPE(MotorbikeController, Behaviour, "MotorbikeController", "a motorbike's engine, lean and steering")
    static void bind(TypeBuilder<MotorbikeController>& t);

    float accelerationForward = 0;   // 0..~1.1
    float accelerationBackward = 0;  // 0..-1 (negative brakes and reverses)
    float steering = 0;              // -1 left .. +1 right
    bool shift = false;              // gear shift: a short boost when set
    float enginePower = 30;          // full throttle gives a quarter of this in m/s^2
    float forwardSpeedLimit = 50;    // km/h
    float reverseSpeedLimit = 10;    // km/h
    float turnRate = 70;             // degrees per second at full steer
    float leanAngle = 25;            // visual lean at full steer
    // A kinematic body is driven by moving the transform (a rider the physics does not push);
    // off: a kinematic body is held where it is (a bike the game has frozen).
    bool driveKinematic = true;

    float speed() const { return speed_; }

    void fixedUpdate() override;

private:
    Ref<Rigidbody> body_;
    float speed_ = 0;
    float signedSpeed_ = 0;  // without a simulated body
};

// The rider on a bike: sits on it until `fallen` is set, then drops off (unparented, with a
// body of its own and a push sideways). Clearing `fallen` puts the rider back.
class RiderAnimation : public Behaviour {
public:
    ENGINE_TYPE(RiderAnimation, Behaviour, "RiderAnimation", "poses the rider on a motorbike from its lean and speed")
    static void bind(TypeBuilder<RiderAnimation>& t);

    Ref<GameObject> rider;  // empty: the first child of this object
    bool fallen = false;    // set by the game each frame
    float fallPush = 3;     // m/s sideways and up when falling

    bool riderDown() const { return down_; }
    void update() override;

private:
    void drop();
    void restore();
    bool down_ = false;
    Transform* seat_ = nullptr;
    Vector3 seatPos_;
    Quaternion seatRot_;
};

}  // namespace engine
