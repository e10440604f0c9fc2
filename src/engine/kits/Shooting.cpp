/*
 * Turns screen points into shots, applies their damage, and offers helpers for cameras and spawned
 * copies. A touch, a click or a call to fire() ends in fireAt(), which checks the cooldown, builds
 * a ray through the camera, casts it and passes a hit to the target found on the struck object or
 * its parents. The target keeps its own health and reports damage before death. Hooks and
 * callbacks run in the middle of these steps, so state that guards against repeats is set before
 * they are called.
 */
#include "engine/kits/Shooting.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Vector2 screenSize(World&) {
    return {static_cast<float>(Camera::screenWidth()), static_cast<float>(Camera::screenHeight())};
}

// An object tagged as the main camera wins over the active Camera component and need not have one
// itself; screenPointToRay() copes with that.
GameObject* mainCamera(World& w) {
    if (GameObject* tagged = w.findWithTag("MainCamera")) return tagged;
    if (Camera* c = Camera::active(w)) return c->gameObjectPtr();
    return nullptr;
}

Ray screenPointToRay(const GameObject& camera, const Vector2& sp) {
    if (auto* cam = camera.getComponent<Camera>()) return cam->screenPointToRay(sp);
    // No Camera component: a 60 degree view over the whole screen.
    Vector2 size = screenSize(camera.world());
    // Half the vertical view is 30 degrees. On a 1920 x 1080 screen the point (960, 540) looks
    // straight ahead and (960, 1080) looks 30 degrees up.
    float h = std::tan(30 * Mathf::Deg2Rad);
    float aspect = size.y > 0 ? size.x / size.y : 16.0f / 9.0f;
    float nx = size.x > 0 ? sp.x / size.x * 2 - 1 : 0;
    float ny = size.y > 0 ? sp.y / size.y * 2 - 1 : 0;
    Vector3 local{nx * h * aspect, ny * h, 1};
    const Transform& t = camera.transform();
    return {t.position(), (t.rotation() * local).normalized()};
}

GameObject* spawnCopy(World& w, const GameObject& original, const Vector3& position, const Quaternion& rotation,
                      float life) {
    GameObject* copy = w.instantiate(original);
    if (!copy) return nullptr;
    // The pose is set before activation, so a copy of an inactive original comes to life already
    // in place. A life of zero or less leaves the copy in the world until something else removes
    // it.
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    copy->setActive(true);
    if (life > 0) w.destroy(copy, life);
    return copy;
}

GameObject* launchProjectile(World& w, const GameObject& shell, const Vector3& position, const Quaternion& rotation,
                             float force, float life) {
    GameObject* copy = spawnCopy(w, shell, position, rotation, life);
    if (!copy) return nullptr;
    // Only a body on the copy's root is pushed; without one the copy is still returned, just not
    // launched.
    if (auto* body = copy->getComponent<Rigidbody>()) body->addForce(copy->transform().forward() * force);
    return copy;
}

// A factor above 1 lands on the target instead of passing it; from 60 to 30 with factor 0.25 gives
// 52.5.
float easeFieldOfView(float current, float target, float factor) {
    return Mathf::lerp(current, target, Mathf::clamp01(factor));
}

void Gun::bind(TypeBuilder<Gun>& t) {
    t.field("cameraObject", &Gun::cameraObject);
    t.field("cooldown", &Gun::cooldown);
    t.field("range", &Gun::range);
    t.field("damage", &Gun::damage);
    t.field("hitForce", &Gun::hitForce);
    t.field("fireOnTouch", &Gun::fireOnTouch);
    t.field("shots", &Gun::shots);
    t.field("hits", &Gun::hits);
    t.method("Fire", [](Gun& g, const MethodArg&) { g.fire(); });
}

bool Gun::canFire() const {
    if (!isActiveAndEnabled()) return false;
    return world().time().time - lastShot_ >= static_cast<double>(cooldown);
}

