/*
 * Moves a car towards a speed set by throttle, with forces on a simulated body or by moving the
 * transform when there is no body or a kinematic one. CarAIDriver moves nothing itself: in each
 * fixed step it picks a waypoint and writes throttle, steering, brake and maxSpeed on the
 * CarController of its object, whose own fixedUpdate acts on them. Speeds are km/h in the fields
 * and metres per second inside the calculations.
 */
#include "engine/kits/CarKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/KitMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using kit::kKmh;

void CarController::bind(TypeBuilder<CarController>& t) {
    t.field("maxSpeed", &CarController::maxSpeed);
    t.field("acceleration", &CarController::acceleration);
    t.field("turnRate", &CarController::turnRate);
    t.field("throttle", &CarController::throttle);
    t.field("steering", &CarController::steering);
    t.field("brake", &CarController::brake);
    t.field("driveKinematic", &CarController::driveKinematic);
    // The empty setter makes the property read-only: a write is accepted and ignored.
    t.property<float>(
        "currentSpeed", [](const CarController& c) { return c.currentSpeed(); }, [](CarController&, const float&) {});
}

void CarController::fixedUpdate() {
    // Looked up again for as long as the reference is empty, so a body added later is picked up.
    if (!body_) body_.reset(gameObject().getComponent<Rigidbody>());
    Rigidbody* rb = body_.get();
    float dt = world().time().fixedDeltaTime;
    Vector3 fwd = kit::flatForward(transform());
    float top = std::max(maxSpeed, 0.0f) / kKmh;
    float thr = Mathf::clamp(throttle, -1.0f, 1.0f);

    // The stored speeds are zeroed so that a held car starts from rest when it is let go.
    if (rb && rb->isKinematic && !driveKinematic) {
        signedSpeed_ = 0;
        speed_ = 0;
        return;
    }
    if (!rb || rb->isKinematic) {
        // No simulated body: drive the transform directly.
        float along = signedSpeed_;
        float target = thr * top;
        along = Mathf::moveTowards(along, target, acceleration * dt);
        // Braking works at twice the acceleration and after the throttle step, so full brake still
        // slows a car at full throttle.
        if (brake > 0) along = Mathf::moveTowards(along, 0, brake * acceleration * 2 * dt);
        // Steering fades in with speed: none at standstill, half of turnRate at 2 m/s, all of it
        // from 4 m/s, so the car cannot turn on the spot.
        float way = Mathf::clamp01(std::fabs(along) / 4.0f);
        transform().rotate({0, steering * turnRate * way * dt, 0}, Space::World);
        transform().setPosition(transform().position() + kit::flatForward(transform()) * (along * dt));
        signedSpeed_ = along;
        speed_ = std::fabs(along) * kKmh;
        return;
    }
    Vector3 v = rb->velocity();
    float along = Vector3::dot(v, fwd);
    float accel = 0;
    float target = thr * top;
    if (std::fabs(target - along) > 1e-3f) {
        // The acceleration that would reach the target in exactly one step; the clamp limits it.
        // When 0.1 m/s short with a step of 0.02 s it is 5, under the default limit of 6, so the
        // car lands on the target without overshooting.
        float needed = (target - along) / dt;
        accel = Mathf::clamp(needed, -acceleration * 1.5f, acceleration);
        if (thr == 0) accel = Mathf::clamp(needed, -acceleration * 0.3f, acceleration * 0.3f);  // roll out
    }
    // Braking replaces the throttle's acceleration instead of adding to it. Limiting it to -along
    // / dt stops the car at zero rather than pushing it backwards.
    if (brake > 0) accel = Mathf::clamp(-along / dt, -acceleration * 2 * brake, acceleration * 2 * brake);
    rb->addForce(fwd * accel, ForceMode::Acceleration);
    Vector3 lateral = v - fwd * along;
    // Vertical speed is left out, so the sideways grip does not slow a fall or a jump.
    lateral.y = 0;
    // Removes a share of the sideways slide per step, 16% at 0.02 s. The cap at 1 keeps a long
    // step from reversing the slide.
    rb->addForce(lateral * -std::min(1.0f, 8 * dt), ForceMode::VelocityChange);
    float way = Mathf::clamp01(std::fabs(along) / 4.0f);
    kit::steerUpright(*rb, steering * turnRate * way * (along < 0 ? -1.0f : 1.0f), 0, 0, 4);
    speed_ = std::fabs(along) * kKmh;
}

