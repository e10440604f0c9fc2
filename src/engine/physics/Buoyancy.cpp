/*
 * Pushes floating bodies up and slows them while wet, once per fixed update. fixedUpdate() takes
 * the body's size from its collider, works out how much water it displaces, and shares the lift
 * among sample points according to how deep each one is. The water line comes from
 * PhysicsWorld::waterLevel(), for which WaterVolume is one possible source. The wet share is
 * stored in submersion_ and also scales the drag.
 */
#include "engine/physics/Buoyancy.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void WaterVolume::bind(TypeBuilder<WaterVolume>& t) {
    t.field("level", &WaterVolume::level);
    t.field("density", &WaterVolume::density);
}

float WaterVolume::surfaceLevel() const { return transform().position().y + level; }

void Buoyancy::bind(TypeBuilder<Buoyancy>& t) {
    t.field("floatPoints", &Buoyancy::floatPoints);
    t.field("volume", &Buoyancy::volume);
    t.field("density", &Buoyancy::density);
    t.field("waterDensity", &Buoyancy::waterDensity);
    t.field("waterDrag", &Buoyancy::waterDrag);
    t.field("waterAngularDrag", &Buoyancy::waterAngularDrag);
    t.field("depthBeforeFull", &Buoyancy::depthBeforeFull);
    t.field("bobAmplitude", &Buoyancy::bobAmplitude);
    t.field("bobFrequency", &Buoyancy::bobFrequency);
}

void Buoyancy::fixedUpdate() {
    Rigidbody* rb = gameObject().getComponentInParent<Rigidbody>();
    PhysicsWorld* physics = world().get<PhysicsWorld>();
    if (!rb || rb->isKinematic || !physics) {
        // Cleared so that inWater() does not keep reporting the last wet step.
        submersion_ = 0;
        return;
    }
    Transform& t = transform();
    Vector3 scale = t.lossyScale();
    scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};

    // The body's extent: from its collider, else a unit box.
    Vector3 half{0.5f, 0.5f, 0.5f};
    Vector3 centre;
    if (Collider* c = gameObject().getComponent<Collider>()) {
        half = c->localHalfExtents();
        centre = c->center;
    }
    Vector3 scaledHalf = Vector3::scale(half, scale);

    // The given points, else the four bottom corners pulled in a little so the hull rights itself.
    Vector3 corners[4];
    const Vector3* pointsBegin = floatPoints.data();
    std::size_t pointCount = floatPoints.size();
    if (floatPoints.empty()) {
        int k = 0;
        // Corners stay in unscaled local units, because transformPoint() applies the scale later;
        // scaledHalf is used for the metric sizes.
        for (float sx : {-0.8f, 0.8f})
            for (float sz : {-0.8f, 0.8f}) corners[k++] = centre + Vector3{half.x * sx, -half.y, half.z * sz};
        pointsBegin = corners;
        pointCount = 4;
    }
    struct Span {
        const Vector3* b;
        std::size_t n;
        const Vector3* begin() const { return b; }
        const Vector3* end() const { return b + n; }
        std::size_t size() const { return n; }
    } points{pointsBegin, pointCount};
    float displaced = volume;
    if (displaced <= 0) {
        // Displacing mass / density makes the body settle where the average wet share is density /
        // waterDensity: a density of 500 in water of 1000 floats half under.
        displaced = density > 0 ? std::max(rb->mass, 1e-4f) / density : 8 * scaledHalf.x * scaledHalf.y * scaledHalf.z;
    }
    float fullDepth = depthBeforeFull > 0 ? depthBeforeFull : std::max(2 * scaledHalf.y, 0.01f);
    float level = physics->waterLevel(world());
    float g = std::fabs(physics->gravity().y);
    double time = world().time().fixedTime;

    // Lift of one fully submerged point. One cubic metre at 1000 and 9.81 over four points gives
    // 2452.5 each.
    float perPoint = waterDensity * g * displaced / static_cast<float>(points.size());
    float wet = 0;
    for (const Vector3& local : points) {
        Vector3 p = t.transformPoint(local);
        float surface = level;
        // The position terms shift the wave's phase, so points of one hull bob at different
        // moments.
        if (bobAmplitude != 0)
            surface += bobAmplitude *
                       std::sin(static_cast<float>(time) * 2 * Mathf::PI * bobFrequency + p.x * 0.3f + p.z * 0.2f);
        float depth = surface - p.y;
        if (depth <= 0) continue;
        // Lift grows linearly with depth and stops growing at fullDepth; without the ramp a point
        // would switch between no lift and full lift at the surface.
        float f = Mathf::clamp01(depth / fullDepth);
        wet += f;
        // Applied at the point, not the centre, so a lower side gets more lift and the body turns
        // level.
        rb->addForceAtPosition(Vector3{0, perPoint * f, 0}, p);
    }
    submersion_ = wet / static_cast<float>(points.size());
    if (submersion_ > 0) {
        // Water slows what moves through it, more the deeper it sits.
        rb->addForce(rb->velocity() * (-waterDrag * submersion_), ForceMode::Acceleration);
        rb->addTorque(rb->angularVelocity() * (-waterAngularDrag * submersion_), ForceMode::Acceleration);
    }
}

}  // namespace engine
