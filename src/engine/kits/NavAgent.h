#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// Moves its object towards a destination on the horizontal plane (height kept), turning as it
// goes, and steers round static colliders ahead with ray casts.
class NavAgent : public Behaviour {
public:
    ENGINE_TYPE(NavAgent, Behaviour, "NavAgent",
                "moves its object to a destination, steering round static colliders ahead")
    static void bind(TypeBuilder<NavAgent>& t);

    float speed = 3.5f;        // m/s
    float angularSpeed = 120;  // degrees per second
    float acceleration = 8;    // m/s^2
    float stoppingDistance = 0;
    float radius = 0.5f;  // clearance kept from obstacles
    float lookAhead = 4;  // how far ahead obstacles are looked for
    bool isStopped = false;
    bool updateRotation = true;

    void setDestination(const Vector3& d);
    Vector3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    float remainingDistance() const;
    // Within the stopping distance of the destination (on the plane).
    bool reached() const;
    Vector3 velocity() const { return velocity_; }
    void stop() { isStopped = true; }
    void resume() { isStopped = false; }
    void warp(const Vector3& p);

    void update() override;

private:
    Vector3 destination_;
    bool hasPath_ = false;
    Vector3 velocity_;
    float avoidSide_ = 0;  // steering sign kept while going round an obstacle
    float avoidTimer_ = 0;
};

}  // namespace engine