void CarController::onDisable() {
    throttle = 0;
    steering = 0;
}

// --- AI driver -------------------------------------------------------------------------------

void CarAIDriver::bind(TypeBuilder<CarAIDriver>& t) {
    t.field("waypoints", &CarAIDriver::waypoints);
    t.field("targetSpeed", &CarAIDriver::targetSpeed);
    t.field("cornerSpeed", &CarAIDriver::cornerSpeed);
    t.field("waypointRadius", &CarAIDriver::waypointRadius);
    t.field("loop", &CarAIDriver::loop);
    t.field("currentWaypoint", &CarAIDriver::currentWaypoint);
    t.field("lapsCompleted", &CarAIDriver::lapsCompleted);
    t.property<float>(
        "currentSpeed", [](const CarAIDriver& c) { return c.currentSpeed(); }, [](CarAIDriver&, const float&) {});
}

CarController* CarAIDriver::controller() const { return car_.get(); }

// Before start has run car_ is empty, so the controller is looked up on the object instead.
float CarAIDriver::currentSpeed() const {
    if (CarController* c = car_.get()) return c->currentSpeed();
    if (auto* c = gameObject().getComponent<CarController>()) return c->currentSpeed();
    return 0;
}

void CarAIDriver::start() {
    CarController* c = gameObject().getComponent<CarController>();
    if (!c) c = gameObject().addComponent<CarController>();
    car_.reset(c);
}

void CarAIDriver::fixedUpdate() {
    CarController* car = car_.get();
    if (!car) return;
    // Skip waypoints that are gone.
    std::vector<Transform*>& pts = points_;
    // These raw pointers are rebuilt in every step because a waypoint may have been destroyed
    // since the last one.
    pts.clear();
    for (auto& w : waypoints)
        if (GameObject* g = w.get()) pts.push_back(&g->transform());
    if (pts.empty()) {
        car->throttle = 0;
        car->steering = 0;
        return;
    }
    int n = static_cast<int>(pts.size());
    // The index counts live waypoints only, so it can be past the end after one disappears.
    currentWaypoint = std::clamp(currentWaypoint, 0, n - 1);
    Vector3 pos = transform().position();
    auto flatTo = [&](int i) {
        Vector3 d = pts[static_cast<std::size_t>(i)]->position() - pos;
        d.y = 0;
        return d;
    };
    if (flatTo(currentWaypoint).magnitude() < waypointRadius) {
        // A lap counts on reaching the last waypoint. Without loop the index stays there, so the
        // car is told to brake in every step it spends within the radius.
        if (currentWaypoint == n - 1) {
            if (!loop) {
                car->throttle = 0;
                car->brake = 1;
                car->steering = 0;
                return;
            }
            ++lapsCompleted;
        }
        currentWaypoint = (currentWaypoint + 1) % n;
    }
    Vector3 to = flatTo(currentWaypoint);
    Vector3 fwd = kit::flatForward(transform());
    float angle = Vector3::signedAngle(fwd, to, Vector3::up());
    car->brake = 0;
    // Full lock from 25 degrees off course; 10 degrees gives 0.4.
    car->steering = Mathf::clamp(angle / 25.0f, -1.0f, 1.0f);
    // Slow down for sharp turns ahead.
    float sharp = std::fabs(angle);
    float wanted = sharp > 45 ? cornerSpeed : targetSpeed;
    // Throttle stays at 1 and the speed is governed through maxSpeed, so any value set on the
    // controller by hand is overwritten in each step.
    car->maxSpeed = std::max(wanted, 1.0f);
    car->throttle = 1;
}

void CarAIDriver::onDisable() {
    if (CarController* car = car_.get()) {
        car->throttle = 0;
        car->steering = 0;
    }
}

}  // namespace engine
