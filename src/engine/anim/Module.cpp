/*
 * Registers the animation components and the wrap mode names with the type registry, and fetches
 * the world's AnimationSystem during installation.
 */
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"

namespace engine {

void registerAnimTypes(TypeRegistry& r) {
    r.add<Animation>();
    r.add<Animator>();
    r.addEnum<WrapMode>({"once", "loop", "pingPong", "clampForever"});
}

void installAnim(World& w, const EngineConfig& c) {
    (void)c;
    AnimationSystem::of(w);
}

}  // namespace engine
