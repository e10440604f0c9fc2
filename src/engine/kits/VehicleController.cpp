/*
 * Turns throttle, brake and steering into forces on a Rigidbody for a boat or a car, and moves a
 * chase camera behind a target. In each fixed step the vehicle combines its inputs, tests for
 * water or ground, picks the gear, then applies drive, grip and steering, in that order because
 * each stage uses the results of the one before. The speed, inputs, gear and grounded flag left by
 * that step are what the per-frame audio code reads to set pitch and volume. The camera shares no
 * state with the vehicle: it reads only its target's transform and its own position.
 */
#include "engine/kits/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/KitMath.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using kit::kKmh;

void VehicleController::bind(TypeBuilder<VehicleController>& t) {
    t.field("mode", &VehicleController::mode);
    t.field("topSpeed", &VehicleController::topSpeed);
    t.field("reverseTopSpeed", &VehicleController::reverseTopSpeed);
    t.field("acceleration", &VehicleController::acceleration);
    t.field("brakeDeceleration", &VehicleController::brakeDeceleration);
    t.field("turnRate", &VehicleController::turnRate);
    t.field("lateralGrip", &VehicleController::lateralGrip);
    t.field("waterDrag", &VehicleController::waterDrag);
    t.field("planingLift", &VehicleController::planingLift);
    t.field("gasButton", &VehicleController::gasButton);
    t.field("brakeButton", &VehicleController::brakeButton);
    t.field("leftButton", &VehicleController::leftButton);
    t.field("rightButton", &VehicleController::rightButton);
    t.field("throttleInput", &VehicleController::throttleInput);
    t.field("brakeInput", &VehicleController::brakeInput);
    t.field("steerInput", &VehicleController::steerInput);
    t.field("canControl", &VehicleController::canControl);
    t.field("brakeSoundMaxVolume", &VehicleController::brakeSoundMaxVolume);
    t.field("crashSoundMaxVolume", &VehicleController::crashSoundMaxVolume);
    t.field("engineSoundMaxPitch", &VehicleController::engineSoundMaxPitch);
    t.field("engineSoundMinPitch", &VehicleController::engineSoundMinPitch);
    t.field("engineSoundMaxVolume", &VehicleController::engineSoundMaxVolume);
    t.field("engineSoundMinVolume", &VehicleController::engineSoundMinVolume);
    t.field("engineSound", &VehicleController::engineSound);
    t.field("brakeSound", &VehicleController::brakeSound);
    t.field("crashSound", &VehicleController::crashSound);
    t.field("waterSound", &VehicleController::waterSound);
    t.field("splashSound", &VehicleController::splashSound);
    t.field("waterSoundMaxVolume", &VehicleController::waterSoundMaxVolume);
    t.field("splashSoundMaxVolume", &VehicleController::splashSoundMaxVolume);
    // Writing this property goes through setSpeed, so it changes the body's velocity as well as
    // the stored number.
    t.property<float>(
        "speed", [](const VehicleController& v) { return v.speed(); },
        [](VehicleController& v, const float& s) { v.setSpeed(s); });
    // Writes are discarded, because the gear is decided only by the pedals and the motion in
    // fixedUpdate.
    t.property<bool>(
        "reverseGear", [](const VehicleController& v) { return v.reverseGear(); },
        [](VehicleController&, const bool&) {});
}

// Looks the body up again for as long as the cached reference is empty, and returns null when the
// object has none, so callers must check.
Rigidbody* VehicleController::body() {
    if (!body_) body_.reset(gameObject().getComponent<Rigidbody>());
    return body_.get();
}

// A body already on the object keeps its own mass; the mass of 500 applies only to one added here.
void VehicleController::start() {
    if (!body()) {
        Rigidbody* rb = gameObject().addComponent<Rigidbody>();
        rb->mass = 500;
        body_.reset(rb);
    }
}

// Swaps only the part of the velocity along the heading, so sideways and vertical motion survive.
// With a heading of +z and a velocity of (2, -1, 5), 36 km/h gives (2, -1, 10), or (2, -1, -10) in
// reverse gear. Negative input counts as 0, and a kinematic or absent body gets only the stored
// speed.
void VehicleController::setSpeed(float kmh) {
    kmh = std::max(kmh, 0.0f);
    speed_ = kmh;
    Rigidbody* rb = body();
    if (!rb || rb->isKinematic) return;
    Vector3 fwd = kit::flatForward(transform());
    Vector3 v = rb->velocity();
    float along = Vector3::dot(v, fwd);
    float sign = reverse_ ? -1.0f : 1.0f;
    rb->setVelocity(v - fwd * along + fwd * (sign * kmh / kKmh));
}

