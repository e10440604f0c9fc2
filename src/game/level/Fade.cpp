#include "game/level/Fade.h"

#include "engine/core/Log.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace game {

engine::Sequence fadeToBlack(FadeState f, bool pauseAudio, std::function<void()> atBlack) {
    while (true) {
        setAudioPaused(pauseAudio);
        setActive(f.image.get(), true);
        co_await engine::seconds(0.15f);
        f.toBlack += 0.1f;
        ++f.outSteps;
        setImageAlpha(f.image.get(), f.toBlack);
        if (f.toBlack >= 1.0f) break;
    }
    co_await engine::seconds(1.0f);
    if (atBlack) atBlack();
}

engine::Sequence fadeFromBlack(FadeState f, const char* tag, const char* firstFadeLine, std::function<void()> atClear) {
    do {
        co_await engine::seconds(0.1f);
        f.toClear -= 0.1f;
        ++f.inSteps;
        setImageAlpha(f.image.get(), f.toClear);
    } while (f.toClear > 0.0f);
    GameManager& g = GameManager::Instance();
    if (!g.FadeProcess) {
        engine::Log::debug(tag, firstFadeLine);
        g.FadeProcess = true;
        f.toBlack = 0;
        f.toClear = 1;
    }
    setActive(f.image.get(), false);
    if (atClear) atClear();
}

}  // namespace game
