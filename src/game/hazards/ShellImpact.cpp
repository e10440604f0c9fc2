#include "game/hazards/ShellImpact.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/CarKit.h"
#include "engine/kits/Shooting.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/SceneOps.h"
#include "game/craft/ControlsHider.h"
#include "game/hazards/FerryHealth.h"
#include "game/state/GameManager.h"

void ShellImpact::bind(engine::TypeBuilder<ShellImpact>& t) { t.field("Explosion", &ShellImpact::Explosion); }

namespace {

constexpr const char* kTag = "LevelComplete";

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
    const engine::Vector3 at = c.contacts.empty() ? other->transform().position() : c.contacts[0].point;
    const bool shelledLevel = level == 7 || level == 10;

    if (other->tag() == "Projectile") {
        engine::Log::debug(kTag, other->name());
        world().destroy(&gameObject());
        if (level == 2) {
            engine::Log::debug(kTag, "ok");
            sink(*other, at, 200000);
            g.gamewin = true;
            g.timer += 5;
            if (ControlsHider* h = hider()) {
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
    landed(*other);
}

void ShellImpact::onTriggerEnter(engine::GameObject& other) { landed(other); }

void ShellImpact::landed(engine::GameObject& other) {
    if (other.tag() == "water" || other.tag() == "road") world().destroy(&gameObject());
}
