#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

// An image the renderer hands to effects: the camera's picture, or the one an effect writes.
struct RenderImage {
    int width = 0;
    int height = 0;
    int id = 0;  // the renderer's handle
};

// One source -> destination pass of an image effect. Headless there are no pixels: the base
// class records what the effect asked for, which is also what the window's renderer executes.
class ImagePass {
public:
    ImagePass(RenderImage source, RenderImage destination) : source_(source), destination_(destination) {}
    virtual ~ImagePass() = default;

    const RenderImage& source() const { return source_; }
    const RenderImage& destination() const { return destination_; }

    // Copies the source to the destination unchanged.
    virtual void blit() { steps_.push_back({false, {}}); }
    // Draws the source into the destination through a material whose `shader` names the effect
    // (for example "ClayShader/Clay") and whose floats are its parameters.
    virtual void blit(const Material& m) { steps_.push_back({true, m}); }

    struct Step {
        bool throughMaterial = false;
        Material material;
    };
    const std::vector<Step>& steps() const { return steps_; }

private:
    RenderImage source_;
    RenderImage destination_;
    std::vector<Step> steps_;
};

// Built-in shaders and textures the renderer knows, by name. Shader::find returns false for
// an unknown name, so an effect can fall back to a plain copy.
struct Shader {
    static bool find(const std::string& name);
    // Image effects run in this build (true headless as well: passes are recorded).
    static bool supportsImageEffects();
    static void setSupportsImageEffects(bool on);
};
struct Texture {
    // Built-in textures ("stripes", "checker", "grid", "noise", "waves", "dots", "ClayShader").
    static bool find(const std::string& name);
};

// A full-screen effect on a camera's object. Each frame the renderer draws the camera into an
// image, then calls onRenderImage of each enabled effect on that camera (in component order) with
// that image as the source; the destination of the last effect goes to the screen.
//
// The default pass draws through `material` when its shader exists, else copies. Game effects
// derive from this and override onRenderImage.
class ImageEffect : public Behaviour {
public:
    ENGINE_TYPE(ImageEffect, Behaviour, "ImageEffect", "the base of full-screen effects applied after a camera renders")
    static void bind(TypeBuilder<ImageEffect>& t);

    Material material = copyMaterial();  // shader "" = copy

    static Material copyMaterial() {
        Material m;
        m.shader.clear();
        return m;
    }

    virtual void onRenderImage(ImagePass& pass);

    // Enabled effects on a camera's object, in component order.
    static std::vector<ImageEffect*> effectsOn(const Camera& cam);
};

}  // namespace engine
