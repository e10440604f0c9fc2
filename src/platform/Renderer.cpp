/*
 * Draws the world with OpenGL ES: for each camera a shadow map, opaque meshes, the sea, the sky,
 * transparent pieces and image effects, then the interface over them all. init must succeed, with
 * a GL context current, before render is called. render gathers the scene's objects once;
 * renderCamera fills a FrameLights that the passes below it read, and drawScene orders the draws.
 * Shader variants, meshes, render targets and the shadow map are made on first use and kept.
 * sceneFbo_ and sceneScale_ tell the passes where the camera's picture goes and at what size.
 */
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kits/Swimmer.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Water.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toolkit.h"
#include "platform/Meshes.h"
#include "platform/Shaders.h"

namespace platform {

using engine::Color;
using engine::Matrix4;
using engine::Vector3;

// What one camera pass shares with its shaders. renderCamera starts from these defaults, which
// stand in when the scene has no settings or sun, and overwrites them step by step;
// renderShadowMap adds lightVP, and the drawing passes only read it. It is made afresh for each
// camera, so an underwater tint in one view does not leak into the next.
struct GlRenderer::FrameLights {
    // The way the light travels, not the way to the sun: a negative y shines downwards.
    Vector3 sunDir{0.3f, -0.8f, 0.5f};
    Color sunColor{0.95f, 0.92f, 0.85f, 1};
    Color ambient{0.42f, 0.47f, 0.55f, 1};
    // 0 for none, 1 for hard, 2 for soft; the same number becomes the SHADOW define of the lit and
    // sea programs.
    int shadowMode = 0;
    float shadowStrength = 1;
    Matrix4 lightVP;
    Vector3 camPos;
    Color fogColor;
    float fogDensity = 0.0025f;
    bool underwater = false;
    const engine::Water* water = nullptr;
    Color skyTop{0.25f, 0.50f, 0.85f, 1};
    Color skyHorizon{0.75f, 0.87f, 0.96f, 1};
    bool overlay = false;  // a HUD camera over another view: unlit, no fog
    int points = 0;
    // Room for four lights: x, y, z and range for each here, and in pointColor r, g, b already
    // multiplied by the intensity.
    float pointPos[16] = {};
    float pointColor[12] = {};
    bool skyPending = false;  // drawn after the opaque scene and the sea
    Matrix4 skyInvVP;
};

namespace {

// Climbs to the root with the parent on the left, so the local matrix applies first and each
// ancestor's after it. Nothing is cached: a mesh with three ancestors costs three products at each
// call.
Matrix4 worldMatrix(const engine::Transform& t) {
    Matrix4 local = Matrix4::trs(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? worldMatrix(*t.parent()) * local : local;
}

// Normals need the inverse transpose: under a scale of (2, 1, 1) the plain matrix would stretch a
// slanted normal along x, while this one halves its x and keeps it perpendicular to the surface.
// The 3x3 goes out column by column, as glUniformMatrix3fv expects it without transposing.
void normalMatrix(const Matrix4& model, float out[9]) {
    Matrix4 n = model.inverse().transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.at(r, c);
}

// The position in the list becomes the TEX define, so the order is tied to the lit shader, and
// another pattern would not fit the three bits litKey gives it. An empty or unknown name gives 0.
int textureCode(const std::string& t) {
    static const char* names[] = {"", "stripes", "checker", "grid", "noise", "waves", "dots", "ClayShader"};
    for (int i = 1; i < 8; ++i)
        if (t == names[i]) return i;
    return 0;
}

void uniform3(GLint loc, const Vector3& v) { glUniform3f(loc, v.x, v.y, v.z); }
void uniform3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

// The defines that pick a program variant go right after the version line.
std::string variantSource(const std::string& defines, const char* body) {
    // GLSL ES wants the version directive before anything else, so the body must not carry one of
    // its own.
    return "#version 300 es\n" + defines + body;
}

// A lit variant's key: the pattern (0 to 7), lit, the shadow mode (0 to 2), point lights.
int litKey(int tex, bool lit, int shadowMode, bool points) {
    // A lit checker (2) with soft shadows and point lights is 2 + 8 + 32 + 64 = 106. Unlit keys
    // drop the shadow and light bits, so an unlit checker is 2 under any lighting and no needless
    // variants are compiled.
    return tex | (lit ? 8 : 0) | (lit ? shadowMode << 4 : 0) | (lit && points ? 64 : 0);
}

Program make(const char* vs, const char* fs, std::string& error, const char* what) {
    Program p;
    p.id = buildProgram(vs, fs, error);
    if (!p.id) error = std::string(what) + " " + error;
    return p;
}

}  // namespace

GlRenderer::GlRenderer() = default;

// GL objects are deleted by name, so the context they were made in must still be current.
GlRenderer::~GlRenderer() {
    for (auto& [n, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& t : targets_) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
}

// A scale fixed by the caller. The zero budget turns off both the estimate in render and the steps
// in frameDrawn; a request for 0.1 is raised to 0.25.
void GlRenderer::setRenderScale(float s) {
    renderScale_ = std::clamp(s, 0.25f, 1.0f);
    autoBudgetMs_ = 0;
}

// A budget above zero is what marks the automatic mode, hence the floor of 1 ms.
void GlRenderer::setAutomaticScale(float budgetMs) {
    autoBudgetMs_ = std::max(1.0f, budgetMs);
    autoForW_ = autoForH_ = 0;  // chosen at the next frame, for its size
}

float GlRenderer::automaticScaleFor(int width, int height) const {
    // A software renderer shades every pixel on the CPU: at most about 0.45 megapixels of 3D
    // picture (0.7 of 1280x720, half of 1920x1080); a GPU draws at full resolution.
    if (!software_) return 1.0f;
    // The double keeps width times height from overflowing an int, and the floor of 1 keeps a
    // window without area from dividing by zero.
    double px = std::max(1.0, static_cast<double>(width) * height);
    // Pixels grow with the square of the scale, hence the root: 1280x720 is 921600 pixels, 450000
    // / 921600 is 0.488, and its root is 0.70. For 1920x1080 the root is 0.47, which the floor
    // lifts to 0.5.
    return std::clamp(static_cast<float>(std::sqrt(0.45e6 / px)), 0.5f, 1.0f);
}

// Moves the automatic scale towards the budget from the measured draw times. With a budget of 10
// ms, an average above 10 takes a tenth off, one below 6 adds a tenth, and anything between leaves
// the scale alone.
void GlRenderer::frameDrawn(double ms) {
    if (autoBudgetMs_ <= 0) return;
    // Zero means no history, so the first sample after a reset counts whole. Later ones weigh a
    // tenth: from an average of 10 ms, one frame of 20 ms only lifts it to 11.
    drawEma_ = drawEma_ <= 0 ? ms : drawEma_ * 0.9 + ms * 0.1;
    // Steps of a tenth, at most every half second of frames, with a dead band so it settles.
    if (++framesSinceChange_ < 30) return;
    float next = renderScale_;
    if (drawEma_ > autoBudgetMs_) next = renderScale_ - 0.1f;
    else if (drawEma_ < autoBudgetMs_ * 0.6) next = renderScale_ + 0.1f;
    next = std::clamp(next, 0.5f, 1.0f);
    // At either end of the range the clamp hands back the same scale and nothing is reset. After a
    // real step the counter and the average start again, because times measured at the old size
    // say little about the new one.
    if (std::fabs(next - renderScale_) > 1e-3f) {
        renderScale_ = next;
        framesSinceChange_ = 0;
        drawEma_ = 0;
    }
}

// Builds what the frames share: programs first, then the fixed geometry, then the textures. A
// program that fails here returns false with a message in `error`. A font that cannot be loaded
// only costs the texts, and init still succeeds.
bool GlRenderer::init(const std::string& fontPath, std::string& error) {
    // glGetString gives null when it fails, so the name is read only if there is one. These names
    // belong to renderers that run on the CPU; software_ makes automaticScaleFor limit the picture
    // for them.
    if (const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        std::string name = r;
        software_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                    name.find("SwiftShader") != std::string::npos;
    }
    // The common variants now, so a broken shader is an error at start; the rest when first drawn.
    if (!litProgram(litKey(0, true, 0, false)).p.id || !litProgram(litKey(0, false, 0, false)).p.id) {
        error = "lit program does not build";
        return false;
    }
    if (!seaProgram(0, false).id) {
        error = "sea program does not build";
        return false;
    }
    depth_ = make(shaders::depthVs, shaders::depthFs, error, "depth");
    if (!depth_.id) return false;
    sky_ = make(shaders::skyVs, shaders::skyFs, error, "sky");
    if (!sky_.id) return false;
    ui_ = make(shaders::uiVs, shaders::uiFs, error, "ui");
    if (!ui_.id) return false;
    post_ = make(shaders::postVs, shaders::copyFs, error, "copy");
    if (!post_.id) return false;
    clay_ = make(shaders::postVs, shaders::clayFs, error, "clay");
    if (!clay_.id) return false;

    // A full-screen triangle.
    const float tri[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    // The corners (-1, -1), (3, -1) and (-1, 3) cover the whole clip square with one triangle, so
    // there is no diagonal edge along which pixels are shaded twice. The sky and blitTexture both
    // draw it.
    glGenVertexArrays(1, &fullVao_);
    glGenBuffers(1, &fullVbo_);
    glBindVertexArray(fullVao_);
    glBindBuffer(GL_ARRAY_BUFFER, fullVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(tri), tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);

    // The sea: rings around the camera, dense near it and sparse towards the horizon.
    {
        // Past 200 m the waves have faded out (see seaVs): wide rings suffice there, which
        // saves a software renderer a third of the triangles.
        const int segs = 96;
        std::vector<float> v;
        std::vector<uint32_t> idx;
        std::vector<float> radii{0};
        float r = 0.6f;
        // Radii grow by 7.5 percent up to 200 and by 30 percent after that. From 0.6 it takes 81
        // steps to reach about 210, and the last ring below 4000 lies near 3760.
        while (r < 4000) {
            radii.push_back(r);
            r *= r < 200 ? 1.075f : 1.3f;
        }
        for (float rad : radii)
            for (int s = 0; s <= segs; ++s) {
                // s runs up to segs itself, giving 97 vertices a ring. The last sits at the angle
                // of the first, so the index loop can use s + 1 without wrapping round.
                float a = 6.2831853f * s / segs;
                v.insert(v.end(), {rad * std::cos(a), 0, rad * std::sin(a)});
            }
        for (size_t i = 0; i + 1 < radii.size(); ++i)
            for (int s = 0; s < segs; ++s) {
                // b is the vertex at the same angle one ring further out: the first quad is 0, 97,
                // 1 and 1, 97, 98. The innermost ring has radius 0, so in the first band one
                // triangle of each pair collapses and the others form a fan round the centre.
                uint32_t a = static_cast<uint32_t>(i * (segs + 1) + s), b = a + segs + 1;
                idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
        glGenVertexArrays(1, &seaVao_);
        glGenBuffers(1, &seaVbo_);
        glGenBuffers(1, &seaIbo_);
        // The vertex array records the index buffer bound while it is active, so it is bound
        // first; drawSea then needs seaVao_ alone.
        glBindVertexArray(seaVao_);
        glBindBuffer(GL_ARRAY_BUFFER, seaVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * 4), v.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, seaIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
        seaCount_ = static_cast<GLsizei>(idx.size());
    }

    // UI vertex stream.
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    // The offsets 0, 12, 20 and 36 must follow UiVertex: three floats, two, four and four.
    // Location 1, the normal in the mesh layout, stays unused.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(36));
    glBindVertexArray(0);

    // Font atlas.
    std::string ferr;
    if (!fontPath.empty() && font_.load(fontPath, ferr)) {
        glGenTextures(1, &fontTex_);
        glBindTexture(GL_TEXTURE_2D, fontTex_);
        // One-byte texels are read as tightly packed rows; the default alignment of 4 comes back
        // after the upload for the textures that follow.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.atlasWidth(), font_.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font_.atlas().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else {
        engine::Log::warning("platform", "no font: " + (fontPath.empty() ? std::string("none found") : ferr) +
                                             "; texts are not drawn");
    }

    icons_.build();
    glGenTextures(1, &iconTex_);
    glBindTexture(GL_TEXTURE_2D, iconTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, IconSheet::kSize, IconSheet::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 icons_.rgba().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // The clay overlay: 4x4 tiles of paper grain at different scales.
    {
        const int n = 256;
        std::vector<uint8_t> px(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                int tile = (y / 64) * 4 + x / 64;
                float fx = (x % 64) / 64.0f, fy = (y % 64) / 64.0f;
                // Tile 0 has 3 waves across its 64 pixels and tile 15 has 18, so the grain gets
                // finer from tile to tile.
                float k = 3.0f + tile;
                float dots = std::sin(fx * k * 6.283f) * std::sin(fy * k * 6.283f);
                uint32_t h = static_cast<uint32_t>(x * 73856093u ^ y * 19349663u);
                h = (h ^ (h >> 13)) * 1274126177u;
                float noise = ((h >> 8) & 255) / 255.0f;
                // The waves shift the value by at most 0.3 and the noise by 0.1, so it stays
                // between 0.1 and 0.9, bytes of about 25 to 229.
                px[y * n + x] = static_cast<uint8_t>(std::clamp(0.5f + 0.3f * dots + 0.2f * (noise - 0.5f), 0.0f, 1.0f) * 255);
            }
        glGenTextures(1, &clayTex_);
        glBindTexture(GL_TEXTURE_2D, clayTex_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, px.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }

    // The sea's ripples and foam: smooth value noise, 64 lattice cells a side and tiling, four
    // texels a cell with the smoothstep baked in, so the shader takes one texture read instead of
    // four sine hashes.
    {
        const int cells = 64, per = 4, n = cells * per;
        // Hashes a lattice corner to a value from 0 to 1. The mask wraps corner 64 to corner 0,
        // which makes opposite edges match when the texture repeats; it works only while cells is
        // a power of two.
        auto lattice = [](int x, int y) {
            uint32_t h = static_cast<uint32_t>((x & (cells - 1)) * 73856093u ^ (y & (cells - 1)) * 19349663u);
            h = (h ^ (h >> 13)) * 1274126177u;
            h ^= h >> 16;
            return ((h >> 8) & 255) / 255.0f;
        };
        std::vector<uint8_t> px(static_cast<size_t>(n) * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                int ix = x / per, iy = y / per;
                float fx = (x % per) / static_cast<float>(per), fy = (y % per) / static_cast<float>(per);
                // For x = 255 the cell is 63 and the place in it 0.75, which the smoothstep turns
                // into 0.84. The corners to its right are column 64, wrapped to 0.
                fx = fx * fx * (3 - 2 * fx);
                fy = fy * fy * (3 - 2 * fy);
                float a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
                float lo = a + (b - a) * fx, hi = c + (d - c) * fx;
                float v = lo + (hi - lo) * fy;
                px[static_cast<size_t>(y) * n + x] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
            }
        glGenTextures(1, &noiseTex_);
        glBindTexture(GL_TEXTURE_2D, noiseTex_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, px.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Upload done: the pixels' CPU copies are not needed again.
    font_.releasePixels();
    icons_.releasePixels();
    return true;
}

bool GlRenderer::shadowMap() {
    // Made when a sun first casts shadows: its 16 MB stay unspent in scenes without them.
    if (shadowTried_) return shadowFbo_ != 0;
    // Set before the attempt, so it is made once: after a failure shadowFbo_ stays 0, later calls
    // answer false at once and the scene is drawn without shadows.
    shadowTried_ = true;
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns the result of comparing the given depth with the stored one, not the
    // stored depth itself, which is what a shadow sampler in the shader needs.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so drawing and reading colour are switched off for
    // it.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::Log::warning("platform", "shadow map framebuffer incomplete; no shadows");
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowFbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    return shadowFbo_ != 0;
}

// Finds or builds the variant for a key from litKey by unpacking its bits into defines: 106 gives
// TEX 2, LIT 1, SHADOW 2 and POINTS 1. The outcome is stored under the key even when the build
// fails, so a broken variant is compiled and logged once and not at each draw.
GlRenderer::LitProgram& GlRenderer::litProgram(int key) {
    auto it = lit_.find(key);
    if (it != lit_.end()) return it->second;
    std::string defines = "#define TEX " + std::to_string(key & 7) + "\n#define LIT " + std::to_string((key >> 3) & 1) +
                          "\n#define SHADOW " + std::to_string((key >> 4) & 3) + "\n#define POINTS " +
                          std::to_string((key >> 6) & 1) + "\n";
    std::string fs = variantSource(defines, shaders::litFs), error;
    LitProgram lp;
    lp.p.id = buildProgram(shaders::litVs, fs.c_str(), error);
    if (!lp.p.id) {
        engine::Log::error("platform", "lit program " + std::to_string(key) + ": " + error);
        // The plain variant stands in (when it is not itself the one failing).
        if (key != litKey(0, true, 0, false)) {
            auto fallback = lit_.find(litKey(0, true, 0, false));
            if (fallback != lit_.end()) return lit_[key] = fallback->second;
        }
        return lit_[key] = lp;
    }
    const Program& p = lp.p;
    // Locations needed for each draw are looked up once here, while setFrameUniforms finds its own
    // by name. A uniform the variant does not use gets -1, and GL ignores values set there.
    lp.viewProj = p.loc("uViewProj");
    lp.model = p.loc("uModel");
    lp.normal = p.loc("uNormalMat");
    lp.color = p.loc("uColor");
    lp.emission = p.loc("uEmission");
    lp.offset = p.loc("uOffset");
    lp.tiling = p.loc("uTiling");
    lp.gloss = p.loc("uGloss");
    lp.pointCount = p.loc("uPointCount");
    lp.pointPos = p.loc("uPointPos");
    lp.pointColor = p.loc("uPointColor");
    return lit_[key] = lp;
}

// The key is twice the shadow mode, plus one for the view from below: soft shadows seen from below
// give 5. A failed build is kept with id 0, and drawSea then leaves the sea out.
Program& GlRenderer::seaProgram(int shadowMode, bool below) {
    int key = shadowMode * 2 + (below ? 1 : 0);
    auto it = sea_.find(key);
    if (it != sea_.end()) return it->second;
    std::string defines = "#define SHADOW " + std::to_string(shadowMode) + "\n#define BELOW " + (below ? "1" : "0") + "\n";
    std::string fs = variantSource(defines, shaders::seaFs), error;
    Program p;
    p.id = buildProgram(shaders::seaVs, fs.c_str(), error);
    if (!p.id) engine::Log::error("platform", "sea program " + std::to_string(key) + ": " + error);
    return sea_[key] = p;
}

// Uploads a primitive the first time it is asked for and keeps it for the renderer's lifetime.
// Unknown names become "box" before the lookup, so they share one set of buffers instead of
// uploading a box each.
const GlRenderer::Mesh& GlRenderer::mesh(const std::string& name) {
    std::string key = engine::MeshRenderer::knownMesh(name) ? name : "box";
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    MeshData d = makePrimitive(key);
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * 4), d.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(d.indices.size());
    return meshes_[key] = m;
}

// Gives the off-screen picture of a slot, allocating storage only when the size changes. Slot 0
// takes a camera that has effects, 1 and 2 pass the picture from effect to effect, and 3 holds the
// scene at reduced scale. Allocation discards the old pixels and leaves framebuffer 0 bound, so
// callers bind the target themselves afterwards.
GlRenderer::Target& GlRenderer::target(int slot, int w, int h) {
    Target& t = targets_[slot];
    if (t.fbo && t.w == w && t.h == h) return t;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.w = w;
    t.h = h;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

// Draws one frame into the window. The object lists are gathered once and shared by all camera
// passes; cameras go in list order, later ones over earlier ones, and the interface comes last at
// full resolution.
void GlRenderer::render(engine::World& w, int width, int height) {
    time_ = w.time().time;
    // A new window size restarts the automatic scale from its estimate and drops the measured
    // times, which belong to another pixel count. frameDrawn adjusts it from there.
    if (autoBudgetMs_ > 0 && (width != autoForW_ || height != autoForH_)) {
        autoForW_ = width;
        autoForH_ = height;
        renderScale_ = automaticScaleFor(width, height);
        drawEma_ = 0;
        framesSinceChange_ = 0;
    }
    stats_ = {};
    scene_.meshes = w.findObjectsOfType<engine::MeshRenderer>();
    scene_.texts = w.findObjectsOfType<engine::TextMesh>();
    scene_.sprites = w.findObjectsOfType<engine::Sprite>();
    scene_.images = w.findObjectsOfType<engine::Image>();
    scene_.lights = engine::Light::allLights(w);
    scene_.settings = engine::RenderSettings::current(w);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor test and the depth mask, so both are reset before it; a leftover
    // scissor would keep parts of the last frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.05f, 0.08f, 0.12f, 1);
    glClearDepthf(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    auto cams = engine::Camera::allCameras(w);
    // A camera that clears the whole screen hides everything drawn before it: skip those.
    size_t first = 0;
    // `first` ends as the last such camera. With a full sky camera, a solid one in a corner, a
    // full solid one and a depth-only one, it is 2. With none it stays 0 and all cameras are
    // drawn.
    for (size_t i = 0; i < cams.size(); ++i) {
        const engine::Camera* c = cams[i];
        bool clears = c->clearFlags == engine::CameraClear::Skybox || c->clearFlags == engine::CameraClear::SolidColor;
        bool full = c->rect.x <= 0 && c->rect.y <= 0 && c->rect.x + c->rect.width >= 1 && c->rect.y + c->rect.height >= 1;
        if (clears && full) first = i;
    }
    // At a render scale below 1 the scene's cameras draw into a smaller picture that is scaled
    // up; HUD cameras over them (orthographic, or keeping the picture below) and the UI then go
    // on top at full resolution, so text and buttons stay sharp.
    auto overlay = [](const engine::Camera* c) {
        return c->orthographic || c->clearFlags == engine::CameraClear::Depth ||
               c->clearFlags == engine::CameraClear::Nothing;
    };
    // One past the run of scene cameras that begins at `first`. If that camera is itself an
    // overlay the run is empty and nothing is scaled.
    size_t sceneEnd = first;
    while (sceneEnd < cams.size() && !overlay(cams[sceneEnd])) ++sceneEnd;
    int sw = std::max(1, static_cast<int>(std::lround(width * renderScale_)));
    int sh = std::max(1, static_cast<int>(std::lround(height * renderScale_)));
    bool scaled = renderScale_ < 0.999f && sceneEnd > first;
    // Stretches the finished small picture over the window and points later passes at the window
    // in full size. Clearing `scaled` makes it run once: before the first overlay camera, or after
    // the loop when there is none.
    auto upscale = [&] {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        blitTexture(targets_[3].color, "Hidden/Copy", nullptr, 0, 0, width, height);
        sceneFbo_ = 0;
        sceneScale_ = 1;
        scaled = false;
    };
    if (scaled) {
        Target& t = target(3, sw, sh);
        sceneFbo_ = t.fbo;
        // Taken from the rounded width, so viewports derived from it fit the real target: 1366 at
        // 0.7 becomes 956, a scale of 0.69985.
        sceneScale_ = static_cast<float>(sw) / static_cast<float>(width);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, sw, sh);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t ci = first; ci < cams.size(); ++ci) {
        engine::Camera* cam = cams[ci];
        if (scaled && ci == sceneEnd) upscale();
        ++stats_.cameras;
        auto effects = engine::ImageEffect::effectsOn(*cam);
        if (!effects.empty() && engine::Shader::supportsImageEffects()) {
            engine::Rect pr = cam->pixelRect();
            // The target is as large as the camera's own rectangle, not the window, and at least
            // one pixel each way so that a tiny rectangle still gives a usable picture.
            Target& src = target(0, std::max(1, static_cast<int>(pr.width * sceneScale_)),
                                 std::max(1, static_cast<int>(pr.height * sceneScale_)));
            renderCamera(w, *cam, width, height, &src);
            runEffects(w, *cam, src, width, height);
        } else {
            renderCamera(w, *cam, width, height, nullptr);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    if (scaled) upscale();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);

    beginUi(width, height);
    drawMinimap(w, width, height);
    drawToolkit(w, width, height);
    drawUi(w, width, height);
    drawAds(w, width, height);
    flushUi();
}

// Sends the values that hold for a whole pass. The program must already be in use, because
// glUniform acts on the current one. Lit and sea programs both come through here; a name one of
// them lacks gives location -1 and is ignored. The shadow map takes texture unit 1, and unit 0 is
// left active.
void GlRenderer::setFrameUniforms(GLuint prog, const FrameLights& L) {
    auto loc = [&](const char* n) { return glGetUniformLocation(prog, n); };
    uniform3(loc("uSunDir"), L.sunDir);
    uniform3(loc("uSunColor"), L.sunColor);
    uniform3(loc("uAmbient"), L.ambient);
    uniform3(loc("uCamPos"), L.camPos);
    uniform3(loc("uFogColor"), L.fogColor);
    glUniform1f(loc("uFogDensity"), L.fogDensity);
    glUniform1f(loc("uShadowStrength"), L.shadowStrength);
    glUniform1f(loc("uShadowTexel"), 1.0f / kShadowSize);
    glUniformMatrix4fv(loc("uLightVP"), 1, GL_FALSE, L.lightVP.m);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glUniform1i(loc("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE0);
}

// Works out the pass's light, fog and water, draws the shadow map, then clears and draws the
// scene, either into `into` for later effects or into the camera's rectangle. The order of the
// steps counts: water is weighed before the overlay test cancels it, and the underwater colours
// then replace the fog and sun values set earlier.
void GlRenderer::renderCamera(engine::World& w, engine::Camera& cam, int width, int height, const Target* into) {
    FrameLights L;
    engine::Transform& ct = cam.transform();
    L.camPos = ct.position() + shake_;
    if (auto* rs = scene_.settings) {
        L.ambient = rs->ambientLight;
        L.skyTop = rs->skyTop;
        L.skyHorizon = rs->skyHorizon;
        if (rs->fog) {
            L.fogColor = rs->fogColor;
            L.fogDensity = rs->fogDensity;
        }
    }
    L.fogColor = L.skyHorizon;
    if (auto* rs = scene_.settings; rs && rs->fog) L.fogColor = rs->fogColor;
    // Distance haze that swallows the far sea into the horizon.
    L.fogDensity = std::max(L.fogDensity, 1.6f / std::max(50.0f, cam.farClipPlane));
    engine::Light* sun = nullptr;  // the first directional light, as Light::sun finds it
    for (engine::Light* l : scene_.lights)
        if (l->type == engine::LightType::Directional) {
            sun = l;
            break;
        }
    if (sun) {
        L.sunDir = sun->transform().forward().normalized();
        L.sunColor = sun->color * sun->intensity;
        L.shadowMode = sun->shadows == engine::LightShadows::None ? 0 : (sun->shadows == engine::LightShadows::Hard ? 1 : 2);
        L.shadowStrength = engine::Mathf::clamp01(sun->shadowStrength);
    } else {
        L.sunDir = Vector3{0.35f, -0.75f, 0.55f}.normalized();
    }
    for (engine::Light* l : scene_.lights) {
        // Whatever is not directional counts as a point light. The first four in the list win,
        // whatever their distance; the third writes from pointPos + 8 and pointColor + 6.
        if (l->type == engine::LightType::Directional || L.points >= 4) continue;
        Vector3 p = l->transform().position();
        float* pp = L.pointPos + L.points * 4;
        pp[0] = p.x, pp[1] = p.y, pp[2] = p.z, pp[3] = std::max(0.01f, l->range);
        float* pc = L.pointColor + L.points * 3;
        pc[0] = l->color.r * l->intensity, pc[1] = l->color.g * l->intensity, pc[2] = l->color.b * l->intensity;
        ++L.points;
    }
    L.water = engine::Water::current(w);
    if (L.water) L.underwater = L.camPos.y < L.water->surfaceLevel();
    Color uwColor = L.water ? L.water->underwaterColor : Color{0.05f, 0.32f, 0.42f, 1};
    float uwFog = L.water ? L.water->underwaterFogDensity : 0.06f;
    // An active effect on the camera replaces the water's tint and fog. It can force the
    // underwater look above the surface or without water, but it cannot turn it off below.
    if (auto* fx = cam.gameObject().getComponent<engine::UnderwaterEffect>(); fx && fx->isActiveAndEnabled()) {
        if (fx->underwater) L.underwater = true;
        uwColor = fx->tint;
        uwFog = fx->fogDensity;
    }
    L.overlay = cam.orthographic || cam.clearFlags == engine::CameraClear::Depth ||
                cam.clearFlags == engine::CameraClear::Nothing;
    // Must come before the underwater block, or a HUD camera standing below sea level would be
    // tinted and fogged.
    if (L.overlay) {
        L.underwater = false;
        L.fogDensity = 0;
    }
    if (L.underwater) {
        L.fogColor = uwColor;
        L.fogDensity = std::max(uwFog, 0.005f);
        // The sun reaches down weaker and tinted.
        L.sunColor = Color{L.sunColor.r * 0.5f, L.sunColor.g * 0.7f, L.sunColor.b * 0.8f, 1};
        // A tint of (0.05, 0.32, 0.42) gives an ambient light of about (0.18, 0.55, 0.65).
        L.ambient = Color{uwColor.r * 1.6f + 0.1f, uwColor.g * 1.4f + 0.1f, uwColor.b * 1.3f + 0.1f, 1};
    }

    // The shadow pass binds its own framebuffer and viewport, so it runs before the target is
    // bound below. The tests go from left to right, so orthographic cameras and scenes without
    // shadows do not create the map; mode 0 then picks the variants without shadows.
    if (L.shadowMode && !cam.orthographic && shadowMap()) renderShadowMap(w, cam, L);
    else L.shadowMode = 0;

    engine::Rect pr = cam.pixelRect();
    // With effects the scene fills the whole target; the camera's place in the window is applied
    // by the last copy in runEffects.
    if (into) {
        glBindFramebuffer(GL_FRAMEBUFFER, into->fbo);
        glViewport(0, 0, into->w, into->h);
        glDisable(GL_SCISSOR_TEST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        float k = sceneScale_;
        int x = static_cast<int>(pr.x * k), y = static_cast<int>(pr.y * k);
        int vw = static_cast<int>(pr.width * k), vh = static_cast<int>(pr.height * k);
        glViewport(x, y, vw, vh);
        // glClear ignores the viewport but obeys the scissor, so without it a camera in a corner
        // would wipe the whole picture.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, vw, vh);
    }
    (void)width;
    (void)height;

    Matrix4 view = cam.worldToCameraMatrix();
    // Shifting the world by the opposite of the shake moves the eye by it, which keeps the view in
    // step with L.camPos.
    if (!(shake_ == Vector3{})) view = view * Matrix4::translate(-shake_);
    Matrix4 proj = cam.projectionMatrix();
    Matrix4 vp = proj * view;

    // A depth clear has no effect while depth writes are masked off.
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case engine::CameraClear::Skybox:
            if (L.underwater) {
                glClearColor(L.fogColor.r, L.fogColor.g, L.fogColor.b, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else {
                // The sky goes in after the opaque scene and the sea, at the far plane, so it
                // only shades what they left uncovered.
                glClear(GL_DEPTH_BUFFER_BIT);
                L.skyInvVP = vp.inverse();
                L.skyPending = true;
            }
            break;
        case engine::CameraClear::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case engine::CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case engine::CameraClear::Nothing: break;
    }
    drawScene(w, cam, view, proj, L);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawSky(const Matrix4& invVP, const FrameLights& L, bool ortho) {
    // Depth test on against the cleared far plane: only pixels nothing else covered.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth and the sky's are both the far plane, so a strict less-than test would
    // reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(sky_.id);
    glUniformMatrix4fv(sky_.loc("uInvViewProj"), 1, GL_FALSE, invVP.m);
    uniform3(sky_.loc("uTop"), L.skyTop);
    uniform3(sky_.loc("uHorizon"), L.skyHorizon);
    uniform3(sky_.loc("uSunDir"), L.sunDir);
    uniform3(sky_.loc("uSunColor"), L.sunColor);
    glUniform1i(sky_.loc("uOrtho"), ortho ? 1 : 0);
    // Below the horizon (past the end of the sea) the haze colour, so there is no seam.
    Color below = L.water ? Color::lerp(L.skyHorizon, L.water->deepColor, 0.15f) : Color::lerp(L.skyHorizon, L.skyTop, 0.3f);
    uniform3(sky_.loc("uBelow"), below);
    glBindVertexArray(fullVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Draws depth as the sun sees it and leaves the matrix in L.lightVP for the shaders. The square
// covered is 90 units wide and centred 27 units ahead of the camera, so more of it lies in front
// of the eye than behind; meshes beyond it cast no shadow.
void GlRenderer::renderShadowMap(engine::World& w, engine::Camera& cam, FrameLights& L) {
    const float half = 45;
    Vector3 fwd = cam.transform().forward();
    Vector3 flat{fwd.x, 0, fwd.z};
    Vector3 center = L.camPos + flat.normalized() * (half * 0.6f);
    if (L.water) center.y = L.water->surfaceLevel();
    // The up vector must not be parallel to the view direction, and under an almost vertical sun
    // world up would be, so forward takes its place.
    engine::Quaternion rot = engine::Quaternion::lookRotation(L.sunDir, std::fabs(L.sunDir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    Matrix4 lightRot = Matrix4::rotate(engine::Quaternion::inverse(rot));
    // Snap the centre to whole texels in light space so shadows do not shimmer as the camera moves.
    Vector3 lc = lightRot.multiplyPoint3x4(center);
    float texel = 2 * half / kShadowSize;
    // A centre at 10.7 texels becomes 10, and it stays there until the camera has moved far enough
    // for the next whole texel.
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    // Puts the centre at a light-space depth of 150, between the limits of 1 and 400 below, so
    // tall casters between the sun and the centre still fall inside.
    Matrix4 view = Matrix4::translate(Vector3{-lc.x, -lc.y, -lc.z + 150}) * lightRot;
    Matrix4 proj = Matrix4::orthographic(half, 1, 1, 400);
    L.lightVP = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun, so lit surfaces do not shadow themselves
    // in stripes. It is switched off again below, or the colour passes would be shifted too.
    glPolygonOffset(2, 4);
    glUseProgram(depth_.id);
    glUniformMatrix4fv(depth_.loc("uViewProj"), 1, GL_FALSE, L.lightVP.m);
    GLint mloc = depth_.loc("uModel");
    for (engine::MeshRenderer* r : scene_.meshes) {
        // Neither the camera's layers nor its view is tested, because a mesh out of sight can
        // still throw a shadow into the picture. Materials less than half opaque cast none.
        if (!r->enabled() || !r->castShadows || r->material().color.a < 0.5f) continue;
        Matrix4 model = worldMatrix(r->transform());
        const Mesh& m = mesh(r->mesh);
        glUniformMatrix4fv(mloc, 1, GL_FALSE, model.m);
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    (void)cam;
}

void GlRenderer::setMaterialUniforms(const LitProgram& lp, const engine::Material& m) {
    glUniform4f(lp.color, m.color.r, m.color.g, m.color.b, m.color.a);
    uniform3(lp.emission, m.emission);
    glUniform2f(lp.offset, m.textureOffset.x, m.textureOffset.y);
    glUniform2f(lp.tiling, m.textureScale.x, m.textureScale.y);
    // _Glossiness comes before _Smoothness, and 0.25 serves a material that has neither.
    float gloss = m.getFloat("_Glossiness", m.getFloat("_Smoothness", 0.25f));
    glUniform1f(lp.gloss, engine::Mathf::clamp01(gloss));
}

// Draws opaque meshes, the sea, the sky and then the transparent pieces. The sea and the sky are
// tested against the depth already drawn, and the blended pieces need everything behind them
// finished first.
void GlRenderer::drawScene(engine::World& w, engine::Camera& cam, const Matrix4& view, const Matrix4& proj,
                           const FrameLights& L) {
    Matrix4 vp = proj * view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);

    struct Item {
        engine::MeshRenderer* r;
        Matrix4 model;
        float dist;
        engine::Graphic* g = nullptr;  // a toolkit text or sprite placed in the world
    };
    std::vector<Item> opaque, transparent;
    // Frustum planes (a x + b y + c z + d >= 0 inside) from the view-projection rows.
    float planes[6][4];
    for (int i = 0; i < 3; ++i)
        for (int sgn = 0; sgn < 2; ++sgn) {
            // Inside the view each clip coordinate lies between -w and w, so row 3 plus row i
            // gives the lower plane and row 3 minus row i the upper, for x, y and z in turn.
            float* pl = planes[i * 2 + sgn];
            for (int c = 0; c < 4; ++c) pl[c] = vp.at(3, c) + (sgn ? -vp.at(i, c) : vp.at(i, c));
        }
    auto visible = [&](const Matrix4& model, const std::string& meshName) {
        Vector3 e = engine::MeshRenderer::meshExtents(meshName);
        float sx = Vector3{model.at(0, 0), model.at(1, 0), model.at(2, 0)}.magnitude();
        float sy = Vector3{model.at(0, 1), model.at(1, 1), model.at(2, 1)}.magnitude();
        float sz = Vector3{model.at(0, 2), model.at(1, 2), model.at(2, 2)}.magnitude();
        // The matrix columns' lengths are the scale along each axis. Extents of 0.5 under a scale
        // of (2, 1, 1) give a radius of 1.22. A sphere needs no care for rotation and errs towards
        // keeping a mesh near the edge.
        float radius = Vector3{e.x * sx, e.y * sy, e.z * sz}.magnitude();
        Vector3 c{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
        for (auto& pl : planes) {
            float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
            // The planes are not of unit length, so dividing by len turns the result into a true
            // distance that can be compared with the radius.
            if ((pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3]) / len < -radius) return false;
        }
        return true;
    };
    for (engine::MeshRenderer* r : scene_.meshes) {
        if (!r->enabled() || !cam.drawsLayer(r->gameObject().layer())) continue;
        Matrix4 model = worldMatrix(r->transform());
        if (!visible(model, r->mesh)) continue;
        Vector3 p{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
        Item it{r, model, (p - L.camPos).sqrMagnitude()};
        if (r->material().color.a < 0.999f) transparent.push_back(it);
        else opaque.push_back(it);
    }
    auto addToolkit = [&](engine::Graphic* g) {
        engine::GameObject& go = g->gameObject();
        // Pieces with a screen rectangle, or with a Canvas on themselves or an ancestor, are not
        // placed in the world and stay out of this pass.
        if (!g->enabled() || !cam.drawsLayer(go.layer()) || engine::EventSystem::screenRect(go)) return;
        for (auto* t = &go.transform(); t; t = t->parent())
            if (t->gameObject().getComponent<engine::Canvas>()) return;
        Vector3 p = go.transform().position();
        // Along the view axis, so flat HUD layers sort by their depth in front of the camera.
        float along = Vector3::dot(p - L.camPos, cam.transform().forward());
        // Squares the depth but keeps its sign, to sort beside the meshes' squared distances: 3 in
        // front gives 9, 2 behind gives -4.
        transparent.push_back({nullptr, Matrix4{}, along * std::fabs(along), g});
    };
    for (auto* g : scene_.texts) addToolkit(g);
    for (auto* g : scene_.sprites) addToolkit(g);
    // Images outside any canvas stand in the world like the toolkit's pieces (bars over
    // vehicles), facing the camera.
    for (auto* g : scene_.images) addToolkit(g);
    // Under an orthographic camera sideways distance says nothing about depth, so meshes are
    // measured again along the view axis, as the toolkit pieces are.
    for (auto& it : transparent)
        if (it.r && cam.orthographic) {
            float along = Vector3::dot(Vector3{it.model.at(0, 3), it.model.at(1, 3), it.model.at(2, 3)} - L.camPos,
                                       cam.transform().forward());
            it.dist = along * std::fabs(along);
        }
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        // The sorting order outranks depth, and toolkit pieces count as 0. Within one order the
        // farther piece goes first so nearer ones blend over it; equals keep the order in which
        // they were added.
        int sa = a.r ? a.r->sortingOrder : 0, sb = b.r ? b.r->sortingOrder : 0;
        if (sa != sb) return sa < sb;
        return a.dist > b.dist;
    });

    // Each draw takes the variant its material needs; a variant gets this pass's frame uniforms
    // the first time it is used in it.
    ++litPass_;
    const LitProgram* current = nullptr;
    auto use = [&](const engine::Material& mat) -> const LitProgram& {
        // Unlit means a shader name beginning with "Unlit", or any material seen by an overlay
        // camera.
        bool lit = !L.overlay && mat.shader.rfind("Unlit", 0) != 0;
        LitProgram& lp = litProgram(litKey(textureCode(mat.texture), lit, L.shadowMode, L.points > 0));
        if (&lp == current) return lp;
        current = &lp;
        glUseProgram(lp.p.id);
        // Uniforms stay in the program object, so a variant that returns later in the same pass
        // still has them. The raised litPass_ makes the variants stale for the next camera.
        if (lp.pass != litPass_) {
            lp.pass = litPass_;
            setFrameUniforms(lp.p.id, L);
            glUniformMatrix4fv(lp.viewProj, 1, GL_FALSE, vp.m);
            glUniform1i(lp.pointCount, L.points);
            if (L.points) {
                glUniform4fv(lp.pointPos, L.points, L.pointPos);
                glUniform3fv(lp.pointColor, L.points, L.pointColor);
            }
        }
        return lp;
    };
    auto draw = [&](const Item& it) {
        const Mesh& m = mesh(it.r->mesh);
        const LitProgram& lp = use(it.r->material());
        float nm[9];
        normalMatrix(it.model, nm);
        glUniformMatrix4fv(lp.model, 1, GL_FALSE, it.model.m);
        glUniformMatrix3fv(lp.normal, 1, GL_FALSE, nm);
        setMaterialUniforms(lp, it.r->material());
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        ++stats_.meshes;
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Front to back, so the depth test spares the shading of what is hidden; among equals, by
    // material texture, so neighbours share their pattern.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        if (a.dist != b.dist) return a.dist < b.dist;
        return a.r->material().texture < b.r->material().texture;
    });
    for (auto& it : opaque) draw(it);

    if (L.water && !cam.orthographic && cam.clearFlags != engine::CameraClear::Depth) drawSea(w, cam, vp, L);
    if (L.skyPending) {
        drawSky(L.skyInvVP, L, cam.orthographic);
        glDepthMask(GL_TRUE);
    }
    current = nullptr;  // the sea and the sky took the program

    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended pieces are tested against depth but do not write it, so one does not cut away
        // another that is drawn after it.
        glDepthMask(GL_FALSE);
        engine::Rect area = cam.pixelRect();
        // Runs of toolkit pieces between meshes go out as one batch.
        for (size_t i = 0; i < transparent.size(); ++i) {
            auto& it = transparent[i];
            if (it.r) {
                draw(it);
                continue;
            }
            drawToolkitItem(*it.g, cam, area);
            // Waits for the end of the run: for text, text, mesh, sprite the flush comes after the
            // second text and again after the sprite.
            if (i + 1 < transparent.size() && !transparent[i + 1].r) continue;
            flushUi(area, true);
            // The flush leaves its own program and state behind. litPass_ has not changed, so
            // use() will not call setFrameUniforms again for a variant already seen in this pass;
            // the shadow map therefore has to be bound here.
            current = nullptr;
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, shadowTex_);
            glActiveTexture(GL_TEXTURE0);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void GlRenderer::drawSea(engine::World& w, engine::Camera& cam, const Matrix4& vp, const FrameLights& L) {
    const engine::Water& water = *L.water;
    const Program& sea = seaProgram(L.shadowMode, L.underwater);
    if (!sea.id) return;
    glUseProgram(sea.id);
    setFrameUniforms(sea.id, L);
    glUniformMatrix4fv(sea.loc("uViewProj"), 1, GL_FALSE, vp.m);
    uniform3(sea.loc("uCenter"), L.camPos);
    glUniform1f(sea.loc("uLevel"), water.surfaceLevel());
    // The length gives the wave number k, and sqrt(g k), the rule for deep water, gives the
    // angular speed: a wave of 10 units has k = 0.63 and runs at 2.48 radians a second before
    // waveSpeed scales it. The floor of 0.5 keeps the division away from zero.
    float len = std::max(0.5f, water.waveLength);
    float k = 2 * engine::Mathf::PI / len;
    glUniform1f(sea.loc("uAmp"), water.waveAmplitude);
    glUniform1f(sea.loc("uK"), k);
    glUniform1f(sea.loc("uW"), std::sqrt(9.81f * k) * water.waveSpeed);
    glUniform1f(sea.loc("uTime"), static_cast<float>(time_));
    glUniform1f(sea.loc("uExtent"), water.size);
    uniform3(sea.loc("uShallow"), water.shallowColor);
    uniform3(sea.loc("uDeep"), water.deepColor);
    uniform3(sea.loc("uFoam"), water.foamColor);
    uniform3(sea.loc("uSkyTop"), L.skyTop);
    // Unit 2, because setFrameUniforms has put the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, noiseTex_);
    glUniform1i(sea.loc("uNoise"), 2);
    glActiveTexture(GL_TEXTURE0);
    uniform3(sea.loc("uSkyHorizon"), L.skyHorizon);
    glBindVertexArray(seaVao_);
    glDrawElements(GL_TRIANGLES, seaCount_, GL_UNSIGNED_INT, nullptr);
    (void)w;
    (void)cam;
}

// Draws a texture over a rectangle of whichever framebuffer the caller has bound. Clay needs the
// material for its settings; without one, or with a shader name not listed here, the result is a
// plain copy. Depth test and blending stay off afterwards, and drawScene sets both again for
// itself.
void GlRenderer::blitTexture(GLuint tex, const std::string& shader, const engine::Material* m, int x, int y, int w,
                             int h) {
    glViewport(x, y, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    if (shader == "ClayShader/Clay" && m) {
        glUseProgram(clay_.id);
        glUniform1i(clay_.loc("uSrc"), 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, clayTex_);
        glUniform1i(clay_.loc("uOverlay"), 1);
        glActiveTexture(GL_TEXTURE0);
        glUniform2f(clay_.loc("uTexel"), 1.0f / std::max(1, w), 1.0f / std::max(1, h));
        glUniform1f(clay_.loc("uTimeX"), m->getFloat("_TimeX", 1));
        glUniform1f(clay_.loc("uDistortion"), m->getFloat("_Distortion", 0.5f));
        glUniform1f(clay_.loc("uDotSize"), m->getFloat("_DotSize", 1));
        glUniform2f(clay_.loc("uBack"), m->getFloat("_BackGroundX", 0), m->getFloat("_BackGroundY", 0));
        glUniform1f(clay_.loc("uInverse"), m->getFloat("_Inverse", 0));
    } else {
        glUseProgram(post_.id);
        glUniform1i(post_.loc("uSrc"), 0);
        int mode = shader == "Hidden/Grayscale" ? 1 : shader == "Hidden/Posterize" ? 2 : shader == "Hidden/Vignette" ? 3 : 0;
        glUniform1i(post_.loc("uMode"), mode);
    }
    glBindVertexArray(fullVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Sends the camera's picture through its effects one after another and copies the result to the
// camera's place. `source` has to be slot 0, since `cur` starts there and indexes targets_.
void GlRenderer::runEffects(engine::World& w, engine::Camera& cam, Target& source, int width, int height) {
    (void)width;
    (void)height;
    int cur = 0;
    for (engine::ImageEffect* fx : engine::ImageEffect::effectsOn(cam)) {
        // Three effects read slots 0, 1, 2 and write 1, 2, 1. The slot being read is not the one
        // written, as sampling a texture while drawing into it is undefined in GL.
        int dst = cur == 1 ? 2 : 1;
        Target& d = target(dst, source.w, source.h);
        engine::ImagePass pass({source.w, source.h, cur}, {source.w, source.h, dst});
        w.safeCall(fx, "onRenderImage", [&] { fx->onRenderImage(pass); });
        glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
        const Target& s = targets_[cur];
        // An effect that asked for nothing must still hand the picture on, or the next one would
        // read what an earlier frame left in the slot.
        if (pass.steps().empty()) {
            blitTexture(s.color, "Hidden/Copy", nullptr, 0, 0, d.w, d.h);
        } else {
            // Later passes overwrite earlier ones; the last one is the picture.
            const auto& step = pass.steps().back();
            if (step.throughMaterial && engine::Shader::find(step.material.shader))
                blitTexture(s.color, step.material.shader, &step.material, 0, 0, d.w, d.h);
            else blitTexture(s.color, "Hidden/Copy", nullptr, 0, 0, d.w, d.h);
        }
        ++stats_.effects;
        cur = dst;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    engine::Rect pr = cam.pixelRect();
    float k = sceneScale_;
    // The effects worked on a target without position; only here do the camera's rectangle and the
    // render scale come in.
    blitTexture(targets_[cur].color, "Hidden/Copy", nullptr, static_cast<int>(pr.x * k), static_cast<int>(pr.y * k),
                static_cast<int>(pr.width * k), static_cast<int>(pr.height * k));
}

// Reads the window's picture back as RGBA with the top row first. Call it before the buffers are
// swapped, since the back buffer's contents are undefined after that.
std::vector<unsigned char> GlRenderer::readPixels(int width, int height) const {
    std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows start at the bottom; images start at the top.
    std::vector<unsigned char> out(px.size());
    size_t row = static_cast<size_t>(width) * 4;
    // With a height of 3, output rows 0, 1 and 2 come from GL rows 2, 1 and 0.
    for (int y = 0; y < height; ++y) std::memcpy(&out[y * row], &px[(height - 1 - y) * row], row);
    // Blending also changes the framebuffer's alpha, so it is set to opaque; otherwise a saved
    // image could show through.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

}  // namespace platform
