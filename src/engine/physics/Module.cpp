/*
 * Registers the physics component types and the force mode enum with the type registry, and adds
 * the physics subsystem to a world.
 */
#include "engine/Engine.h"
#include "engine/physics/Buoyancy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerRelay.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& r) {
    r.addEnum<ForceMode>({"Force", "Acceleration", "Impulse", "VelocityChange"});
    r.add<Rigidbody>();
    r.add<Collider>();
    r.add<BoxCollider>();
    r.add<SphereCollider>();
    r.add<CapsuleCollider>();
    r.add<MeshCollider>();
    r.add<WaterVolume>();
    r.add<Buoyancy>();
    r.add<TriggerRelay>();
}

void installPhysics(World& w, const EngineConfig& c) {
    (void)c;
    // A world that already has physics keeps it, with its bodies and contacts.
    if (!w.get<PhysicsWorld>()) w.add<PhysicsWorld>();
}

}  // namespace engine
