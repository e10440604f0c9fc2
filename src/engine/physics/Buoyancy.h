#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Rigidbody;

// Sets the scene's water level (its object's height plus `level`), for scenes that have no
// render Water object. The first active one wins.
class WaterVolume : public Behaviour {
public:
    ENGINE_TYPE(WaterVolume, Behaviour, "WaterVolume", "sets the water level for scenes that have no drawn sea")
    static void bind(TypeBuilder<WaterVolume>& t);
    float level = 0;       // offset from the object's height
    float density = 1000;  // kg per cubic metre
    float surfaceLevel() const;
};

// Keeps a body afloat: each float point under the water line pushes up with its share of the
// displaced water, and water drag slows the body while it is wet. With no points given, the
// corners of the body's collider bounds (bottom four) and its centre are used.
class Buoyancy : public Behaviour {
public:
    ENGINE_TYPE(Buoyancy, Behaviour, "Buoyancy", "floats a rigid body on the water with lift and drag")
    static void bind(TypeBuilder<Buoyancy>& t);

    std::vector<Vector3> floatPoints;  // local points
    float volume = 0;                  // cubic metres displaced when fully under; 0: from the collider bounds
    float density = 0;                 // of the body; 0: from mass / volume
    float waterDensity = 1000;
    float waterDrag = 2.0f;         // linear drag added while wet
    float waterAngularDrag = 2.0f;  // angular drag added while wet
    float depthBeforeFull = 0;      // how deep a point goes before it is fully under; 0: body height
    float bobAmplitude = 0.0f;      // a small wave on the water line
    float bobFrequency = 0.5f;

    // 0..1 of the points under water at the last step.
    float submersion() const { return submersion_; }
    bool inWater() const { return submersion_ > 0; }

    void fixedUpdate() override;

private:
    float submersion_ = 0;
};

}  // namespace engine
