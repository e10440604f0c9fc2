#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class World;

// The sea: a surface at the object's height plus `level`, drawn out to the horizon around the
// camera with moving waves. Buoyancy and the underwater check use the flat level; the waves
// are for the eye only (and small), so craft do not bob against the picture.
class Water : public Behaviour {
public:
    ENGINE_TYPE(Water, Behaviour, "Water", "the drawn sea: a surface with moving waves out to the horizon")
    static void bind(TypeBuilder<Water>& t);

    float level = 0;           // offset from the object's height
    float waveAmplitude = 0.25f;
    float waveLength = 14;     // metres between crests
    float waveSpeed = 1;       // multiplier of the waves' natural speed
    Color shallowColor{0.16f, 0.62f, 0.72f, 1};
    Color deepColor{0.03f, 0.22f, 0.42f, 1};
    Color foamColor{0.92f, 0.97f, 1.0f, 1};
    // Under the surface: colour of the fog and how quickly it closes in.
    Color underwaterColor{0.05f, 0.32f, 0.42f, 1};
    float underwaterFogDensity = 0.06f;
    float size = 0;            // half width of the sea in metres; 0 = to the horizon

    // World height of the still surface.
    float surfaceLevel() const;
    // Height of the drawn surface at (x, z) at time t (seconds), for effects that follow waves.
    float waveHeight(float x, float z, float t) const;

    // The scene's water: the first enabled Water on an active object, or null.
    static Water* current(World& w);
    // Its surface level, or `fallback` when the scene has none.
    static float levelAt(World& w, float fallback = 0);
};

}  // namespace engine
