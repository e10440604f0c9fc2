/*
 * Drives a swimmer from joystick or axis input and flags when a camera is below the water line.
 * Each frame update() turns the input into a direction relative to the camera's heading, stores
 * whether the swimmer is under the surface, and then writes the body's velocity or, without a
 * body, the transform. fixedUpdate() reads that stored flag to cancel gravity, so floating follows
 * the latest update(). The camera effect works separately in lateUpdate() and does no more than
 * refresh its flag.
 */
#include "engine/kits/Swimmer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/KitMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void SwimmerController::bind(TypeBuilder<SwimmerController>& t) {
    t.field("joystick", &SwimmerController::joystick);
    t.field("cameraPivot", &SwimmerController::cameraPivot);
    t.field("swimSpeed", &SwimmerController::swimSpeed);
    t.field("turnSpeed", &SwimmerController::turnSpeed);
    t.field("surfaceOffset", &SwimmerController::surfaceOffset);
    t.field("diveDepth", &SwimmerController::diveDepth);
    t.field("verticalInput", &SwimmerController::verticalInput);
}

void SwimmerController::update() {
    Vector2 in;
    Joystick* j = joystick.get();
    if (!j) j = Joystick::current();
    if (j) in = j->position();
    // A stick deflected by less than 0.01 (squared: 1e-4) counts as idle, and the axes then
    // replace it; the two are never added.
    if (in.sqrMagnitude() < 1e-4f) {
        if (Input* i = world().get<Input>()) in = {i->getAxis("Horizontal"), i->getAxis("Vertical")};
    }
    float dt = world().time().deltaTime;
    float yaw = 0;
    if (Transform* pivot = cameraPivot.get()) yaw = kit::yawOf(*pivot);
    Vector3 dir = Quaternion::euler(0, yaw, 0) * Vector3{in.x, 0, in.y};
    // Diagonal axis input such as (1, 1) has length 1.41 and would swim 41% faster. Shorter input
    // keeps its length, so a half-pushed stick swims at half speed.
    if (dir.magnitude() > 1) dir = dir.normalized();
    moving_ = dir.sqrMagnitude() > 1e-4f;

    PhysicsWorld* p = world().get<PhysicsWorld>();
    float level = p ? p->waterLevel(world()) : 0.0f;
    Transform& t = transform();
    Vector3 pos = t.position();
    bool underwater = pos.y < level + surfaceOffset;
    underwater_ = underwater;
    float rise = Mathf::clamp(verticalInput, -1.0f, 1.0f) * swimSpeed * 0.5f;

    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    // A kinematic body is held where it is (frozen by the game); only a swimmer without a body
    // moves by its transform.
    if (rb && rb->isKinematic) {
        moving_ = false;
        return;
    }
    if (rb) {
        Vector3 v = rb->velocity();
        Vector3 want = dir * swimSpeed;
        // In the water the swimmer floats where it is unless it dives or rises; above it, it falls.
        float vy = underwater ? rise : v.y;
        // Rising stops 5 cm short of the ceiling: with the water at 0 and an offset of 0.2 that is
        // 0.15. Past 0.2 the swimmer would count as out of the water and fall back.
        if (underwater && pos.y > level + surfaceOffset - 0.05f && vy > 0) vy = 0;
        if (pos.y < level - diveDepth && vy < 0) vy = 0;
        rb->setVelocity({want.x, vy, want.z});
    } else {
        pos += dir * (swimSpeed * dt);
        pos.y = Mathf::clamp(pos.y + rise * dt, level - diveDepth, level + surfaceOffset);
        t.setPosition(pos);
    }
    if (moving_) {
        // The arguments are x then z because yaw 0 faces +z: swimming along +x gives atan2(1, 0),
        // 90 degrees.
        float target = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
        Quaternion want = Quaternion::euler(0, target, 0);
        t.setRotation(Quaternion::rotateTowards(t.rotation(), want, turnSpeed * dt));
    }
}

void SwimmerController::fixedUpdate() {
    // The water carries the swimmer: gravity is cancelled step by step, as it acts.
    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    PhysicsWorld* p = world().get<PhysicsWorld>();
    // Acceleration mode ignores mass, so the opposite of gravity balances it exactly. A body with
    // useGravity off is skipped, or it would be pushed upwards.
    if (underwater_ && rb && p && !rb->isKinematic && rb->useGravity)
        rb->addForce(-p->gravity(), ForceMode::Acceleration);
}

void UnderwaterEffect::bind(TypeBuilder<UnderwaterEffect>& t) {
    t.field("waterLevel", &UnderwaterEffect::waterLevel);
    t.field("useSceneWaterLevel", &UnderwaterEffect::useSceneWaterLevel);
    t.field("underwater", &UnderwaterEffect::underwater);
    t.field("tint", &UnderwaterEffect::tint);
    t.field("fogDensity", &UnderwaterEffect::fogDensity);
    t.method("SetWaterLevel", &UnderwaterEffect::setWaterLevel);
    t.method("ResetToAboveWater", &UnderwaterEffect::resetToAboveWater);
}

void UnderwaterEffect::lateUpdate() {
    float level = waterLevel;
    if (useSceneWaterLevel)
        if (PhysicsWorld* p = world().get<PhysicsWorld>()) level = p->waterLevel(world());
    underwater = transform().position().y < level;
}

}  // namespace engine
