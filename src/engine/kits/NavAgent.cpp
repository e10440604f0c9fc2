/*
 * Walks an object over the horizontal plane to a destination, probing for obstacles with ray casts
 * as it goes. Each update picks a wanted velocity from the distance left and the first free
 * direction, moves the real velocity towards it within the acceleration limit, then moves and
 * turns the object. The chosen side and a short timer carry over between frames, so the agent does
 * not waver between two ways round. Arriving does not clear the destination, so an agent moved
 * away from it sets off again.
 */
#include "engine/kits/NavAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void NavAgent::bind(TypeBuilder<NavAgent>& t) {
    t.field("speed", &NavAgent::speed);
    t.field("angularSpeed", &NavAgent::angularSpeed);
    t.field("acceleration", &NavAgent::acceleration);
    t.field("stoppingDistance", &NavAgent::stoppingDistance);
    t.field("radius", &NavAgent::radius);
    t.field("lookAhead", &NavAgent::lookAhead);
    t.field("isStopped", &NavAgent::isStopped);
    t.field("updateRotation", &NavAgent::updateRotation);
    t.property<Vector3>(
        "destination", [](const NavAgent& a) { return a.destination(); },
        [](NavAgent& a, const Vector3& d) { a.setDestination(d); });
}

void NavAgent::setDestination(const Vector3& d) {
    destination_ = d;
    hasPath_ = true;
}

// Zero also means that no destination was set, which is why reached() checks hasPath_ first.
float NavAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    Vector3 d = destination_ - transform().position();
    d.y = 0;
    return d.magnitude();
}

bool NavAgent::reached() const { return hasPath_ && remainingDistance() <= std::max(stoppingDistance, 0.1f); }

// Drops the velocity so the agent does not slide on from its new place; the destination stays, and
// it walks there from here.
void NavAgent::warp(const Vector3& p) {
    transform().setPosition(p);
    velocity_ = {};
}

void NavAgent::update() {
    float dt = world().time().deltaTime;
    // Nothing moves in a paused frame, and the division by dt further down needs a positive value.
    if (dt <= 0) return;
    Transform& t = transform();
    Vector3 pos = t.position();
    Vector3 wanted;  // velocity wanted this frame
    if (hasPath_ && !isStopped) {
        Vector3 to = destination_ - pos;
        to.y = 0;
        float dist = to.magnitude();
        float stopAt = std::max(stoppingDistance, 0.1f);
        if (dist > stopAt) {
            Vector3 dir = to / dist;
            // Look ahead for static obstacles; go round the first free side and keep to it a while.
            PhysicsWorld* p = world().get<PhysicsWorld>();
            auto blocked = [&](const Vector3& d) {
                if (!p) return false;
                RaycastHit hit;
                // The ray does not look far past the destination: at 2 m away with radius 0.5 it
                // reaches 2.5 m, so a wall well behind the goal causes no detour.
                float reach = std::min(lookAhead, dist) + radius;
                if (!p->raycast(pos, d, reach, &hit, QueryTriggers::Ignore, &gameObject())) return false;
                // Things with a rigid body do not count as obstacles, as they may move out of the
                // way.
                return hit.rigidbody == nullptr;
            };
            avoidTimer_ = std::max(0.0f, avoidTimer_ - dt);
            if (blocked(dir)) {
                // The side used last is tried first at each angle, otherwise the right. Small
                // angles come before large ones, so the detour bends as little as it can.
                float sides[2] = {avoidSide_ != 0 ? avoidSide_ : 1.0f, avoidSide_ != 0 ? -avoidSide_ : -1.0f};
                bool found = false;
                for (float a : {30.0f, 60.0f, 90.0f, 120.0f}) {
                    for (float s : sides) {
                        Vector3 d = Quaternion::euler(0, a * s, 0) * dir;
                        if (!blocked(d)) {
                            dir = d;
                            avoidSide_ = s;
                            avoidTimer_ = 0.5f;
                            found = true;
                            break;
                        }
                    }
                    if (found) break;
                }
                // With all eight detours blocked the wanted velocity becomes zero and the agent
                // brakes.
                if (!found) dir = {};
            } else if (avoidTimer_ > 0 && avoidSide_ != 0) {
                // Keep a little of the detour so the agent clears the obstacle's corner.
                Vector3 d = Quaternion::euler(0, 20 * avoidSide_, 0) * dir;
                if (!blocked(d)) dir = d;
            } else {
                avoidSide_ = 0;
            }
            // Slow down into the stopping distance.
            float v = std::min(speed, std::max((dist - stopAt) * 2.0f, 0.5f));
            wanted = dir * v;
        }
    }
    Vector3 dv = wanted - velocity_;
    // The limit holds for braking and turning as well as speeding up: at 8 m/s^2 and dt 0.02 the
    // velocity changes by at most 0.16 m/s a frame.
    float maxDv = acceleration * dt;
    if (dv.magnitude() > maxDv) dv = dv.normalized() * maxDv;
    velocity_ += dv;
    // Never overshoot the destination in one frame.
    if (hasPath_) {
        Vector3 to = destination_ - pos;
        to.y = 0;
        // This velocity lands exactly on the destination. An agent that is only braking has no
        // wanted velocity and is left to coast.
        if ((velocity_ * dt).magnitude() > to.magnitude() && wanted.sqrMagnitude() > 0) velocity_ = to / dt;
    }
    if (velocity_.sqrMagnitude() < 1e-8f) {
        velocity_ = {};
        return;
    }
    t.setPosition(pos + velocity_ * dt);
    // Below 0.01 m/s the direction means little, so the heading is kept.
    if (updateRotation && velocity_.sqrMagnitude() > 1e-4f) {
        float yaw = std::atan2(velocity_.x, velocity_.z) * Mathf::Rad2Deg;
        t.setRotation(Quaternion::rotateTowards(t.rotation(), Quaternion::euler(0, yaw, 0), angularSpeed * dt));
    }
}

}  // namespace engine
