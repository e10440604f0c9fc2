#pragma once
// The opening dive: the player stands on the boat until the first touch, jumps off in a
// scripted dive driven by the animator's root motion, sees the tutorial once, and then the
// controls, the minimap and the countdown take over.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/time/Sequence.h"

namespace engine {
class Rigidbody;
class CapsuleCollider;
}  // namespace engine

class DiveOffBoat : public engine::Behaviour, public engine::AnimatorMoveHandler {
public:
    ENGINE_TYPE(DiveOffBoat, engine::Behaviour, "DiveOffBoat",
                "plays the opening dive off the boat on first touch, shows the tutorial, hands over control")

    // The animation set used for swimming after the dive.
    engine::AnimatorController movemenetController;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CapsuleCollider> m_Capsule;
    bool hasDived = false;
    bool finishedDiving = false;
    engine::Ref<engine::GameObject> diver;
    engine::Ref<engine::GameObject> map;
    engine::Ref<engine::GameObject> kid;
    engine::Ref<engine::GameObject> TutorialPanel;
    std::vector<engine::Ref<engine::GameObject>> controls;

    void start() override;
    void update() override;
    // The dive animation moves the diver through physics, not by placing it.
    void onAnimatorMove(engine::Animator& animator) override;

    void okBtn();
    void FinishDiving();
    // What the dive's end switches on: timer, pause and reward buttons, driving controls.
    void setDrivingHudShown(bool on);
    engine::Sequence delay();

    static void bind(engine::TypeBuilder<DiveOffBoat>& t);
};