void VehicleController::readInputs() {
    auto value = [](const Ref<HoldButton>& b) {
        HoldButton* h = b.get();
        if (!h) return 0.0f;
        return std::max(h->inputValue, h->held ? 1.0f : 0.0f);
    };
    // Zeroed inputs count as released pedals, so a vehicle without control coasts down under drag
    // rather than stopping dead.
    if (!canControl) {
        throttle_ = brake_ = steer_ = 0;
        return;
    }
    throttle_ = Mathf::clamp01(std::max(throttleInput, value(gasButton)));
    brake_ = Mathf::clamp01(std::max(brakeInput, value(brakeButton)));
    // Unlike the pedals, steering adds its sources: left and right held together cancel out, and
    // 0.5 direct input plus the right button is 1.5, clamped to 1.
    steer_ = Mathf::clamp(steerInput + value(rightButton) - value(leftButton), -1.0f, 1.0f);
}

bool VehicleController::touchingSurface(Rigidbody& rb) {
    if (mode == Mode::Boat) {
        // With a Buoyancy the answer comes from the submersion it last computed; the height test
        // below serves only boats without one.
        if (auto* b = gameObject().getComponent<Buoyancy>()) return b->inWater();
        PhysicsWorld* p = world().get<PhysicsWorld>();
        float level = p ? p->waterLevel(world()) : 0.0f;
        return transform().position().y <= level + 0.5f;
    }
    // A car: something solid under it within reach of its wheels.
    float reach = 1.0f;
    // The reach runs from the centre of mass: a collider 1.2 high gives 0.6 + 0.3 = 0.9. The ray
    // follows the car's own down direction, so a car lying on its roof casts it at the sky.
    if (auto* c = gameObject().getComponent<Collider>()) reach = c->bounds().extents().y + 0.3f;
    PhysicsWorld* p = world().get<PhysicsWorld>();
    return p &&
           p->raycast(rb.worldCenterOfMass(), -transform().up(), reach, nullptr, QueryTriggers::Ignore, &gameObject());
}

