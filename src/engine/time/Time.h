#pragma once

namespace engine {

// The world's clock. `deltaTime` is the scaled frame time (or the fixed step inside FixedUpdate).
struct Time {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0;          // scaled, capped
    float unscaledDeltaTime = 0;  // real frame time, capped
    double time = 0;              // scaled time since start
    double unscaledTime = 0;      // real time since start
    double fixedTime = 0;         // scaled time of the last fixed step
    long frameCount = 0;
    bool inFixedStep = false;
    float frameDeltaTime = 0;     // scaled frame time, kept while deltaTime shows the fixed step

    float realtimeSinceStartup() const { return static_cast<float>(unscaledTime); }
};

}  // namespace engine
