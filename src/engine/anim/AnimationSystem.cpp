/*
 * Steps the registered animation players once per frame, after update, with the world's scaled
 * frame time.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine {

// Creates the system on first use, so a player can register without any setup.
AnimationSystem& AnimationSystem::of(World& w) {
    if (auto* s = w.get<AnimationSystem>()) return *s;
    return w.add<AnimationSystem>();
}

void AnimationSystem::add(Component& c) {
    // A second registration would step the player twice per frame.
    for (auto& p : players_)
        if (p.get() == &c) return;
    players_.emplace_back(&c);
}

void AnimationSystem::afterUpdate(World& w) {
    float dt = w.time().deltaTime;
    bool stale = false;
    // Players added while stepping (by events) start next frame.
    const std::size_t n = players_.size();
    // Uses indices because an added player may reallocate the vector.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = players_[i].get();
        if (!c) {
            stale = true;
            continue;
        }
        if (c->isPendingDestroy() || !c->isActiveAndEnabled()) continue;
        if (auto* a = dynamic_cast<Animation*>(c)) w.safeCall(a, "Animation", [&] { a->advance(dt); });
        else if (auto* m = dynamic_cast<Animator*>(c)) w.safeCall(m, "Animator", [&] { m->advance(dt); });
    }
    // Erased after the loop, so indices stay valid while stepping.
    if (stale) std::erase_if(players_, [](const Ref<Component>& r) { return !r; });
}

}  // namespace engine