void VehicleController::fixedUpdate() {
    readInputs();
    Rigidbody* rb = body();
    if (!rb) return;
    Vector3 fwd = kit::flatForward(transform());
    Vector3 v = rb->velocity();
    float along = Vector3::dot(v, fwd);  // m/s, negative when going backwards
    // Leaves before the surface test, so `grounded` keeps its last value while the body is
    // kinematic.
    if (rb->isKinematic) {
        speed_ = 0;
        return;
    }
    bool wasGrounded = grounded;
    grounded = touchingSurface(*rb);
    float dt = world().time().fixedDeltaTime;
    if (!grounded) {
        airborne_ += dt;
        // Keeps the fastest fall of the whole jump, since the velocity at the moment of landing
        // may already be reduced.
        fallSpeed_ = std::max(fallSpeed_, -v.y);
    } else {
        // Back in the water after a jump: a splash, louder the harder the landing.
        if (!wasGrounded && airborne_ > 0.25f)
            if (AudioSource* sp = splashSound.get()) {
                // A fall of 6 m/s gives 0.3 + 0.5 = 0.8 of the maximum volume; from 8.4 m/s up it
                // is full.
                sp->volume = splashSoundMaxVolume * Mathf::clamp01(0.3f + fallSpeed_ / 12);
                sp->play();
            }
        airborne_ = 0;
        fallSpeed_ = 0;
    }
    float top = std::max(topSpeed, 0.0f) / kKmh;
    float reverseTop = std::max(reverseTopSpeed, 0.0f) / kKmh;

    // Gears: brake at a standstill engages reverse; gas at a standstill goes forward again.
    constexpr float kStandstill = 0.6f;
    // The throttle test keeps gas and brake held together from engaging reverse. In reverse, gas
    // first has to slow the vehicle to within 0.6 m/s of rest before the gear changes back.
    if (!reverse_ && brake_ > 0.05f && along < kStandstill && throttle_ < 0.05f)
        reverse_ = true;
    else if (reverse_ && throttle_ > 0.05f && along > -kStandstill)
        reverse_ = false;

    float accel = 0;  // along the heading, m/s^2
    // Returns an acceleration in the direction in which `speedNow` is measured. Dividing by dt
    // gives the value that lands exactly on the limit in one step, so dt must not be zero. With a
    // limit of 16.67 m/s, dt 0.02 and full input, 10 m/s gets the full 8, 16.6 m/s only about 3.5,
    // and 20 m/s gets -12. A limit of 0 brakes to a stop.
    auto limitTowards = [&](float speedNow, float limit, float input) {
        // Full pull up to the limit, then just what holds it there; above it, slow down.
        if (limit <= 0) return -Mathf::clamp(speedNow / dt, -brakeDeceleration, brakeDeceleration);
        if (speedNow > limit) return -std::min(brakeDeceleration, (speedNow - limit) / dt);
        return std::min(input * acceleration, (limit - speedNow) / dt);
    };
    if (grounded) {
        if (!reverse_) {
            if (throttle_ > 0)
                accel = limitTowards(along, top, throttle_);
            else if (along > top)
                accel = limitTowards(along, top, 0);
            if (brake_ > 0 && along > 0) accel -= brake_ * brakeDeceleration;
        } else {
            // Speed is measured backwards here so the same limiter serves both gears; its result
            // is negated to point along the heading again.
            float back = -along;
            if (brake_ > 0)
                accel = -limitTowards(back, reverseTop, brake_);
            else if (back > reverseTop)
                accel = -limitTowards(back, reverseTop, 0);
            if (throttle_ > 0 && along < 0) accel += throttle_ * brakeDeceleration;
        }
        // Coasting: water (or rolling) drag, lighter at speed so a planing hull runs on.
        if (throttle_ <= 0 && brake_ <= 0) accel -= along * waterDrag;
        // Don't let braking or drag push through zero into the other direction.
        float next = along + accel * dt;
        // Braking from 0.1 m/s at -12 with dt 0.02 would end at -0.14, so the acceleration becomes
        // -5, which stops at exactly 0. Crossing zero is allowed only when the pedal for the
        // current gear is pulling that way.
        if ((along > 0 && next < 0 && !(reverse_ && brake_ > 0)) ||
            (along < 0 && next > 0 && !(!reverse_ && throttle_ > 0)))
            accel = -along / dt;
        // A planing hull rides over the water: take back the float's drag along the heading,
        // so only the coasting drag above slows it.
        if (mode == Mode::Boat)
            if (auto* b = gameObject().getComponent<Buoyancy>()) accel += along * b->waterDrag * b->submersion();
        // `accel` is in m/s^2 with no mass multiplied in, so the force mode has to match. The
        // buoyancy term is added after the zero-crossing check, which therefore judges only pedals
        // and coasting drag.
        rb->addForce(fwd * accel, ForceMode::Acceleration);

        // Grip: most sideways sliding goes each second, so the craft carves instead of drifting.
        Vector3 lateral = v - fwd * along;
        // Vertical motion is left out so that grip doesn't damp falling or bobbing.
        lateral.y = 0;
        // With grip 4 and dt 0.02, each step removes 8% of the slide. The cap at 1 keeps a large
        // grip from reversing it.
        rb->addForce(lateral * -std::min(1.0f, lateralGrip * dt), ForceMode::VelocityChange);
    }

    // Steering: turning needs way on. A boat's nose goes the way it is steered in either
    // direction, so left stays left when backing; a car backs like a car, the nose swinging
    // opposite to the wheel.
    float way = Mathf::clamp01(std::fabs(along) / 4.0f);
    float backing = mode == Mode::Car && along < 0 ? -1.0f : 1.0f;
    float yawRate = grounded ? steer_ * turnRate * way * backing : 0.0f;
    float frac = top > 0 ? Mathf::clamp01(std::fabs(along) / top) : 0.0f;
    float pitch = mode == Mode::Boat ? -planingLift * frac : 0.0f;  // bow up at speed
    float roll = mode == Mode::Boat ? -steer_ * 8 * frac : 0.0f;    // lean into the turn
    // Skipped in the air, so the controls can't turn or level the craft during a jump.
    if (grounded) kit::steerUpright(*rb, yawRate, pitch, roll, 4);

    // Replaces whatever setSpeed stored, and the absolute value keeps it positive in reverse.
    speed_ = std::fabs(Vector3::dot(rb->velocity(), fwd)) * kKmh;
}

void VehicleController::update() {
    if (loopsPending_) startLoops();
    applyAudio();
}

// Clears the pending flag, then sets it again if a loop's source isn't active yet, so update
// retries every frame until both could be started. Sources already playing are left alone rather
// than restarted.
void VehicleController::startLoops() {
    AudioSource* src = engineSound.get();
    if (!src) src = gameObject().getComponent<AudioSource>();
    loopsPending_ = false;
    for (AudioSource* a : {src, waterSound.get()}) {
        if (!a || a->isPlaying()) continue;
        if (a->isActiveAndEnabled())
            a->play();
        else
            loopsPending_ = true;
    }
}

