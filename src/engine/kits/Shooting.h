#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class ShootTarget;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 point(float d) const { return origin + direction * d; }
};

// A ray from a camera object through a screen point (pixels, origin bottom left), using the
// camera's field of view (vertical, degrees; 60 without a Camera) and the device screen size.
Ray screenPointToRay(const GameObject& camera, const Vector2& screenPoint);
// The screen size the kits use: the Device service's, else 1280x720.
Vector2 screenSize(World& w);
// The main camera: tagged "MainCamera", else the first object with a Camera.
GameObject* mainCamera(World& w);

// Physical shells, for guns whose rounds fly instead of hitting at once: a copy of the `shell`
// template (activated, at the root) at the pose, pushed once with `force` along its own forward
// axis (a force over one physics step), destroyed after `life` scaled seconds (0: kept).
// Returns the copy.
GameObject* launchProjectile(World& w, const GameObject& shell, const Vector3& position, const Quaternion& rotation,
                             float force, float life);
// A copy of an effect template (muzzle smoke, an explosion), activated, at the pose; destroyed
// after `life` scaled seconds (0: kept).
GameObject* spawnCopy(World& w, const GameObject& original, const Vector3& position, const Quaternion& rotation,
                      float life = 0);
// Moves a field of view towards a target by linear interpolation with `factor` (clamped to 1),
// so a zoom eases in over frames and never snaps.
float easeFieldOfView(float current, float target, float factor);

// A first-person gun: each shot casts a ray from the camera through the touch point and damages
// the ShootTarget it hits. A shot is refused while the cooldown runs or the gun is disabled.
// Game code extends it by subclassing (onShot/onHit) or through the callbacks.
class Gun : public Behaviour {
public:
    ENGINE_TYPE(Gun, Behaviour, "Gun",
                "a first-person gun: a ray from the camera through the touch point, with a cooldown")
    static void bind(TypeBuilder<Gun>& t);

    Ref<GameObject> cameraObject;  // empty: the main camera
    float cooldown = 0.25f;        // seconds between shots
    float range = 200;
    float damage = 25;
    float hitForce = 5;       // impulse on a hit body
    bool fireOnTouch = true;  // fire on each touch/click that begins (Input)
    int shots = 0;            // shots fired
    int hits = 0;             // shots that hit a target

    std::function<void(Gun&)> shotCallback;
    std::function<void(Gun&, ShootTarget*, const RaycastHit&)> hitCallback;

    // Fires through a screen point; false when refused. The screen centre without one.
    bool fire();
    bool fireAt(const Vector2& screenPoint);
    bool canFire() const;
    const RaycastHit& lastHit() const { return lastHit_; }

    void update() override;

protected:
    // Hooks for game code: after each shot, after each hit (target null when the hit object is
    // not a ShootTarget; not called on a miss).
    virtual void onShot() {}
    virtual void onHit(ShootTarget* target, const RaycastHit& hit) {}

private:
    double lastShot_ = -1e9;
    RaycastHit lastHit_;
};

// Something to shoot: takes damage until its health is gone, then dies once.
class ShootTarget : public Behaviour {
public:
    ENGINE_TYPE(ShootTarget, Behaviour, "ShootTarget",
                "something to shoot: takes damage until its health is gone, then dies once")
    static void bind(TypeBuilder<ShootTarget>& t);

    float health = 100;
    float maxHealth = 100;
    bool dead = false;
    bool deactivateOnDeath = false;

    std::function<void(ShootTarget&, float)> damageCallback;
    std::function<void(ShootTarget&)> deathCallback;

    void takeDamage(float amount);
    void revive();

protected:
    virtual void onDamage(float amount) {}
    virtual void onDeath() {}
};

}  // namespace engine
