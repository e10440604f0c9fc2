/*
 * Registers the render enums and component types with the type registry.
 */
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Water.h"

namespace engine {

void registerRenderTypes(TypeRegistry& r) {
    r.addEnum<CameraClear>({"Skybox", "SolidColor", "Depth", "Nothing"});
    // Names follow the order of the enumerators in Light.h; keep both in step.
    r.addEnum<LightType>({"Directional", "Point", "Spot"});
    r.addEnum<LightShadows>({"None", "Hard", "Soft"});
    r.add<Camera>();
    r.add<Renderer>();
    r.add<MeshRenderer>();
    r.add<SkinnedMeshRenderer>();
    r.add<Light>();
    r.add<RenderSettings>();
    r.add<ImageEffect>();
    r.add<Water>();
}

// Render needs no per-world setup; the casts silence unused-parameter warnings.
void installRender(World& w, const EngineConfig& c) {
    (void)w;
    (void)c;
}

}  // namespace engine
