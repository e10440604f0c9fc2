/*
 * Stateless scalar functions for clamping, blending, angles in degrees, rounding and cyclic
 * values. The blends clamp their factor unless named otherwise, and the angle blend builds on the
 * wrapping functions.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Scalar helpers with the usual game-programming conventions.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;

    // NaN fails both comparisons and passes through unchanged.
    static float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
    static float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
    static float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float inverseLerp(float a, float b, float v) {
        // Equal ends give 0 instead of dividing by zero. Descending ranges work: 7.5 between 10
        // and 0 gives 0.25.
        return a == b ? 0.0f : clamp01((v - a) / (b - a));
    }
    static float smoothStep(float from, float to, float t) {
        t = clamp01(t);
        // The slope is zero at both ends: t = 0.25 becomes 0.156, and 0.5 stays 0.5.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static float moveTowards(float current, float target, float maxDelta) {
        // Landing exactly on the target prevents jitter around it. A negative maxDelta moves away
        // from the target.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Wraps an angle in degrees into [0, 360).
    static float repeatAngle(float deg) {
        float r = std::fmod(deg, 360.0f);
        // fmod keeps the sign, so -90 needs the turn added to become 270. A tiny negative can
        // round up to 360 here, which the next line wraps to 0.
        if (r < 0) r += 360.0f;
        if (r >= 360.0f) r -= 360.0f;
        return r;
    }
    // Shortest signed difference from a to b in degrees, in (-180, 180].
    static float deltaAngle(float a, float b) {
        // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, returned as
        // -20.
        float d = repeatAngle(b - a);
        return d > 180.0f ? d - 360.0f : d;
    }
    // The result is not wrapped: halfway from 350 to 10 is 360.
    static float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
    // Round half to even, as the game's integer conversions expect (2.5 -> 2, 3.5 -> 4).
    static int roundToInt(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }
    static float round(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v))); }
    static int floorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static bool approximately(float a, float b) {
        // The tolerance grows with the values, about 1e-4 at 100, and never drops below 8e-6, so
        // comparisons near zero still work.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
    }
    static float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float pingPong(float t, float length) {
        if (length <= 0) return 0;
        // One cycle is up and back: with length 3, t = 4 gives 3 - |4 - 3| = 2.
        float m = std::fmod(std::fabs(t), length * 2.0f);
        return length - std::fabs(m - length);
    }
    static float repeat(float t, float length) {
        if (length <= 0) return 0;
        // floor makes negative input wrap upwards: -1 with length 3 gives 2. The clamp absorbs
        // rounding errors.
        return clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
};

}  // namespace engine
