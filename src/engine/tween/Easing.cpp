/*
 * Computes eased fractions from progress and converts curves to and from their names. evaluateEase
 * switches on the curve and builds the polynomial and bounce shapes from small helpers; parseEase
 * and easeName share the kNames table. The functions keep no state, and evaluateEase does not
 * clamp t, so callers pass progress in [0, 1].
 */
#include "engine/tween/Easing.h"

#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Indexed by the value of Ease, so the order must match the enum. A curve added there without a
// name here would leave a null entry at the end, which parseEase would then read.
const char* const kNames[kEaseCount] = {
    "linear",
    "easeInQuad",    "easeOutQuad",    "easeInOutQuad",
    "easeInCubic",   "easeOutCubic",   "easeInOutCubic",
    "easeInQuart",   "easeOutQuart",   "easeInOutQuart",
    "easeInQuint",   "easeOutQuint",   "easeInOutQuint",
    "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",    "easeOutExpo",    "easeInOutExpo",
    "easeInCirc",    "easeOutCirc",    "easeInOutCirc",
    "easeInBack",    "easeOutBack",    "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeInBounce",  "easeOutBounce",  "easeInOutBounce",
    "spring",
    "punch",
};

float powIn(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
// powIn turned about the centre: for t = 0.5 and n = 2, powIn gives 0.25 and this gives 0.75.
float powOut(float t, int n) { return 1 - powIn(1 - t, n); }
float powInOut(float t, int n) {
    // Two half-size curves that meet at 0.5. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    return t < 0.5f ? powIn(2 * t, n) / 2 : 1 - powIn(-2 * t + 2, n) / 2;
}

// Four parabolas that meet at 1. Since n equals d * d, the first reaches 1 at t = 1 / d; the later
// ones dip to 0.75, 0.9375 and 0.984375 and return to 1.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float evaluateEase(Ease e, float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1;
    // With t * 10 in the sine, c4 gives 10/3 turns over the curve; c5 with t * 20 gives about 4.4.
    constexpr float c4 = 2 * kPi / 3;
    constexpr float c5 = 2 * kPi / 4.5f;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::EaseInQuad: return powIn(t, 2);
        case Ease::EaseOutQuad: return powOut(t, 2);
        case Ease::EaseInOutQuad: return powInOut(t, 2);
        case Ease::EaseInCubic: return powIn(t, 3);
        case Ease::EaseOutCubic: return powOut(t, 3);
        case Ease::EaseInOutCubic: return powInOut(t, 3);
        case Ease::EaseInQuart: return powIn(t, 4);
        case Ease::EaseOutQuart: return powOut(t, 4);
        case Ease::EaseInOutQuart: return powInOut(t, 4);
        case Ease::EaseInQuint: return powIn(t, 5);
        case Ease::EaseOutQuint: return powOut(t, 5);
        case Ease::EaseInOutQuint: return powInOut(t, 5);
        case Ease::EaseInSine: return 1 - std::cos(t * kPi / 2);
        case Ease::EaseOutSine: return std::sin(t * kPi / 2);
        case Ease::EaseInOutSine: return -(std::cos(kPi * t) - 1) / 2;
        // The power alone would give about 0.001 at t = 0, so the end is pinned; EaseOutExpo does
        // the same at t = 1.
        case Ease::EaseInExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::EaseOutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::EaseInOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        // fmax stops a slightly negative value, from rounding or t just past 1, from turning the
        // root into NaN.
        case Ease::EaseInCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::EaseOutCirc: return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::EaseInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::fmax(0.0f, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;
        // c3 - c1 is 1, so the curve ends at 1 after dipping below zero: t = 0.5 gives about
        // -0.088.
        case Ease::EaseInBack: return c3 * t * t * t - c1 * t * t;
        case Ease::EaseOutBack: return 1 + c3 * powIn(t - 1, 3) + c1 * powIn(t - 1, 2);
        case Ease::EaseInOutBack:
            return t < 0.5f ? (powIn(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (powIn(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::EaseInElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::EaseOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::EaseInOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::EaseInBounce: return 1 - bounceOut(1 - t);
        case Ease::EaseOutBounce: return bounceOut(t);
        // Each half is a bounce at half size. At t = 0.25, bounceOut(0.5) is 0.765625, so the
        // result is about 0.117.
        case Ease::EaseInOutBounce: return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
        case Ease::Spring: {
            // Overshoots and rings down onto the target.
            if (t >= 1) return 1;
            float s = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
            return s;
        }
        case Ease::Punch: {
            // A knock towards the target that swings a few times and dies out where it began.
            if (t <= 0 || t >= 1) return 0;
            // At t = 1/12 the sine is 1 and (11/12) squared is about 0.84, so this factor brings
            // the swing to about 1.
            constexpr float kPeak = 1.0f / 0.84f;  // first swing reaches the full amount
            return kPeak * std::sin(t * kPi * 6) * (1 - t) * (1 - t);
        }
    }
    // Reached for a value outside the enum, which then acts as linear, matching the fallback name
    // in easeName.
    return t;
}

std::optional<Ease> parseEase(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (equalNoCase(name, kNames[i])) return static_cast<Ease>(i);
    // Unknown names give an empty result, leaving the fallback to the caller.
    return std::nullopt;
}

const char* easeName(Ease e) {
    int i = static_cast<int>(e);
    return i >= 0 && i < kEaseCount ? kNames[i] : "linear";
}

}  // namespace engine
