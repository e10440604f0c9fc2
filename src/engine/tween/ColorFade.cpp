/*
 * Runs a queue of colour steps on one object, using up frame time as it goes. make binds the
 * colour and hands the fade to the TweenSystem; the chained calls then add steps or adjust the
 * last one, and step plays them in order. done_ ends the fade: kill or a lost target sets it
 * without running the completion.
 */
#include "engine/tween/ColorFade.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace engine {

std::shared_ptr<ColorFade> ColorFade::make(GameObject& go, Step first) {
    std::shared_ptr<ColorFade> f(new ColorFade());
    f->target_.reset(&go);
    f->steps_.push_back(first);
    if (!f->color_.bind(go)) {
        Log::error("Tween", "no colour to fade on \"" + go.name() + "\"");
        // The fade is returned finished and unregistered, not null, so chained calls on it still
        // work.
        f->done_ = true;
        return f;
    }
    TweenSystem::of(go.world()).addFade(f);
    return f;
}

std::shared_ptr<ColorFade> ColorFade::to(GameObject& go, const Color& target, float seconds) {
    return make(go, Step{target, false, std::max(0.0f, seconds)});
}

std::shared_ptr<ColorFade> ColorFade::alphaTo(GameObject& go, float alpha, float seconds) {
    return make(go, Step{Color(0, 0, 0, alpha), true, std::max(0.0f, seconds)});
}

ColorFade& ColorFade::then(const Color& target, float seconds) {
    steps_.push_back(Step{target, false, std::max(0.0f, seconds)});
    return *this;
}

ColorFade& ColorFade::thenAlpha(float alpha, float seconds) {
    steps_.push_back(Step{Color(0, 0, 0, alpha), true, std::max(0.0f, seconds)});
    return *this;
}

ColorFade& ColorFade::setEase(Ease e) {
    // back() is valid because make pushes the first step before returning.
    steps_.back().ease = e;
    return *this;
}

ColorFade& ColorFade::setDelay(float seconds) {
    steps_.back().delay = std::max(0.0f, seconds);
    return *this;
}

ColorFade& ColorFade::setIgnoreTimeScale(bool on) {
    unscaled_ = on;
    return *this;
}

ColorFade& ColorFade::onComplete(std::function<void()> action) {
    action_ = std::move(action);
    return *this;
}

ColorFade& ColorFade::onComplete(GameObject& target, std::string method) {
    callTarget_.reset(&target);
    callMethod_ = std::move(method);
    return *this;
}

void ColorFade::kill() { done_ = true; }

void ColorFade::step(float scaledDt, float unscaledDt) {
    if (done_) return;
    GameObject* go = target_.get();
    if (!go || !color_.valid()) {
        done_ = true;
        return;
    }
    // An inactive object pauses the fade: no delay or step time is used up.
    if (!go->activeInHierarchy()) return;
    float dt = unscaled_ ? unscaledDt : scaledDt;
    // Several short steps may finish within one frame.
    while (current_ < steps_.size()) {
        Step& s = steps_[current_];
        if (!stepStarted_) {
            // The delay is counted down in place across frames. With 0.1 left and dt 0.25, the
            // step starts with 0.15.
            if (s.delay > 0) {
                float used = std::min(s.delay, dt);
                s.delay -= used;
                dt -= used;
                if (s.delay > 0) return;
            }
            // Read after the delay, so the step starts from the colour shown at that moment.
            from_ = color_.get();
            stepStarted_ = true;
            elapsed_ = 0;
        }
        elapsed_ += dt;
        dt = 0;
        Color to = s.alphaOnly ? Color(from_.r, from_.g, from_.b, s.to.a) : s.to;
        // A step of 0 seconds fails this test, which avoids dividing by zero and jumps straight to
        // the target.
        if (elapsed_ < s.seconds) {
            float e = evaluateEase(s.ease, elapsed_ / s.seconds);
            // Clamping keeps overshooting curves such as back or elastic within the colour range.
            auto mix = [e](float a, float b) { return Mathf::clamp01(a + (b - a) * e); };
            color_.set(Color(mix(from_.r, to.r), mix(from_.g, to.g), mix(from_.b, to.b), mix(from_.a, to.a)));
            return;
        }
        // The exact target is set whatever the curve, so even Punch, which ends at 0, lands on it.
        color_.set(to);
        // Time left over goes to the next step: 0.6 elapsed of 0.5 seconds passes on 0.1.
        dt = elapsed_ - s.seconds;
        ++current_;
        stepStarted_ = false;
    }
    // Set before the callbacks, so a nested call to step returns at once. Both callbacks run when
    // both are set, the function first.
    done_ = true;
    if (action_) {
        try {
            action_();
        } catch (const std::exception& e) {
            Log::error("Tween", std::string("colour fade completion failed: ") + e.what());
        }
    }
    if (!callMethod_.empty()) {
        if (GameObject* t = callTarget_.get()) {
            if (!t->sendMessage(callMethod_))
                Log::error("Tween", "no method \"" + callMethod_ + "\" on \"" + t->name() + "\" (end of a colour fade)");
        }
    }
}

}  // namespace engine
