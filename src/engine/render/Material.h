#pragma once
#include <map>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// What a surface looks like: a colour, an optional built-in texture with an offset and tiling,
// and named float properties that effects and shaders read. Materials are plain values held by
// renderers, so "changing a material" is assigning one.
//
// In scene files a material is either a colour ("#rrggbb", [r, g, b]) or an object:
//   { "name": "Red", "color": "#ff0000", "texture": "stripes", "offset": [0, 0], "tiling": [1, 1],
//     "shader": "Standard", "floats": { "_Glossiness": 0.5 } }
// Built-in textures: "" (plain), "stripes", "checker", "grid", "noise", "waves", "dots".
struct Material {
    std::string name;
    std::string shader = "Standard";  // "Standard", "Unlit" (no lighting), or an image-effect name
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    std::string texture;
    Vector2 textureOffset;
    Vector2 textureScale{1, 1};
    std::map<std::string, float> floats;

    bool hasFloat(const std::string& key) const { return floats.count(key) != 0; }
    float getFloat(const std::string& key, float fallback = 0) const {
        auto it = floats.find(key);
        return it == floats.end() ? fallback : it->second;
    }
    void setFloat(const std::string& key, float v) { floats[key] = v; }
    // There is one texture slot; the property name ("_MainTex") is accepted for readability.
    void setTextureOffset(const std::string& /*property*/, const Vector2& o) { textureOffset = o; }
    Vector2 getTextureOffset(const std::string& /*property*/ = "_MainTex") const { return textureOffset; }

    bool operator==(const Material& o) const {
        return name == o.name && shader == o.shader && color == o.color && emission == o.emission &&
               texture == o.texture && textureOffset == o.textureOffset && textureScale == o.textureScale &&
               floats == o.floats;
    }
};

template <>
struct FieldCodec<Material> {
    static std::string typeName() { return "Material"; }
    static Json toJson(const Material& m);
    static void fromJson(Material& m, const Json& j, FieldContext& c);
};

template <>
struct FieldCodec<std::map<std::string, float>> {
    static std::string typeName() { return "map<float>"; }
    static Json toJson(const std::map<std::string, float>& m);
    static void fromJson(std::map<std::string, float>& m, const Json& j, FieldContext& c);
};

}  // namespace engine
