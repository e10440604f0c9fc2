#pragma once
// The ship's turret gun, worked by on-screen buttons: the direction buttons turn the barrel
// with tweens while held, the fire button launches a shell with its muzzle flash, smoke, fire
// and sound and counts the shot, and the zoom buttons ease the main camera's view in and out.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class TurretGun : public engine::Behaviour {
public:
    ENGINE_TYPE(TurretGun, engine::Behaviour, "ShootFromMouse",
                "turns the turret gun from on-screen buttons, fires shells with effects, counts shots, zooms")

    engine::Ref<engine::GameObject> projectile;  // shell template, copied per shot
    engine::Ref<engine::GameObject> weapon;      // the barrel; its audio source is the shot sound
    engine::Ref<engine::Transform> spawnProjectilePosition;
    float projectileVelocity = 2000;  // force along the new shell's forward axis
    float projectileLife = 6;         // seconds
    engine::Ref<engine::GameObject> weaponLight;  // muzzle flash: its default clip plays per shot
    engine::Ref<engine::GameObject> smokeParticles, fireparticeld;  // effect templates
    bool camin = false, camout = false;
    bool ok = false;  // the last shot has been fired

    // Zoom targets (vertical field of view, degrees).
    static constexpr float kZoomIn = 40, kZoomOut = 60;
    // Muzzle smoke and fire burn out after this many seconds.
    static constexpr float kEffectLife = 3;

    void update() override;

    void up();
    void down();
    void right();
    void left();
    void stop();
    void shoot();
    void shootcount();
    void camerzoomin();
    void camerzoomout();
    void SpawnProjectile();

    static void bind(engine::TypeBuilder<TurretGun>& t);

private:
    void turn(char axis, float degrees, float speed);
};
