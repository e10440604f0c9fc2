#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class World;

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light. A directional light shines along its object's forward axis; a point light from its
// position up to `range`. Shadows are drawn for the first directional light that asks for them.
class Light : public Behaviour {
public:
    ENGINE_TYPE(Light, Behaviour, "Light", "a directional, point or spot light")
    static void bind(TypeBuilder<Light>& t);

    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    float range = 10;      // point and spot lights
    float spotAngle = 30;  // spot lights, degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;

    // Enabled lights on active objects, in hierarchy order.
    static std::vector<Light*> allLights(World& w);
    // The light that lights the scene: the first enabled directional one, or null.
    static Light* sun(World& w);
};

// Scene-wide ambient light: the first active one counts; without one the renderer uses a soft
// sky ambient.
class RenderSettings : public Behaviour {
public:
    ENGINE_TYPE(RenderSettings, Behaviour, "RenderSettings", "the scene's ambient light")
    static void bind(TypeBuilder<RenderSettings>& t);

    Color ambientLight{0.45f, 0.50f, 0.58f, 1};
    Color skyTop{0.25f, 0.50f, 0.85f, 1};
    Color skyHorizon{0.75f, 0.87f, 0.96f, 1};
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogDensity = 0.002f;

    static RenderSettings* current(World& w);
};

}  // namespace engine