void VehicleController::applyAudio() {
    AudioSource* src = engineSound.get();
    if (!src) src = gameObject().getComponent<AudioSource>();
    // Both speeds are in km/h, and the floor of 1 avoids dividing by zero. Reverse is scaled by
    // its own top speed, so 20 of 20 km/h sounds as fast as 60 of 60.
    float top = std::max(reverse_ ? reverseTopSpeed : topSpeed, 1.0f);
    float frac = Mathf::clamp01(speed_ / top);
    if (src) {
        src->pitch = Mathf::lerp(engineSoundMinPitch, engineSoundMaxPitch, frac);
        // Throttle counts here but not for the pitch, so gas at a standstill changes the loudness
        // before the vehicle moves.
        src->volume = Mathf::lerp(engineSoundMinVolume, engineSoundMaxVolume, std::max(frac, throttle_));
    }
    if (AudioSource* b = brakeSound.get()) b->volume = brakeSoundMaxVolume * brake_ * frac;
    if (AudioSource* w = waterSound.get()) w->volume = grounded ? waterSoundMaxVolume * frac : 0.0f;
}

void VehicleController::onEnable() {
    startLoops();
    // Sets the levels right away, so the loops don't wait for the first update to get them.
    applyAudio();
}

void VehicleController::onDisable() {
    AudioSource* src = engineSound.get();
    if (!src) src = gameObject().getComponent<AudioSource>();
    for (AudioSource* a : {src, waterSound.get()})
        if (a) a->stop();
}

void VehicleController::onCollisionEnter(const Collision& c) {
    AudioSource* src = crashSound.get();
    if (!src) return;
    float hit = c.relativeVelocity.magnitude();
    // Bumps below 3 are silent; a hit of 10 plays at half the maximum volume, and 20 or more at
    // full.
    if (hit < 3) return;
    src->volume = crashSoundMaxVolume * Mathf::clamp01(hit / 20);
    src->play();
}

// --- follow camera ---------------------------------------------------------------------------

void FollowCamera::bind(TypeBuilder<FollowCamera>& t) {
    t.field("target", &FollowCamera::target);
    t.field("distance", &FollowCamera::distance);
    t.field("height", &FollowCamera::height);
    t.field("heightDamping", &FollowCamera::heightDamping);
    t.field("rotationDamping", &FollowCamera::rotationDamping);
    t.field("lookAtHeight", &FollowCamera::lookAtHeight);
}

// A null object clears the target, after which the camera stays where it is.
void FollowCamera::setTarget(GameObject* go) { target.reset(go ? &go->transform() : nullptr); }

void FollowCamera::snap() {
    Transform* t = target.get();
    if (!t) return;
    // Uses only the target's yaw, so its pitch and roll don't swing the camera. `back` points
    // along the heading and is subtracted: a target at the origin with yaw 0 puts the camera at
    // (0, 3, -10) with the default distances.
    Vector3 back = Quaternion::euler(0, kit::yawOf(*t), 0) * Vector3::forward();
    Vector3 pos = t->position() - back * distance;
    pos.y = t->position().y + height;
    transform().setPosition(pos);
    transform().lookAt(t->position() + Vector3::up() * lookAtHeight);
}

void FollowCamera::lateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    float dt = world().time().deltaTime;
    Vector3 here = transform().position();
    Vector3 tp = t->position();
    // First frame, or far away (a new target): jump into place.
    if ((here - tp).sqrMagnitude() > (distance + height) * (distance + height) * 16) {
        // Reached when the camera is over four times distance + height away, 52 units by default;
        // both sides are compared squared.
        snap();
        return;
    }
    Vector3 toCam = here - tp;
    // The heading is worked out from where the camera stands rather than stored, so smoothing
    // carries on correctly after a snap or an outside move. A camera at -x from the target yields
    // 90 degrees.
    float currentYaw = std::atan2(-toCam.x, -toCam.z) * Mathf::Rad2Deg;
    float yaw = Mathf::lerpAngle(currentYaw, kit::yawOf(*t), rotationDamping * dt);
    float y = Mathf::lerp(here.y, tp.y + height, heightDamping * dt);
    Vector3 back = Quaternion::euler(0, yaw, 0) * Vector3::forward();
    // Only heading and height lag behind; the horizontal distance is restored in full every frame.
    Vector3 pos = tp - back * distance;
    pos.y = y;
    transform().setPosition(pos);
    transform().lookAt(tp + Vector3::up() * lookAtHeight);
}

}  // namespace engine
