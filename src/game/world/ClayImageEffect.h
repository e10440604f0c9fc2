#pragma once
// The clay image effect on a camera: the picture drawn through the "ClayShader/Clay" shader with
// one tile of the "ClayShader" overlay texture (`Background` 0 to 8), a distortion threshold and
// a dot size. Other code changes the effect through the class-wide ChangeThreshold and
// ChangeDotSize.
#include <optional>
#include <string>
#include <utility>

#include "engine/render/ImageEffect.h"

class ClayImageEffect : public engine::ImageEffect {
public:
    ENGINE_TYPE(ClayImageEffect, engine::ImageEffect, "Clay_Shader",
                "draws the camera picture through the clay shader with overlay, distortion and dot size")
    std::string SCShader;  // the effect shader, found at start; empty: none
    float TimeX = 1;
    float Threshold = 0;
    float DotSize = 1;
    float Background = 0;
    float Inverse = 0;
    std::string Texture2;  // the overlay texture, loaded at start
    std::optional<engine::Material> SCMaterial;

    static float ChangeThreshold;
    static float ChangeDotSize;

    // The overlay tile ("_BackGroundX", "_BackGroundY") of a background number.
    static std::pair<float, float> tile(int background);

    void start() override;
    void update() override;
    void onDisable() override;
    void onRenderImage(engine::ImagePass& pass) override;
    static void bind(engine::TypeBuilder<ClayImageEffect>& t);
};
