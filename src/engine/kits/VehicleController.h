#pragma once
#include "engine/core/Component.h"
#include "engine/kits/HoldButton.h"

namespace engine {

class Rigidbody;
class AudioSource;

// An arcade vehicle on a Rigidbody: a boat (planes on the water, carves through turns) or a
// car (grips the ground). Input comes from four hold buttons and from the direct input values,
// whichever is larger. Speeds are in km/h.
//
// Brake while moving forward slows down; once nearly stopped, holding brake engages reverse
// gear and drives backwards (up to `reverseTopSpeed`); gas while in reverse brakes, then
// switches back to a forward gear. Backing, a boat's nose goes the way it is steered; a car's
// swings the other way, as its wheels make it.
class VehicleController : public Behaviour {
public:
    ENGINE_TYPE(VehicleController, Behaviour, "VehicleController",
                "drives a boat or car from throttle and steering: engine, grip, speed")
    static void bind(TypeBuilder<VehicleController>& t);

    enum class Mode { Boat, Car };
    Mode mode = Mode::Boat;

    // --- tuning ---
    float topSpeed = 60;           // km/h; the game rewrites it
    float reverseTopSpeed = 20;    // km/h
    float acceleration = 8;        // m/s^2 at full throttle from rest
    float brakeDeceleration = 12;  // m/s^2
    float turnRate = 70;           // degrees per second at full steer and speed
    float lateralGrip = 4;         // sideways velocity removed per second (boats carve)
    float waterDrag = 0.3f;        // linear slowdown per second with no throttle
    float planingLift = 4;         // bow-up trim at speed, degrees
    bool grounded = true;          // car: wheels on the ground; boat: hull in the water (read)

    // --- inputs ---
    Ref<HoldButton> gasButton, brakeButton, leftButton, rightButton;
    float throttleInput = 0;  // 0..1
    float brakeInput = 0;     // 0..1
    float steerInput = 0;     // -1 (left) .. +1 (right)
    bool canControl = true;

    // --- sound levels (the engine AudioSource on this object follows them) ---
    float brakeSoundMaxVolume = 0.2f;
    float crashSoundMaxVolume = 0.5f;
    float engineSoundMaxPitch = 2.0f;
    float engineSoundMinPitch = 0.75f;
    float engineSoundMaxVolume = 0.05f;
    float engineSoundMinVolume = 0.85f;
    Ref<AudioSource> engineSound;  // empty: the AudioSource on this object, if any
    Ref<AudioSource> brakeSound;   // optional: louder the harder it brakes at speed
    Ref<AudioSource> crashSound;   // optional: played on hard hits, louder the harder
    // Optional: the rush of water along the hull, louder with speed while in the water, and a
    // splash when the hull comes down after a moment in the air (louder the harder it lands).
    Ref<AudioSource> waterSound;
    Ref<AudioSource> splashSound;
    float waterSoundMaxVolume = 0.6f;
    float splashSoundMaxVolume = 0.9f;

    // --- state ---
    // Current speed along the vehicle's heading, km/h, never negative.
    float speed() const { return speed_; }
    // Sets the speed along the heading at once (0 stops the vehicle).
    void setSpeed(float kmh);
    bool reverseGear() const { return reverse_; }
    // Last throttle/brake/steer after combining buttons and direct input.
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float steer() const { return steer_; }

    void start() override;
    // The engine and the water loops run while the player has the controls.
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const Collision& c) override;

private:
    Rigidbody* body();
    bool touchingSurface(Rigidbody& rb);
    void readInputs();
    void applyAudio();
    void startLoops();
    // The engine and water loops start once their objects are live: a craft enabled in the same
    // activation as its sound children would otherwise ask before the children are on.
    bool loopsPending_ = false;
    Ref<Rigidbody> body_;
    float speed_ = 0;
    bool reverse_ = false;
    float throttle_ = 0, brake_ = 0, steer_ = 0;
    float airborne_ = 0;  // seconds the hull has been out of the water
    float fallSpeed_ = 0; // downward speed while airborne, m/s
};

// Chases a target from behind and above, smoothing height and heading.
class FollowCamera : public Behaviour {
public:
    ENGINE_TYPE(FollowCamera, Behaviour, "FollowCamera", "a chase camera that follows a vehicle from behind")
    static void bind(TypeBuilder<FollowCamera>& t);

    Ref<Transform> target;
    float distance = 10;
    float height = 3;
    float heightDamping = 2;
    float rotationDamping = 3;
    float lookAtHeight = 1;

    void setTarget(GameObject* go);
    void setTarget(Transform* t) { target.reset(t); }
    // Puts the camera in its place behind the target at once.
    void snap();

    void lateUpdate() override;
};

}  // namespace engine
