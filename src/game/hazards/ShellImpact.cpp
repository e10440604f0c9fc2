/*
 * Decides what a turret shell's contact means and shows the gunner the outcome. A collision with a
 * vessel tag marks a hit, removes the shell and then branches on the level and on g.i, either
 * ending the fight or passing the damage to the ship's FerryHealth. Both collisions and triggers
 * end in landed, which deals with water and road only. The flags marked_ and landed_ are shared by
 * these paths, so contacts in the same frame do not show two marks or land twice.
 */
#include "game/hazards/ShellImpact.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/CarKit.h"
#include "engine/kits/Shooting.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/SceneOps.h"
#include "game/craft/ControlsHider.h"
#include "game/hazards/FerryHealth.h"
#include "game/state/GameManager.h"

void ShellImpact::bind(engine::TypeBuilder<ShellImpact>& t) {
    t.field("Explosion", &ShellImpact::Explosion).field("Splash", &ShellImpact::Splash);
    t.field("HitMark", &ShellImpact::HitMark).field("MissMark", &ShellImpact::MissMark);
}

namespace {

constexpr const char* kTag = "LevelComplete";

// Looked up by name at each use and null when the object or its component is absent, so callers
// test the result.
ControlsHider* hider() {
    engine::GameObject* gp = game::findObject("GamePlay");
    return gp ? gp->getComponent<ControlsHider>() : nullptr;
}

FerryHealth* healthOf(const char* name) {
    engine::GameObject* go = game::findObject(name);
    return go ? go->getComponent<FerryHealth>() : nullptr;
}

// A shell that lands while the ship is being steered ends the fight: the ship controls go
// instead of the target taking damage.
void hideShipControlsAndEnd() {
    if (ControlsHider* h = hider()) {
        h->shipcontrols();
        h->fire();
    }
}

}  // namespace

// The push acts at the point of impact, so a hit off the centre of mass also tips the vessel.
// Switching off the box keeps later shells from striking it, and switching off the drivers stops
// them steering a sinking hull.
void ShellImpact::sink(engine::GameObject& vessel, const engine::Vector3& at, float lift) {
    if (auto* body = vessel.getComponentInParent<engine::Rigidbody>())
        body->addForceAtPosition({0, lift, 0}, at);
    if (engine::GameObject* boom = Explosion.get()) engine::spawnCopy(world(), *boom, at, engine::Quaternion::identity(), 5);
    if (auto* box = vessel.getComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (auto* ai = vessel.getComponent<engine::CarAIDriver>()) ai->setEnabled(false);
    if (auto* car = vessel.getComponent<engine::CarController>()) car->setEnabled(false);
}

void ShellImpact::onCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject;
    if (!other) return;
    GameManager& g = GameManager::Instance();
    const int level = g.i_CurrentLevel;
    // A collision may carry no contact points; the vessel's own position then stands in for the
    // mark and the explosion.
    const engine::Vector3 at = c.contacts.empty() ? other->transform().position() : c.contacts[0].point;
    const bool shelledLevel = level == 7 || level == 10;

    // Comes before landed, so that once the hit mark is shown, water touched in the same frame
    // cannot add a "MISS".
    if (other->tag() == "Projectile" || other->tag() == "Projectile1") mark(HitMark, at);
    if (other->tag() == "Projectile") {
        engine::Log::debug(kTag, other->name());
        // The shell lasts until the end of the frame, so the code below can still use its
        // templates and its world.
        world().destroy(&gameObject());
        if (level == 2) {
            engine::Log::debug(kTag, "ok");
            sink(*other, at, 200000);
            g.gamewin = true;
            g.timer += 5;
            if (ControlsHider* h = hider()) {
                // g.i tells which controls are in use: 1 puts away the ship controls, any other
                // value the turret's.
                if (g.i == 1)
                    h->shipcontrols();
                else
                    h->toopcontrol();
                h->fire();
            }
        } else if (shelledLevel) {
            if (g.i == 1) {
                hideShipControlsAndEnd();
            } else if (FerryHealth* first = healthOf("passangership1")) {
                // The damage goes first because fill is read straight afterwards to see whether
                // this very hit emptied the bar.
                first->damagehealth();
                first->ok();
                if (first->fill() <= 0) {
                    if (level == 7) engine::Log::debug(kTag, "jfoj1");
                    g.enemy += 1;
                    sink(*other, at, 100000);
                    first->ist();
                }
            }
        }
    } else if (other->tag() == "Projectile1") {
        world().destroy(&gameObject());
        if (shelledLevel) {
            g.timer += 5;
            if (g.i == 1) {
                hideShipControlsAndEnd();
            } else if (FerryHealth* second = healthOf("passangership2")) {
                second->damagehealth1();
                // ok1 is called on the first ship's component although the second ship was hit, so
                // it is skipped if "passangership1" cannot be found.
                if (FerryHealth* first = healthOf("passangership1")) first->ok1();
                if (second->fill() <= 0) {
                    engine::Log::debug(kTag, "jfoj");
                    g.enemy += 1;
                    engine::Log::debug(kTag, std::to_string(g.enemy));
                    sink(*other, at, level == 7 ? 100000 : 150000);
                    second->second();
                }
            }
        }
    }
    // A vessel tag passes through without effect, and so does anything else that is neither water
    // nor road: the shell then stays in play.
    landed(*other);
}

void ShellImpact::onTriggerEnter(engine::GameObject& other) { landed(other); }

void ShellImpact::landed(engine::GameObject& other) {
    const bool water = other.tag() == "water";
    if ((!water && other.tag() != "road") || landed_) return;
    landed_ = true;  // gone at the end of the frame; a second surface met meanwhile changes nothing
    engine::Vector3 at = transform().position();
    if (water) {
        // The shell may already be below the surface when the trigger reports it, so splash and
        // mark are raised to the water level. Without a physics world they stay at the shell's
        // height.
        if (auto* physics = world().get<engine::PhysicsWorld>()) at.y = physics->waterLevel(world());
        if (engine::GameObject* splash = Splash.get())
            engine::spawnCopy(world(), *splash, at, engine::Quaternion::identity(), kSplashLife);
    }
    mark(MissMark, at);
    world().destroy(&gameObject());
}

void ShellImpact::mark(const engine::Ref<engine::GameObject>& which, const engine::Vector3& at) {
    engine::GameObject* tmpl = which.get();
    // A missing template leaves marked_ unset, so a later contact can still show its own mark.
    if (marked_ || !tmpl) return;
    marked_ = true;
    // About a fifteenth of the view's height whatever the distance: a text's size on screen
    // falls off with the distance, so its scale grows with it. It stands a little above the spot
    // and a few metres nearer the view, so a splash rising there does not hide it.
    float size = 1;
    engine::Vector3 pos = at;
    if (engine::Camera* cam = engine::Camera::main(world())) {
        engine::Vector3 toView = cam->transform().position() - at;
        const float distance = toView.magnitude();
        // At distance 100 the size is 8, the mark moves 3 towards the view and rises by 3 + 4 = 7.
        // At distance 5 the size stays at 1, which holds up to 12.5, and the mark only rises by
        // 3.5. The test for more than 6 keeps the step under half the way to the view and avoids
        // dividing by zero.
        size = std::max(1.0f, distance * 0.08f);
        if (distance > 6) pos = pos + toView * (3 / distance);
    }
    pos.y += 3 + size * 0.5f;
    if (engine::GameObject* m = engine::spawnCopy(world(), *tmpl, pos, engine::Quaternion::identity(), kMarkLife))
        m->transform().setLocalScale({size, size, size});
}
