#pragma once
// Draws a world with OpenGL ES 3.0: every enabled camera in depth order (sky, sea, meshes with a
// sun, ambient and point lights, a shadow map, fog and the underwater look, image effects),
// then the screen-space UI, the minimap, and the ads' banner and full-screen cards.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/render/Matrix4.h"
#include "platform/Font.h"
#include "platform/Gl.h"
#include "platform/Icons.h"

namespace engine {
class World;
class Camera;
class GameObject;
class Graphic;
class MapSystem;
struct Material;
class MeshRenderer;
class TextMesh;
class Sprite;
class Image;
class Light;
class RenderSettings;
}  // namespace engine

namespace platform {

struct RenderStats {
    int cameras = 0;
    int meshes = 0;
    int uiQuads = 0;
    int effects = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();

    // Needs a current GL context. False with `error` when shaders or resources fail.
    bool init(const std::string& fontPath, std::string& error);

    // Draws a frame into the default framebuffer of `width` x `height` pixels.
    void render(engine::World& w, int width, int height);

    // The cameras' picture is drawn at this fraction of the window's pixels and scaled up; the
    // UI is always drawn at full resolution. 1 draws at full resolution.
    void setRenderScale(float s);
    float renderScale() const { return renderScale_; }
    // Automatic scale: a choice for the renderer and the window's size (lower on a software
    // renderer, the same on every run), which frameDrawn then moves towards `budgetMs` by the
    // measured drawing time when the caller reports it (interactive play).
    void setAutomaticScale(float budgetMs);
    bool automaticScale() const { return autoBudgetMs_ > 0; }
    float automaticScaleFor(int width, int height) const;
    void frameDrawn(double drawingMs);
    bool softwareRenderer() const { return software_; }

    // Offsets every camera by this much this frame (a vibration without a rumble motor).
    void setShake(const engine::Vector3& offset) { shake_ = offset; }

    // Where the close button of a full-screen ad card is (pixels, origin bottom-left).
    static engine::Rect adCloseButton(int width, int height);
    const RenderStats& stats() const { return stats_; }

    // Reads the default framebuffer (RGBA, top row first).
    std::vector<unsigned char> readPixels(int width, int height) const;

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
    };
    struct UiVertex {
        float x, y, z, u, v;
        float r, g, b, a;
        float mode, radius, hw, hh;
    };
    struct FrameLights;
    // What every camera of a frame looks for in the scene, found once per frame: nothing in a
    // frame's drawing changes the scene, and each search walks every object.
    struct FrameScene {
        std::vector<engine::MeshRenderer*> meshes;
        std::vector<engine::TextMesh*> texts;
        std::vector<engine::Sprite*> sprites;
        std::vector<engine::Image*> images;
        std::vector<engine::Light*> lights;  // in hierarchy order
        engine::RenderSettings* settings = nullptr;
    };
    // A variant of the lit program: the material's pattern, lit or not, the shadow mode and the
    // point lights are compiled in (see Shaders.h), with its uniform locations.
    struct LitProgram {
        Program p;
        GLint viewProj = -1, model = -1, normal = -1, color = -1, emission = -1, offset = -1, tiling = -1, gloss = -1;
        GLint pointCount = -1, pointPos = -1, pointColor = -1;
        unsigned pass = 0;  // the scene pass whose frame uniforms it holds
    };

    // --- scene ---
    const Mesh& mesh(const std::string& name);
    void renderCamera(engine::World& w, engine::Camera& cam, int width, int height, const Target* into);
    void drawScene(engine::World& w, engine::Camera& cam, const engine::Matrix4& view, const engine::Matrix4& proj,
                   const FrameLights& L);
    bool shadowMap();  // makes the shadow map at its first use; false when it cannot be made
    void renderShadowMap(engine::World& w, engine::Camera& cam, FrameLights& L);
    void drawSky(const engine::Matrix4& invViewProj, const FrameLights& L, bool orthographic);
    void drawSea(engine::World& w, engine::Camera& cam, const engine::Matrix4& viewProj, const FrameLights& L);
    LitProgram& litProgram(int key);
    Program& seaProgram(int shadowMode, bool below);
    void setMaterialUniforms(const LitProgram& lp, const engine::Material& m);
    void setFrameUniforms(GLuint prog, const FrameLights& L);
    Target& target(int slot, int w, int h);
    void runEffects(engine::World& w, engine::Camera& cam, Target& source, int width, int height);
    void blitTexture(GLuint tex, const std::string& shader, const engine::Material* m, int x, int y, int w, int h);

    // --- 2D ---
    void beginUi(int width, int height);
    // Draws the batch; `area` is the pixel rect the current viewport shows; with depth, glyphs
    // are depth-tested at uiZ_ (text inside a camera's picture).
    void flushUi(const engine::Rect& area, bool depth = false);
    void flushUi() { flushUi({0, 0, uiW_, uiH_}); }
    // A 2D-toolkit piece placed in the world: drawn by the camera that sees it.
    bool drawToolkitItem(engine::Graphic& g, engine::Camera& cam, const engine::Rect& pr);
    void quad(float x0, float y0, float x1, float y1, const engine::Color& c, float mode = 0, float radius = 0,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1, float rotDeg = 0, float px = 0, float py = 0);
    void roundRect(float x, float y, float w, float h, float radius, const engine::Color& c);
    void icon(int id, float x, float y, float w, float h, const engine::Color& c, float rotDeg = 0);
    // Draws text; (x, y) is the top-left of the box it is aligned in.
    void text(const std::string& s, float x, float y, float w, float h, float size, const engine::Color& c,
              int anchor, bool wrap, bool bestFit, float rotDeg = 0);
    void drawUi(engine::World& w, int width, int height);
    void drawUiObject(engine::GameObject& go, int width, int height);
    void drawFocus(engine::World& w, int height);
    void drawToolkit(engine::World& w, int width, int height);
    void drawMinimap(engine::World& w, int width, int height);
    void drawMapPanel(engine::World& w, const engine::MapSystem& map, int width, int height);
    void drawAds(engine::World& w, int width, int height);

    Program depth_, sky_, ui_, post_, clay_;
    std::map<int, LitProgram> lit_;  // by litKey
    std::map<int, Program> sea_;     // by shadow mode and whether seen from below
    unsigned litPass_ = 0;
    std::map<std::string, Mesh> meshes_;
    GLuint seaVao_ = 0, seaVbo_ = 0, seaIbo_ = 0;
    GLsizei seaCount_ = 0;
    GLuint fullVao_ = 0, fullVbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    GLuint fontTex_ = 0, iconTex_ = 0, whiteTex_ = 0, clayTex_ = 0, noiseTex_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    bool shadowTried_ = false;
    static constexpr int kShadowSize = 2048;
    Target targets_[4];  // 0..2: image effects; 3: the scaled picture of the cameras
    Font font_;
    IconSheet icons_;
    std::vector<UiVertex> uiVerts_;
    float uiW_ = 0, uiH_ = 0;
    float uiZ_ = 0;
    engine::Vector3 shake_;
    float renderScale_ = 1;
    float autoBudgetMs_ = 0;  // > 0: the scale follows the drawing time
    double drawEma_ = 0;
    int framesSinceChange_ = 0;
    int autoForW_ = 0, autoForH_ = 0;  // the window size the automatic scale was chosen for
    bool software_ = false;
    GLuint sceneFbo_ = 0;     // where the cameras draw: 0 or the scaled target
    float sceneScale_ = 1;    // its pixels per window pixel
    RenderStats stats_;
    FrameScene scene_;
    double time_ = 0;
    double lastClock_ = -1;
};

}  // namespace platform
