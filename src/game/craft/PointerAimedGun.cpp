/*
 * Each frame this casts a ray from the pointer through the main camera, stores the aim point it
 * yields and turns the weapon to face it. A click then launches shells from the spawn point along
 * the weapon's rotation, with smoke and sound. While the controls are locked, clicks are ignored
 * and the weapon eases back to its rest rotation, but the zoom still runs.
 */
#include "game/craft/PointerAimedGun.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Shooting.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

void PointerAimedGun::bind(engine::TypeBuilder<PointerAimedGun>& t) {
    using S = PointerAimedGun;
    t.field("projectile", &S::projectile).field("weapon", &S::weapon);
    t.field("spawnProjectilePosition", &S::spawnProjectilePosition);
    t.field("projectileVelocity", &S::projectileVelocity).field("projectileLife", &S::projectileLife);
    t.field("smokeParticles", &S::smokeParticles).field("shotSound", &S::shotSound);
    t.field("lockControls", &S::lockControls).field("mousePosition", &S::mousePosition);
    t.field("camOriginalRotation", &S::camOriginalRotation).field("shellsFired", &S::shellsFired);
}

void PointerAimedGun::start() {
    if (engine::GameObject* cam = engine::mainCamera(world())) camOriginalRotation = cam->transform().eulerAngles();
}

void PointerAimedGun::update() {
    engine::Input* in = world().get<engine::Input>();
    engine::GameObject* w = weapon.get();
    // Aim point: where the pointer's ray through the main camera meets something solid, else a
    // point far along it.
    if (engine::GameObject* cam = engine::mainCamera(world()); cam && in) {
        // Worked out before the lock is checked, so `mousePosition` follows the pointer even while
        // the controls are locked.
        engine::Ray ray = engine::screenPointToRay(*cam, in->mousePosition());
        engine::RaycastHit hit;
        auto* physics = world().get<engine::PhysicsWorld>();
        // The ray searches 600 units (150 * 4), so a target 400 away is aimed at exactly; only a
        // miss falls back to the point at 150.
        if (physics && physics->raycast(ray.origin, ray.direction, kAimDistance * 4, &hit,
                                        engine::QueryTriggers::Ignore, w))
            mousePosition = hit.point;
        else
            mousePosition = ray.point(kAimDistance);
    }
    if (!lockControls) {
        // Must come before spawn(), which reads the weapon's rotation: the shell then leaves along
        // this frame's aim, not the last one's.
        if (w) w->transform().lookAt(mousePosition);
        const bool clicked = in && in->getMouseButtonDown(0);
        if (clicked) spawn();
        if (clicked) spawn();  // the button is read twice: one click, two shells
        zoom();
        return;
    }
    if (w) {
        engine::Transform& t = w->transform();
        // Each frame covers a `deltaTime` share of the angle that is left, so a frame of 0.02 s
        // closes 2% of it and the return slows down as it nears rest.
        t.setLocalRotation(
            engine::Quaternion::slerp(t.localRotation(), engine::Quaternion::identity(), world().time().deltaTime));
    }
    zoom();
}

void PointerAimedGun::spawn() {
    engine::Transform* at = spawnProjectilePosition.get();
    engine::GameObject* w = weapon.get();
    // Without a spawn point or weapon nothing happens and nothing is counted, whereas a missing
    // `projectile` still gives smoke, sound and a count.
    if (!at || !w) return;
    const engine::Vector3 pos = at->position();
    const engine::Quaternion rot = w->transform().rotation();
    if (engine::GameObject* shell = projectile.get())
        engine::launchProjectile(world(), *shell, pos, rot, projectileVelocity, projectileLife);
    if (engine::GameObject* smoke = smokeParticles.get()) engine::spawnCopy(world(), *smoke, pos, rot, 3);
    if (auto* src = gameObject().getComponent<engine::AudioSource>(); src && !shotSound.empty())
        src->playOneShot(shotSound);
    ++shellsFired;
}

void PointerAimedGun::zoom() {
    engine::Input* in = world().get<engine::Input>();
    const float target = in && in->getMouseButton(1) ? 55.0f : 90.0f;
    if (engine::Camera* cam = engine::Camera::main(world()))
        cam->fieldOfView = engine::easeFieldOfView(cam->fieldOfView, target, 2 * world().time().deltaTime);
}
