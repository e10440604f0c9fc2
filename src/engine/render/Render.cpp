/*
 * Holds the engine's render data logic: it reads and writes materials as JSON, does the camera's
 * projection maths, and picks the cameras, lights, settings, effects and water that apply to a
 * world. The bind functions tie members to the names used in data. The look-ups gather components
 * through one shared filter, which drops the inactive ones and keeps their order, and then choose
 * from what is left. Camera conversions all go through pixelRect() and aspect(), which read a
 * screen size shared by all cameras, so their results change as soon as setScreenSize() is called.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kits/Shooting.h"  // Ray
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Water.h"

namespace engine {

// --- material codecs ---------------------------------------------------------------------------

Json FieldCodec<std::map<std::string, float>>::toJson(const std::map<std::string, float>& m) {
    // Starting from an object makes an empty map come out as {}, which fromJson accepts; a null
    // would be rejected there.
    Json o = Json::object();
    for (auto& [k, v] : m) o[k] = detail::writeFloat(v);
    return o;
}

void FieldCodec<std::map<std::string, float>>::fromJson(std::map<std::string, float>& m, const Json& j,
                                                         FieldContext&) {
    if (!j.is_object()) detail::throwType("an object of numbers", j);
    // Entries are collected in a local map and moved over at the end, so a bad value leaves m as
    // it was. The result replaces the old map; keys missing from j are gone afterwards.
    std::map<std::string, float> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        try {
            out[it.key()] = detail::readFloat(it.value());
        } catch (const FieldError& e) {
            throw FieldError("\"" + it.key() + "\": " + e.what());
        }
    }
    m = std::move(out);
}

// Shader and colour are written every time, the rest only when it differs from a fresh Material.
// The defaults compared here must match Material's member initialisers, because fromJson fills
// omitted keys from those.
Json FieldCodec<Material>::toJson(const Material& m) {
    Json o = Json::object();
    if (!m.name.empty()) o["name"] = m.name;
    o["shader"] = m.shader;
    o["color"] = FieldCodec<Color>::toJson(m.color);
    if (!(m.emission == Color{0, 0, 0, 1})) o["emission"] = FieldCodec<Color>::toJson(m.emission);
    if (!m.texture.empty()) o["texture"] = m.texture;
    if (!(m.textureOffset == Vector2{})) o["offset"] = FieldCodec<Vector2>::toJson(m.textureOffset);
    if (!(m.textureScale == Vector2{1, 1})) o["tiling"] = FieldCodec<Vector2>::toJson(m.textureScale);
    if (!m.floats.empty()) o["floats"] = FieldCodec<std::map<std::string, float>>::toJson(m.floats);
    return o;
}

void FieldCodec<Material>::fromJson(Material& m, const Json& j, FieldContext& c) {
    // A bare colour is the common case: a plain coloured material.
    if (j.is_string() || j.is_array()) {
        // Starting from a fresh Material means a bare colour also resets shader, texture, emission
        // and floats; nothing of the old value survives.
        Material out;
        FieldCodec<Color>::fromJson(out.color, j, c);
        m = std::move(out);
        return;
    }
    if (!j.is_object()) detail::throwType("a material (colour or object)", j);
    // This list and the branches below must stay in step: a key listed without a branch would be
    // silently ignored, and a branch whose key is not listed is never reached.
    static const char* known[] = {"name", "shader", "color", "emission", "texture", "offset", "tiling", "floats"};
    Material out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (std::find_if(std::begin(known), std::end(known), [&](const char* n) { return k == n; }) == std::end(known))
            throw FieldError("unknown material key \"" + k + "\"");
        try {
            if (k == "name") FieldCodec<std::string>::fromJson(out.name, *it, c);
            else if (k == "shader") FieldCodec<std::string>::fromJson(out.shader, *it, c);
            else if (k == "color") FieldCodec<Color>::fromJson(out.color, *it, c);
            else if (k == "emission") FieldCodec<Color>::fromJson(out.emission, *it, c);
            else if (k == "texture") FieldCodec<std::string>::fromJson(out.texture, *it, c);
            else if (k == "offset") FieldCodec<Vector2>::fromJson(out.textureOffset, *it, c);
            else if (k == "tiling") FieldCodec<Vector2>::fromJson(out.textureScale, *it, c);
            else if (k == "floats") FieldCodec<std::map<std::string, float>>::fromJson(out.floats, *it, c);
        } catch (const FieldError& e) {
            // Each level puts its own key in front, so a bad number inside the floats reads like:
            // floats: "_Glossiness": reason.
            throw FieldError(k + ": " + e.what());
        }
    }
    // Checked after the loop, on the finished value; an empty name means no texture and passes.
    // Shader names are not checked here, so an unknown one still loads.
    if (!out.texture.empty() && !Texture::find(out.texture))
        throw FieldError("unknown texture \"" + out.texture + "\"");
    // Reached only when every key was read, so a throw above leaves m unchanged.
    m = std::move(out);
}

// --- camera --------------------------------------------------------------------------------------

namespace {
int gScreenW = 1280;
int gScreenH = 720;

// Replaces out with the enabled components on active objects and returns whether there are any.
// The order is the one findObjectsOfType gives, since remove_if keeps the relative order of what
// stays.
template <class T>
bool inHierarchyOrder(World& w, std::vector<T*>& out) {
    out = w.findObjectsOfType<T>();
    out.erase(std::remove_if(out.begin(), out.end(), [](T* t) { return !t->isActiveAndEnabled(); }), out.end());
    return !out.empty();
}
}  // namespace

void Camera::bind(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("rect", &Camera::rect)
        .field("hdr", &Camera::hdr)
        .field("cullingMask", &Camera::cullingMask);
}

// At least one pixel is kept each way, so a window reported as 0x0 is stored as 1x1.
void Camera::setScreenSize(int width, int height) {
    gScreenW = std::max(1, width);
    gScreenH = std::max(1, height);
}
int Camera::screenWidth() { return gScreenW; }
int Camera::screenHeight() { return gScreenH; }

// Clamps the two corners rather than the size, so a viewport that hangs over the edge is cut off
// there: x 0.5 with width 1 on a 1280 wide screen gives 640 to 1280. The minimum of one pixel
// keeps the divisions in aspect() and screenToWorldPoint() away from zero.
Rect Camera::pixelRect() const {
    float x0 = Mathf::clamp01(rect.x), y0 = Mathf::clamp01(rect.y);
    float x1 = Mathf::clamp01(rect.x + rect.width), y1 = Mathf::clamp01(rect.y + rect.height);
    return {x0 * gScreenW, y0 * gScreenH, std::max(1.0f, (x1 - x0) * gScreenW), std::max(1.0f, (y1 - y0) * gScreenH)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

// The object's pose is translate times rotate, so its inverse undoes them in the opposite order:
// first move the camera to the origin, then turn the world by the inverse rotation.
Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& tr = transform();
    return Matrix4::rotate(Quaternion::inverse(tr.rotation())) * Matrix4::translate(-tr.position());
}

Matrix4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near for ordinary settings; with both set to 0 they
    // become 0.0001 and 0.0011.
    float n = std::max(1e-4f, nearClipPlane);
    float f = std::max(n + 1e-3f, farClipPlane);
    if (orthographic) return Matrix4::orthographic(orthographicSize, aspect(), n, f);
    // The conversions below clamp the field of view to the same 1 to 179 degrees; change all of
    // them together, or picked points drift from what is drawn.
    return Matrix4::perspective(Mathf::clamp(fieldOfView, 1.0f, 179.0f), aspect(), n, f);
}

// Turns the point into camera space and divides by half the view's size at that depth. With a 60
// degree view and a depth of 10 the half height is 10 * tan(30), about 5.77, so a point 5.77 above
// the axis gets ny 1 and viewport y 1, the top edge. Results are not clamped to 0..1.
Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
    Vector3 v = Quaternion::inverse(transform().rotation()) * (world - transform().position());
    float a = aspect();
    float nx, ny;
    if (orthographic) {
        nx = v.x / (orthographicSize * a);
        ny = v.y / orthographicSize;
    } else {
        float t = std::tan(Mathf::clamp(fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad * 0.5f);
        // Avoids dividing by zero for points level with the camera. Points behind keep their
        // negative depth, which mirrors x and y, so callers have to check the returned z before
        // using them.
        float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
        nx = v.x / (z * t * a);
        ny = v.y / (z * t);
    }
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

// Scales into the viewport's pixels: in a view covering the right half of a 1280 wide screen,
// viewport x 0.5 lands at 640 + 0.5 * 640 = 960.
Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    Vector3 vp = worldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

// The inverse of worldToScreenPoint(): pixels become -1..1 within the viewport, then are scaled by
// half the view's size at depth screen.z. In perspective a depth of 0 puts every pixel at the
// camera's own position, so pass a real distance.
Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    float nx = (screen.x - r.x) / r.width * 2 - 1;
    float ny = (screen.y - r.y) / r.height * 2 - 1;
    float a = aspect();
    Vector3 v;
    if (orthographic) {
        v = {nx * orthographicSize * a, ny * orthographicSize, screen.z};
    } else {
        float t = std::tan(Mathf::clamp(fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad * 0.5f);
        v = {nx * t * a * screen.z, ny * t * screen.z, screen.z};
    }
    return transform().position() + transform().rotation() * v;
}

Ray Camera::screenPointToRay(const Vector2& sp) const {
    // The ray starts at the near plane, not at the camera, so anything closer than that lies
    // behind its origin.
    Vector3 nearPt = screenToWorldPoint({sp.x, sp.y, nearClipPlane});
    Ray ray;
    if (orthographic) {
        ray.origin = nearPt;
        ray.direction = transform().forward().normalized();
    } else {
        // A second point on the same pixel, one unit deeper, is enough to give the direction; it
        // has nothing to do with the far plane.
        Vector3 farPt = screenToWorldPoint({sp.x, sp.y, nearClipPlane + 1});
        ray.origin = nearPt;
        ray.direction = (farPt - nearPt).normalized();
    }
    return ray;
}

std::vector<Camera*> Camera::allCameras(World& w) {
    std::vector<Camera*> cams;
    inHierarchyOrder(w, cams);
    // The sort must be stable: cameras of equal depth keep their hierarchy order, and the later
    // one ends up last.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

// Walks from the highest depth down, so an overlay at depth 1 that clears only depth is passed
// over for a full-screen skybox camera at depth 0. A viewport larger than the screen counts as
// full. If none qualifies the last in the list wins; null means there is no enabled camera.
Camera* Camera::active(World& w) {
    auto cams = allCameras(w);
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* c = *it;
        bool clears = c->clearFlags == CameraClear::Skybox || c->clearFlags == CameraClear::SolidColor;
        bool full = c->rect.x <= 0 && c->rect.y <= 0 && c->rect.x + c->rect.width >= 1 && c->rect.y + c->rect.height >= 1;
        if (clears && full) return c;
    }
    return cams.empty() ? nullptr : cams.back();
}

// Takes the first tagged object whose camera is enabled and active; depth plays no part among
// tagged ones.
Camera* Camera::main(World& w) {
    for (GameObject* go : w.findAllWithTag("MainCamera"))
        if (auto* c = go->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return active(w);
}

// --- renderers -----------------------------------------------------------------------------------

void Renderer::bind(TypeBuilder<Renderer>& t) {
    t.field("castShadows", &Renderer::castShadows)
        .field("receiveShadows", &Renderer::receiveShadows)
        .field("sortingOrder", &Renderer::sortingOrder)
        .field("materials", &Renderer::materials)
        .property<Material>(
            "material", [](const Renderer& r) { return r.material(); },
            [](Renderer& r, const Material& m) { r.setMaterial(m); });
}

// Adds a default material when the list is empty, so the caller can write to the result. The
// reference points into the list and is invalid once the list is replaced or reallocated.
Material& Renderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

// Reading must not change the renderer, so an empty list yields one shared default instead of
// gaining an entry.
const Material& Renderer::material() const {
    static const Material fallback;
    return materials.empty() ? fallback : materials.front();
}

void Renderer::setMaterials(std::vector<Material> ms) {
    materials = std::move(ms);
    if (materials.empty()) materials.emplace_back();
}

// A box of zero size at the object's position; MeshRenderer computes a real one from its mesh.
Bounds Renderer::bounds() const { return {transform().position(), {}}; }

void MeshRenderer::bind(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .property<Color>(
            "color", [](const MeshRenderer& r) { return r.color(); },
            [](MeshRenderer& r, const Color& c) { r.setColor(c); })
        .property<Vector2>(
            "textureOffset", [](const MeshRenderer& r) { return r.textureOffset(); },
            [](MeshRenderer& r, const Vector2& o) { r.setTextureOffset(o); })
        .property<Vector2>(
            "textureScale", [](const MeshRenderer& r) { return r.material().textureScale; },
            [](MeshRenderer& r, const Vector2& s) { r.material().textureScale = s; })
        .property<std::string>(
            "texture", [](const MeshRenderer& r) { return r.material().texture; },
            [](MeshRenderer& r, const std::string& s) {
                // The same rule as in the material codec: an empty name clears the texture, an
                // unknown one is refused before anything is changed.
                if (!s.empty() && !Texture::find(s)) throw FieldError("unknown texture \"" + s + "\"");
                r.material().texture = s;
            })
        .property<std::map<std::string, float>>(
            "floats", [](const MeshRenderer& r) { return r.material().floats; },
            [](MeshRenderer& r, const std::map<std::string, float>& f) {
                // Merges instead of replacing, unlike the codec: {a: 1, b: 2} given {b: 3} becomes
                // {a: 1, b: 3}.
                for (auto& [k, v] : f) r.material().floats[k] = v;
            })
        .property<std::string>(
            "shader", [](const MeshRenderer& r) { return r.material().shader; },
            [](MeshRenderer& r, const std::string& s) { r.material().shader = s; });
}

// A new name here also needs its size in meshExtents(), which otherwise gives it the extents of a
// box.
bool MeshRenderer::knownMesh(const std::string& m) {
    static const char* names[] = {"box", "sphere", "cylinder", "capsule", "plane", "cone", "torus", "quad"};
    return std::find_if(std::begin(names), std::end(names), [&](const char* n) { return m == n; }) != std::end(names);
}

// Half sizes in local units, before the object's scale: a cylinder is 1 wide and 2 high, a plane
// 10 by 10 and flat.
Vector3 MeshRenderer::meshExtents(const std::string& m) {
    if (m == "sphere") return {0.5f, 0.5f, 0.5f};
    if (m == "cylinder" || m == "capsule") return {0.5f, 1, 0.5f};
    if (m == "plane") return {5, 0, 5};
    if (m == "cone") return {0.5f, 0.5f, 0.5f};
    if (m == "torus") return {0.5f, 0.15f, 0.5f};
    if (m == "quad") return {0.5f, 0.5f, 0};
    return {0.5f, 0.5f, 0.5f};
}

// Fits a world-aligned box around the eight transformed corners of the local box. It can be larger
// than the mesh: a unit box turned 45 degrees about y measures about 1.41 in x and z.
Bounds MeshRenderer::bounds() const {
    Vector3 e = meshExtents(mesh);
    // Inverted limits, so the first corner sets both.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the signs: i = 5 gives +x, -y, +z.
        Vector3 p{(i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z};
        Vector3 w = transform().transformPoint(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

void SkinnedMeshRenderer::bind(TypeBuilder<SkinnedMeshRenderer>&) {}

// --- lights --------------------------------------------------------------------------------------

void Light::bind(TypeBuilder<Light>& t) {
    t.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength);
}

std::vector<Light*> Light::allLights(World& w) {
    std::vector<Light*> out;
    inHierarchyOrder(w, out);
    return out;
}

// The first in hierarchy order wins whatever its brightness; one with intensity 0 is still chosen.
Light* Light::sun(World& w) {
    for (Light* l : allLights(w))
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

void RenderSettings::bind(TypeBuilder<RenderSettings>& t) {
    t.field("ambientLight", &RenderSettings::ambientLight)
        .field("skyTop", &RenderSettings::skyTop)
        .field("skyHorizon", &RenderSettings::skyHorizon)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogDensity", &RenderSettings::fogDensity);
}

RenderSettings* RenderSettings::current(World& w) {
    std::vector<RenderSettings*> out;
    return inHierarchyOrder(w, out) ? out.front() : nullptr;
}

// --- image effects -------------------------------------------------------------------------------

namespace {
bool gImageEffects = true;
}

// An exact, case-sensitive match. A shader missing from this list makes the default
// onRenderImage() copy the picture instead.
bool Shader::find(const std::string& name) {
    static const char* names[] = {"Standard",      "Unlit",           "Unlit/Color",      "Unlit/Texture",
                                  "Hidden/Copy",   "ClayShader/Clay", "Hidden/Grayscale", "Hidden/Posterize",
                                  "Hidden/Vignette"};
    return std::find_if(std::begin(names), std::end(names), [&](const char* n) { return name == n; }) != std::end(names);
}
bool Shader::supportsImageEffects() { return gImageEffects; }
void Shader::setSupportsImageEffects(bool on) { gImageEffects = on; }

// The empty name is not in the list, so callers that allow "no texture" test for it first.
bool Texture::find(const std::string& name) {
    static const char* names[] = {"stripes", "checker", "grid", "noise", "waves", "dots", "ClayShader"};
    return std::find_if(std::begin(names), std::end(names), [&](const char* n) { return name == n; }) != std::end(names);
}

void ImageEffect::bind(TypeBuilder<ImageEffect>& t) { t.field("material", &ImageEffect::material); }

// Either branch issues exactly one blit, so the destination is written even when the shader is
// unknown.
void ImageEffect::onRenderImage(ImagePass& pass) {
    if (!material.shader.empty() && Shader::find(material.shader)) pass.blit(material);
    else pass.blit();
}

// The object's active state is tested once for all effects, then each effect's own switch. Whether
// the camera itself is enabled is not considered.
std::vector<ImageEffect*> ImageEffect::effectsOn(const Camera& cam) {
    std::vector<ImageEffect*> out;
    if (!cam.gameObject().activeInHierarchy()) return out;
    for (auto* e : cam.gameObject().getComponents<ImageEffect>())
        if (e->enabled()) out.push_back(e);
    return out;
}

// --- water ---------------------------------------------------------------------------------------

void Water::bind(TypeBuilder<Water>& t) {
    t.field("level", &Water::level)
        .field("waveAmplitude", &Water::waveAmplitude)
        .field("waveLength", &Water::waveLength)
        .field("waveSpeed", &Water::waveSpeed)
        .field("shallowColor", &Water::shallowColor)
        .field("deepColor", &Water::deepColor)
        .field("foamColor", &Water::foamColor)
        .field("underwaterColor", &Water::underwaterColor)
        .field("underwaterFogDensity", &Water::underwaterFogDensity)
        .field("size", &Water::size);
}

float Water::surfaceLevel() const { return transform().position().y + level; }

// The weights 0.5, 0.3 and 0.2 add up to 1, so the result stays within waveAmplitude of
// surfaceLevel().
float Water::waveHeight(float x, float z, float t) const {
    // Three travelling sines at different headings; the renderer's shader uses the same sum.
    float L = std::max(0.5f, waveLength);
    // Radians per world unit; the lower limit on the wave length keeps this finite when the length
    // is 0.
    float k = 2 * Mathf::PI / L;
    // Used as radians per second: a length of 10 gives k of about 0.63 and s of about 2.48 at
    // waveSpeed 1, a period near 2.5 seconds.
    float s = std::sqrt(9.81f * k) * waveSpeed;  // deep-water speed
    float h = std::sin(k * (x * 0.8f + z * 0.6f) + s * t) * 0.5f +
              std::sin(k * 1.7f * (x * -0.4f + z * 0.9f) + s * 1.3f * t) * 0.3f +
              std::sin(k * 2.9f * (x * 0.95f - z * 0.3f) + s * 1.7f * t) * 0.2f;
    return surfaceLevel() + h * waveAmplitude;
}

Water* Water::current(World& w) {
    std::vector<Water*> out;
    return inHierarchyOrder(w, out) ? out.front() : nullptr;
}

// Gives the still level without waves; waveHeight() adds those. The fallback is returned when no
// water is active.
float Water::levelAt(World& w, float fallback) {
    Water* wt = current(w);
    return wt ? wt->surfaceLevel() : fallback;
}

}  // namespace engine
