#pragma once
// A chained colour fade for one object (an image, a text, a renderer):
//
//   ColorFade::to(*img, Color(0, 0, 0, 1), 1.5f)
//       ->then(Color(0, 0, 0, 0), 0.5f)
//       .onComplete([this] { panel->setActive(false); });
//
// Steps run one after the other, each from the colour the previous one left. Fades are not
// tweens: they follow none of the tween family's replace or ignore rules, and several may run on
// one object. A fade stops when its object is destroyed (without its completion action).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/ColorAccess.h"
#include "engine/tween/Easing.h"

namespace engine {

class ColorFade : public std::enable_shared_from_this<ColorFade> {
public:
    // Starts a fade of the object's colour to `target` over `seconds` (scaled time).
    static std::shared_ptr<ColorFade> to(GameObject& go, const Color& target, float seconds);
    // Only the alpha changes.
    static std::shared_ptr<ColorFade> alphaTo(GameObject& go, float alpha, float seconds);

    // Another step once the last one has finished.
    ColorFade& then(const Color& target, float seconds);
    ColorFade& thenAlpha(float alpha, float seconds);
    // Easing and delay of the last step added.
    ColorFade& setEase(Ease e);
    ColorFade& setDelay(float seconds);
    // Run on unscaled time (fades under a paused game).
    ColorFade& setIgnoreTimeScale(bool on = true);
    // Runs once the last step has finished.
    ColorFade& onComplete(std::function<void()> action);
    // Calls a method by name on an object when the last step has finished.
    ColorFade& onComplete(GameObject& target, std::string method);

    void kill();
    bool isDone() const { return done_; }
    const GameObject* target() const { return target_.get(); }

    // Driven by the tween system.
    void step(float scaledDt, float unscaledDt);

private:
    struct Step {
        Color to;
        bool alphaOnly = false;
        float seconds = 0;
        float delay = 0;
        Ease ease = Ease::Linear;
    };
    ColorFade() = default;
    static std::shared_ptr<ColorFade> make(GameObject& go, Step first);

    Ref<GameObject> target_;
    ColorAccess color_;
    std::vector<Step> steps_;
    std::size_t current_ = 0;
    bool stepStarted_ = false;
    float elapsed_ = 0;
    Color from_;
    bool unscaled_ = false;
    bool done_ = false;
    std::function<void()> action_;
    Ref<GameObject> callTarget_;
    std::string callMethod_;
};

}  // namespace engine
