#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

// The standard car kit's controller: drives a Rigidbody from throttle and steering values.
// Speeds in km/h.
class CarController : public Behaviour {
public:
    ENGINE_TYPE(CarController, Behaviour, "CarController", "a wheeled car's engine, brakes and steering")
    static void bind(TypeBuilder<CarController>& t);

    float maxSpeed = 50;
    float acceleration = 6;  // m/s^2
    float turnRate = 60;     // degrees per second at full steer
    float throttle = 0;      // -1..1 (negative reverses)
    float steering = 0;      // -1..1
    float brake = 0;         // 0..1
    // A kinematic body is driven by moving the transform; off: a kinematic body is held where
    // it is (a car the game has stopped or not yet let go).
    bool driveKinematic = true;

    float currentSpeed() const { return speed_; }
    void fixedUpdate() override;
    void onDisable() override;

private:
    Ref<Rigidbody> body_;
    float speed_ = 0;
    float signedSpeed_ = 0;  // without a simulated body
};

// Drives a CarController (added when missing) round a circuit of waypoints, forever.
class CarAIDriver : public Behaviour {
public:
    ENGINE_TYPE(CarAIDriver, Behaviour, "CarAIDriver", "drives a car along waypoints by itself")
    static void bind(TypeBuilder<CarAIDriver>& t);

    std::vector<Ref<GameObject>> waypoints;
    float targetSpeed = 40;    // km/h on straights
    float cornerSpeed = 20;    // km/h when the next turn is sharp
    float waypointRadius = 4;  // reached within this distance (on the ground plane)
    bool loop = true;
    int currentWaypoint = 0;
    int lapsCompleted = 0;

    // Speed of the car, km/h (0 while it has no controller).
    float currentSpeed() const;
    CarController* controller() const;

    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    Ref<CarController> car_;
    std::vector<Transform*> points_;  // the live waypoints, kept between steps (no allocation)
};

}  // namespace engine
