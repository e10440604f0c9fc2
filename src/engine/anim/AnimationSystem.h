#pragma once
// Steps every clip player and animator once a frame, after the tweens.
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem : public Subsystem {
public:
    static AnimationSystem& of(World& w);
    void add(Component& c);
    void afterUpdate(World& w) override;
    std::size_t size() const { return players_.size(); }

private:
    std::vector<Ref<Component>> players_;
};

}  // namespace engine