bool Gun::fire() {
    Vector2 size = screenSize(world());
    return fireAt(size * 0.5f);
}

// Returns whether a shot was taken, not whether it struck: a miss is true and leaves lastHit_ as
// it was, a refusal by the cooldown is false.
bool Gun::fireAt(const Vector2& screenPoint) {
    if (!canFire()) return false;
    GameObject* cam = cameraObject.get();
    if (!cam) cam = mainCamera(world());
    Ray ray;
    if (cam) {
        ray = screenPointToRay(*cam, screenPoint);
    } else {
        ray = {transform().position(), transform().forward()};
    }
    // Stamped before the callbacks, so with a positive cooldown one that fires again is refused
    // instead of recursing.
    lastShot_ = world().time().time;
    ++shots;
    onShot();
    if (shotCallback) shotCallback(*this);

    PhysicsWorld* physics = world().get<PhysicsWorld>();
    RaycastHit hit;
    if (!physics || !physics->raycast(ray.origin, ray.direction, range, &hit, QueryTriggers::Collide, &gameObject()))
        return true;
    lastHit_ = hit;
    ShootTarget* target = hit.gameObject ? hit.gameObject->getComponentInParent<ShootTarget>() : nullptr;
    // A dead or disabled target is treated as scenery: no hit is counted and the callbacks get
    // null, but the impulse below still applies.
    if (target && (target->dead || !target->isActiveAndEnabled())) target = nullptr;
    if (target) {
        ++hits;
        target->takeDamage(damage);
    }
    if (hit.rigidbody && hitForce > 0)
        hit.rigidbody->addForceAtPosition(ray.direction * hitForce, hit.point, ForceMode::Impulse);
    onHit(target, hit);
    if (hitCallback) hitCallback(*this, target, hit);
    return true;
}

void Gun::update() {
    if (!fireOnTouch) return;
    Input* in = world().get<Input>();
    if (!in) return;
    // Touches that land on on-screen controls work those controls, not the trigger.
    EventSystem* ui = world().get<EventSystem>();
    auto onUi = [ui](Vector2 p) { return ui && ui->hitTest(p) != nullptr; };
    for (const Touch& t : in->touches())
        if (t.phase == TouchPhase::Began && !onUi(t.position)) fireAt(t.position);
    // The mouse is read only when there are no touches, so a press reported as both does not fire
    // twice.
    if (in->touchCount() == 0 && in->getMouseButtonDown(0) && !onUi(in->mousePosition())) fireAt(in->mousePosition());
}

void ShootTarget::bind(TypeBuilder<ShootTarget>& t) {
    t.field("health", &ShootTarget::health);
    t.field("maxHealth", &ShootTarget::maxHealth);
    t.field("dead", &ShootTarget::dead);
    t.field("deactivateOnDeath", &ShootTarget::deactivateOnDeath);
    t.method(
        "TakeDamage",
        [](ShootTarget& s, const MethodArg& a) { s.takeDamage(TypeBuilder<ShootTarget>::argAs<float>(a)); }, "float");
    t.method("Revive", &ShootTarget::revive);
}

// Health may be below zero while the damage callbacks run: 30 less 50 shows them -20, and it
// becomes 0 only on death.
void ShootTarget::takeDamage(float amount) {
    if (dead || amount <= 0) return;
    health -= amount;
    onDamage(amount);
    if (damageCallback) damageCallback(*this, amount);
    // The callbacks may have healed the target or dealt it a final blow themselves; checking both
    // again keeps death from being reported wrongly or twice.
    if (health > 0 || dead) return;
    health = 0;
    dead = true;
    onDeath();
    if (deathCallback) deathCallback(*this);
    // Switched off last, so the death callbacks still see an active object.
    if (deactivateOnDeath) gameObject().setActive(false);
}

// The object's active state is left alone, so a target switched off on death must also be
// activated by the caller.
void ShootTarget::revive() {
    health = maxHealth;
    dead = false;
}

}  // namespace engine
