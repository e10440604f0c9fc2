/*
 * Draws the camera picture through a material that is built on first use and fed its parameters on
 * every pass. Start publishes this object's settings to the class-wide values, and each update
 * copies them back, so the class-wide pair is what counts while running.
 */
#include "game/world/ClayImageEffect.h"

#include <cmath>

#include "engine/core/World.h"

float ClayImageEffect::ChangeThreshold = 0;
float ClayImageEffect::ChangeDotSize = 1;

// Background 0 gives (0.75, 0.5) and 3 gives (0.5, 0.25). A number outside 0 to 8 falls back to
// (0, 0), the same tile as 5.
std::pair<float, float> ClayImageEffect::tile(int background) {
    static constexpr std::pair<float, float> tiles[] = {
        {0.75f, 0.5f}, {0, 0.25f}, {0.25f, 0.25f}, {0.5f, 0.25f}, {0.75f, 0.25f},
        {0, 0},        {0.25f, 0}, {0.5f, 0},      {0.75f, 0},
    };
    if (background < 0 || background > 8) return {0, 0};
    return tiles[background];
}

void ClayImageEffect::start() {
    // Without these two copies the first update would replace the configured values with the class
    // defaults, 0 and 1.
    ChangeThreshold = Threshold;
    ChangeDotSize = DotSize;
    Texture2 = engine::Texture::find("ClayShader") ? "ClayShader" : "";
    SCShader = engine::Shader::find("ClayShader/Clay") ? "ClayShader/Clay" : "";
    if (!engine::Shader::supportsImageEffects()) setEnabled(false);
}

void ClayImageEffect::update() {
    Threshold = ChangeThreshold;
    DotSize = ChangeDotSize;
    // Halves go to the even neighbour (the default rounding mode).
    Background = std::nearbyint(Background);
    Inverse = std::nearbyint(Inverse);
}

// The next rendered picture after enabling again builds a fresh material.
void ClayImageEffect::onDisable() { SCMaterial.reset(); }

void ClayImageEffect::onRenderImage(engine::ImagePass& pass) {
    // With no shader found, the picture is passed on unchanged.
    if (SCShader.empty()) {
        pass.blit();
        return;
    }
    if (!SCMaterial) {
        SCMaterial.emplace();
        SCMaterial->name = "Clay";
        SCMaterial->shader = SCShader;
    }
    TimeX += world().time().deltaTime;
    if (TimeX > 100) TimeX = 0;
    const auto [bx, by] = tile(static_cast<int>(Background));
    engine::Material& m = *SCMaterial;
    m.texture = Texture2;
    m.setFloat("_TimeX", TimeX);
    m.setFloat("_Distortion", Threshold);
    m.setFloat("_DotSize", DotSize);
    m.setFloat("_BackGroundX", bx);
    m.setFloat("_BackGroundY", by);
    m.setFloat("_Inverse", Inverse);
    pass.blit(m);
}

void ClayImageEffect::bind(engine::TypeBuilder<ClayImageEffect>& t) {
    t.field("TimeX", &ClayImageEffect::TimeX)
        .field("Threshold", &ClayImageEffect::Threshold)
        .field("DotSize", &ClayImageEffect::DotSize)
        .field("Background", &ClayImageEffect::Background)
        .field("Inverse", &ClayImageEffect::Inverse);
}
