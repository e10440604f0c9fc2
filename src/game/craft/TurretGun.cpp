/*
 * On-screen buttons drive this gun: direction buttons start tweens on the barrel and stop() pauses
 * them, while shoot() launches a shell and lowers the shot count kept in GameManager. The zoom
 * buttons only set flags, which update() turns into a gradual change of the main camera's field of
 * view. SpawnProjectile() reads the shared count to notice the last shot, so it has to run before
 * shoot() lowers it.
 */
#include "game/craft/TurretGun.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/Shooting.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

void TurretGun::bind(engine::TypeBuilder<TurretGun>& t) {
    using S = TurretGun;
    t.field("projectile", &S::projectile).field("weapon", &S::weapon);
    t.field("spawnProjectilePosition", &S::spawnProjectilePosition);
    t.field("projectileVelocity", &S::projectileVelocity).field("projectileLife", &S::projectileLife);
    t.field("weaponLight", &S::weaponLight).field("smokeParticles", &S::smokeParticles);
    t.field("fireparticeld", &S::fireparticeld);
    t.field("camin", &S::camin).field("camout", &S::camout).field("ok", &S::ok);
    t.method("up", &S::up).method("down", &S::down).method("right", &S::right).method("left", &S::left);
    t.method("stop", &S::stop).method("shoot", &S::shoot).method("shootcount", &S::shootcount);
    t.method("camerzoomin", &S::camerzoomin).method("camerzoomout", &S::camerzoomout);
    t.method("SpawnProjectile", &S::SpawnProjectile);
}

void TurretGun::turn(char axis, float degrees, float speed) {
    engine::GameObject* w = weapon.get();
    if (!w) return;
    // A release leaves the barrel's tweens paused, so they are resumed before the next turn
    // begins.
    game::resumeTweens(w);
    engine::TweenArgs args;
    if (axis == 'x')
        args.setX(degrees);
    else
        args.setY(degrees);
    engine::Tween::rotateTo(*w, args.setSpeed(speed).setEase(engine::Ease::Linear).setLocal());
}

// The barrel's limits: raised to -17 degrees, level at 0. Sideways the targets lie three full
// turns away, so a turn goes on until the button is let go.
void TurretGun::up() {
    // Only this direction sets the shared flag; the other three clear it, and stop() leaves it as
    // it was.
    GameManager::Instance().up = true;
    turn('x', -17, 10);
}

void TurretGun::down() {
    GameManager::Instance().up = false;
    turn('x', 0, 10);
}

void TurretGun::right() {
    GameManager::Instance().up = false;
    turn('y', 1080, 20);
}

void TurretGun::left() {
    GameManager::Instance().up = false;
    turn('y', -1080, 20);
}

void TurretGun::stop() { game::pauseTweens(weapon.get()); }

void TurretGun::shoot() {
    GameManager& g = GameManager::Instance();
    g.shootcheck = true;
    SpawnProjectile();
    engine::Log::debug("ShootFromMouse", "bdfbdj");
    // Lowered after the launch on purpose of order: with one shot left, SpawnProjectile() still
    // sees 1 and sets `ok`, and only then does the count reach 0.
    g.shoot -= 1;
}

void TurretGun::shootcount() {
    GameManager& g = GameManager::Instance();
    // With one shot left, the count and `shootcheck` stay untouched until SpawnProjectile() has
    // set `ok`.
    if (g.shoot == 1 && !ok) return;
    g.shoot -= 1;
    engine::Log::debug("ShootFromMouse", std::to_string(g.shoot));
    g.shoot -= 1;
    g.shootcheck = false;
}

void TurretGun::camerzoomin() {
    // The zoom methods always write both flags, so at most one is set by them and the latest
    // button wins.
    camin = true;
    camout = false;
}

void TurretGun::camerzoomout() {
    camin = false;
    camout = true;
}

void TurretGun::SpawnProjectile() {
    engine::Transform* at = spawnProjectilePosition.get();
    engine::GameObject* w = weapon.get();
    // Both are needed for the shell's position and direction; the shell, smoke and flame templates
    // are each optional.
    if (!at || !w) return;
    const engine::Vector3 pos = at->position();
    // The shell leaves along the barrel as the world sees it, so it still flies true once the
    // ship carrying the turret has turned.
    const engine::Quaternion rot = w->transform().rotation();
    // The shell and both effects share one position and rotation, taken once, so they line up at
    // the muzzle.
    if (engine::GameObject* shell = projectile.get())
        engine::launchProjectile(world(), *shell, pos, rot, projectileVelocity, projectileLife);
    game::playDefaultClip(weaponLight.get());
    if (engine::GameObject* smoke = smokeParticles.get()) engine::spawnCopy(world(), *smoke, pos, rot, kEffectLife);
    if (engine::GameObject* flame = fireparticeld.get()) engine::spawnCopy(world(), *flame, pos, rot, kEffectLife);
    game::playAudio(w);
    if (GameManager::Instance().shoot == 1) ok = true;
}

// Until a zoom button is first used neither flag is set and the camera's field of view is left
// alone. After that the easing goes on every frame towards 40 or 60, even once the button is let
// go.
void TurretGun::update() {
    float target;
    if (camin)
        target = kZoomIn;
    else if (camout)
        target = kZoomOut;
    else
        return;
    if (engine::Camera* cam = engine::Camera::main(world()))
        cam->fieldOfView = engine::easeFieldOfView(cam->fieldOfView, target, 2 * world().time().deltaTime);
}
