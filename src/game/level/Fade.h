#pragma once
// The ten-step fade to black and back that levels run around a relocation or a hand-over. To
// black: the fade image goes on and darkens by 0.1 every 0.15 s, then stays black for 1 s, and
// `atBlack` runs (it usually starts the fade back). Back: the image clears by 0.1 every 0.1 s,
// goes off, and `atClear` runs. The alphas and the step counts live on the component that owns
// the fade, where scenes and scenario files read and set them; the component keeps a Fade
// member bound to them.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/time/Sequence.h"

namespace game {

class Fade {
public:
    Fade(engine::Ref<engine::GameObject>& image, float& toBlack, float& toClear, int& outSteps, int& inSteps)
        : image_(image), toBlack_(toBlack), toClear_(toClear), outSteps_(outSteps), inSteps_(inSteps) {}
    // Bound to its owner's fields: never copied along with them.
    Fade(const Fade&) = delete;
    Fade& operator=(const Fade&) = delete;

    // `pauseAudio`: the listener pause each step sets (most fades pause the game's sound).
    engine::Sequence toBlack(bool pauseAudio, std::function<void()> atBlack);
    // The first fade since the game started also resets both alphas when it is clear (the game
    // state's FadeProcess), logging `firstFadeLine` under `tag`.
    engine::Sequence fromBlack(const char* tag, const char* firstFadeLine, std::function<void()> atClear);

private:
    engine::Ref<engine::GameObject>& image_;
    float& toBlack_;  // the alpha on the way to black
    float& toClear_;  // the alpha on the way back
    int& outSteps_;
    int& inSteps_;
};

}  // namespace game
