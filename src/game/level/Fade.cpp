#include "game/level/Fade.h"

#include "engine/core/Log.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace game {

// (Member functions, not free ones: clang 14 cannot build a free coroutine with the fuzzer's
// coverage instrumentation that the sanitizer build uses.)
engine::Sequence Fade::toBlack(bool pauseAudio, std::function<void()> atBlack) {
    while (true) {
        setAudioPaused(pauseAudio);
        setActive(image_.get(), true);
        co_await engine::seconds(0.15f);
        toBlack_ += 0.1f;
        ++outSteps_;
        setImageAlpha(image_.get(), toBlack_);
        if (toBlack_ >= 1.0f) break;
    }
    co_await engine::seconds(1.0f);
    if (atBlack) atBlack();
}

engine::Sequence Fade::fromBlack(const char* tag, const char* firstFadeLine, std::function<void()> atClear) {
    do {
        co_await engine::seconds(0.1f);
        toClear_ -= 0.1f;
        ++inSteps_;
        setImageAlpha(image_.get(), toClear_);
    } while (toClear_ > 0.0f);
    GameManager& g = GameManager::Instance();
    if (!g.FadeProcess) {
        engine::Log::debug(tag, firstFadeLine);
        g.FadeProcess = true;
        toBlack_ = 0;
        toClear_ = 1;
    }
    setActive(image_.get(), false);
    if (atClear) atClear();
}

}  // namespace game
