#pragma once
// Easing curves by their usual names. Each maps progress t in [0, 1] to an eased fraction:
// 0 at t = 0 and 1 at t = 1 (except punch, which swings out and settles back at 0). Elastic,
// back and spring overshoot, so results may leave [0, 1] in between.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    Spring,
    Punch,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;

float evaluateEase(Ease e, float t);
// "easeInOutQuad", "linear", "spring", "punch"... compared without regard to case.
std::optional<Ease> parseEase(std::string_view name);
const char* easeName(Ease e);

}  // namespace engine
