#include "app/autoplay/ShipPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/autoplay/Autopilot.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/craft/TurretGun.h"
#include "game/level/GameController.h"
#include "game/missions/CheckpointChain.h"
#include "game/state/GameManager.h"

namespace app {

namespace {

constexpr float kRad = 57.29578f;
const char* const kShipButtons = "ShipLevels/ShipHud/ShipControls/";
const char* const kAim = "ShipLevels/ShipHud/ShipControls/TurretControls/";

float wrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

float yawOf(const engine::Vector3& v) { return std::atan2(v.x, v.z) * kRad; }

// The low arc's elevation (degrees) that carries a shell at `speed` over `distance` to a point
// `rise` higher; none when it is out of reach.
bool elevationFor(float speed, float distance, float rise, float g, float& degrees) {
    float v2 = speed * speed;
    float root = v2 * v2 - g * (g * distance * distance + 2 * rise * v2);
    if (root < 0 || distance <= 0) return false;
    degrees = std::atan((v2 - std::sqrt(root)) / (g * distance)) * kRad;
    return true;
}

// Presses a key for one frame (the lever's keyboard mirror acts on the key going down).
void tapKey(Autopilot& pilot, const char* key) {
    auto* in = pilot.world().get<engine::Input>();
    if (!in) return;
    in->setKey(key, true);
    pilot.frame();
    in->setKey(key, false);
    pilot.frame();
}

}  // namespace

void leverTowards(Autopilot& pilot, float want) {
    engine::GameObject* lever = pilot.world().find("Lever");
    auto* slider = lever ? lever->getComponent<engine::Slider>() : nullptr;
    if (!slider) return;
    float v = slider->value();
    if (v < want - 0.01f)
        tapKey(pilot, "Up");
    else if (v > want + 0.01f)
        tapKey(pilot, "Down");
}

TurretPlan::TurretPlan(std::vector<std::string> targets, std::unique_ptr<LevelPlan> then)
    : targets_(std::move(targets)), then_(std::move(then)) {}

bool TurretPlan::finished(Autopilot& pilot) {
    // With a finish of its own to drive, the level is not over at the last hit.
    if (then_) return then_->finished(pilot);
    return LevelPlan::finished(pilot);
}

void TurretPlan::won(Autopilot& pilot) {
    if (then_) then_->won(pilot);
    pilot.releaseAll();
}

engine::GameObject* TurretPlan::target(Autopilot& pilot) {
    for (const std::string& name : targets_) {
        engine::GameObject* go = pilot.world().find(name);
        if (!go) continue;
        auto* box = go->getComponent<engine::BoxCollider>();
        if (box && box->enabled()) return go;
    }
    return nullptr;
}

void TurretPlan::drive(Autopilot& pilot, int level) {
    engine::World& w = pilot.world();
    GameManager& gm = GameManager::Instance();
    engine::GameObject* t = gm.cars == 0 ? target(pilot) : nullptr;
    if (!t) {
        pilot.releaseAll();
        if (then_ && gm.cars != 0) then_->drive(pilot, level);
        return;
    }
    if (gm.i != 2) {
        pilot.click(std::string(kShipButtons) + "TurretBtn");
        return;
    }
    auto* gun = w.findObjectOfType<TurretGun>();
    engine::Transform* muzzle = gun ? gun->spawnProjectilePosition.get() : nullptr;
    engine::GameObject* barrel = gun ? gun->weapon.get() : nullptr;
    engine::GameObject* shell = gun ? gun->projectile.get() : nullptr;
    if (!muzzle || !barrel || !shell) return;

    // The target's way over the water, from its positions a frame apart.
    const double now = pilot.now();
    const engine::Vector3 tp = t->transform().position();
    if (lastTarget_ == t->name() && now > lastSeen_) {
        engine::Vector3 v = (tp - lastTargetPos_) / static_cast<float>(now - lastSeen_);
        targetVelocity_ = targetVelocity_ * 0.8f + v * 0.2f;
    } else {
        targetVelocity_ = {};
    }
    lastTarget_ = t->name();
    lastTargetPos_ = tp;
    lastSeen_ = now;

    // The shell's muzzle speed: one push of the gun's force over one physics step.
    auto* body = shell->getComponent<engine::Rigidbody>();
    const float mass = body ? body->mass : 1.0f;
    const float speed = gun->projectileVelocity / mass * w.time().fixedDeltaTime;
    auto* physics = w.get<engine::PhysicsWorld>();
    const float g = physics ? -physics->gravity().y : 9.81f;

    // Lead the target: aim where it will be when a shell sent at it arrives.
    const engine::Vector3 from = muzzle->position();
    engine::Vector3 aimAt = tp + engine::Vector3{0, 1.5f, 0};
    float elevation = 0;
    bool reachable = false;
    for (int k = 0; k < 4; ++k) {
        float d = flatDistance(aimAt, from);
        reachable = elevationFor(speed, d, aimAt.y - from.y, g, elevation);
        if (!reachable) break;
        float flight = d / (speed * std::cos(elevation / kRad));
        aimAt = tp + targetVelocity_ * flight + engine::Vector3{0, 1.5f, 0};
    }
    const engine::Vector3 f = barrel->transform().forward();
    const float yawError = wrapDegrees(yawOf(aimAt - from) - yawOf(f));
    const float pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad;
    const float pitchError = elevation - pitch;
    // One aim button at a time, as a thumb does: letting go of any of them pauses the gun's
    // turning, and a new direction replaces the one running.
    const bool turn = std::fabs(yawError) > 0.4f;
    const bool raise = !turn && reachable && std::fabs(pitchError) > 0.25f;
    const std::pair<const char*, bool> aim[] = {{"AimRight", turn && yawError > 0},
                                                {"AimLeft", turn && yawError < 0},
                                                {"AimUp", raise && pitchError > 0},
                                                {"AimDown", raise && pitchError < 0}};
    // Let go before pressing: a release pauses whatever the gun is doing.
    for (auto& [button, on] : aim)
        if (!on) pilot.hold(std::string(kAim) + button, false);
    for (auto& [button, on] : aim)
        if (on) pilot.hold(std::string(kAim) + button, true);
    if (!reachable || turn || raise || now < nextShot_) return;
    // Wait for the shell in flight before the next one.
    for (engine::GameObject* go : w.allObjects(false))
        if (go != shell && go->name() == shell->name()) return;
    if (pilot.trace)
        std::printf("  t=%6.1f  fire at %s, %.0f m, elevation %.1f deg\n", now, t->name().c_str(),
                    flatDistance(aimAt, from), elevation);
    pilot.click(std::string(kAim) + "Fire");
    nextShot_ = now + 0.5;
}

float driveShip(Autopilot& pilot, engine::GameObject& craft, const engine::Vector3& point) {
    const engine::Vector3 pos = craft.transform().position();
    const engine::Vector3 f = craft.transform().forward();
    const engine::Vector3 to = point - pos;
    const float angle = wrapDegrees(yawOf(to) - yawOf(f));
    const float distance = flatDistance(point, pos);
    pilot.hold(std::string(kShipButtons) + "Right", angle > 3);
    pilot.hold(std::string(kShipButtons) + "Left", angle < -3);
    // Slow ahead for sharp turns and the last stretch, full ahead otherwise.
    const bool slow = std::fabs(angle) > 60 || distance < 25;
    leverTowards(pilot, slow ? 0.42f : 0.62f);
    if (pilot.trace) {
        static double next = 0;
        if (pilot.now() >= next) {
            next = pilot.now() + 1;
            std::printf("  t=%6.1f  at (%7.1f, %7.1f)  %5.1f km/h  %+6.1f deg  %.0f m to go\n", pilot.now(), pos.x,
                        pos.z, Autopilot::speedOf(craft), angle, distance);
        }
    }
    return distance;
}

bool ShipChainPlan::finished(Autopilot& pilot) {
    GameManager& gm = GameManager::Instance();
    if (!gm.gamewin || gm.cars == 0) return false;
    CheckpointChain* chain = pilot.world().findObjectOfType<CheckpointChain>();
    if (!chain) return true;
    for (auto& s : chain->stops)
        if (s && s->activeInHierarchy()) return false;
    return true;
}

void ShipChainPlan::drive(Autopilot& pilot, int level) {
    engine::World& w = pilot.world();
    CheckpointChain* chain = w.findObjectOfType<CheckpointChain>();
    if (!chain) return;
    // The next trigger: the one inside the chain's active marker.
    engine::GameObject* trigger = nullptr;
    for (auto& s : chain->stops) {
        engine::GameObject* m = s.get();
        if (!m || !m->activeInHierarchy()) continue;
        for (engine::GameObject* go : w.findAllWithTag("MissionCollider"))
            if (go->activeInHierarchy() && go->transform().isChildOf(&m->transform())) trigger = go;
    }
    if (!trigger) return;
    driveShip(pilot, chain->gameObject(), trigger->transform().position());
}

}  // namespace app
