/*
 * Connects tweening to the engine: one function registers the names of the Ease and LoopType
 * values, the other sets up a world's TweenSystem.
 */
#include "engine/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

void registerTweenTypes(TypeRegistry& r) {
    // The names come without values, so they must stay in the order of Ease, as in kNames.
    r.addEnum<Ease>({"linear",        "easeInQuad",     "easeOutQuad",      "easeInOutQuad",   "easeInCubic",
                     "easeOutCubic",  "easeInOutCubic", "easeInQuart",      "easeOutQuart",    "easeInOutQuart",
                     "easeInQuint",   "easeOutQuint",   "easeInOutQuint",   "easeInSine",      "easeOutSine",
                     "easeInOutSine", "easeInExpo",     "easeOutExpo",      "easeInOutExpo",   "easeInCirc",
                     "easeOutCirc",   "easeInOutCirc",  "easeInBack",       "easeOutBack",     "easeInOutBack",
                     "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce",    "easeOutBounce",
                     "easeInOutBounce", "spring",       "punch"});
    r.addEnum<LoopType>({"none", "loop", "pingPong"});
}

void installTween(World& w, const EngineConfig& c) {
    (void)c;
    // The result is dropped; ColorFade::make reaches its system through the same call.
    TweenSystem::of(w);
}

}  // namespace engine
