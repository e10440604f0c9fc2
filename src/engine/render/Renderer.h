#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"  // Bounds
#include "engine/render/Material.h"

namespace engine {

// Something the renderer draws. `enabled` (the Behaviour flag) switches it off without
// touching the object, which is what "visible" means for scenario checks.
class Renderer : public Behaviour {
public:
    ENGINE_TYPE(Renderer, Behaviour, "Renderer",
                "the base of drawn objects; switched off, it is not drawn (not visible)")
    static void bind(TypeBuilder<Renderer>& t);

    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // later draws over earlier for transparent things

    // Material slots; slot 0 is "the" material. Never empty after awake.
    std::vector<Material> materials{Material{}};

    Material& material();
    const Material& material() const;
    void setMaterial(const Material& m) { material() = m; }
    void setMaterials(std::vector<Material> ms);

    // World-space bounds of what is drawn.
    virtual Bounds bounds() const;
    // Drawn this frame: enabled on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }
};

// A built-in primitive mesh: "box" (unit cube), "sphere" (diameter 1), "cylinder" (diameter 1,
// height 2), "capsule" (diameter 1, height 2), "plane" (10x10 on x/z), "cone" (diameter 1,
// height 1, base at the origin), "torus" (outer diameter 1), "quad" (1x1 on x/y, facing -z).
// The object's transform scales and places it.
class MeshRenderer : public Renderer {
public:
    ENGINE_TYPE(MeshRenderer, Renderer, "MeshRenderer", "draws a primitive mesh with a colour or texture")
    static void bind(TypeBuilder<MeshRenderer>& t);

    std::string mesh = "box";

    // Shorthands for the first material, as scene files usually need only these.
    Color color() const { return material().color; }
    void setColor(const Color& c) { material().color = c; }
    Vector2 textureOffset() const { return material().textureOffset; }
    void setTextureOffset(const Vector2& o) { material().textureOffset = o; }
    float getFloat(const std::string& key, float fallback = 0) const { return material().getFloat(key, fallback); }
    void setFloat(const std::string& key, float v) { material().setFloat(key, v); }

    Bounds bounds() const override;
    // Local-space half size of the mesh before the object's scale.
    static Vector3 meshExtents(const std::string& mesh);
    static bool knownMesh(const std::string& mesh);
};

// A character or rigged model: drawn like a MeshRenderer (the rig is not simulated).
class SkinnedMeshRenderer : public MeshRenderer {
public:
    ENGINE_TYPE(SkinnedMeshRenderer, MeshRenderer, "SkinnedMeshRenderer",
                "draws a character or rigged model (the rig is not simulated)")
    static void bind(TypeBuilder<SkinnedMeshRenderer>& t);
};

}  // namespace engine
