#pragma once
// The rider's health bar in the stunt levels: knocks, ramps and pads take a quarter each, a
// jump pad throws the craft up and lowers the track pieces behind it. An empty bar ends the
// level (after a fire when the last blow was a pad).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class StuntHealth : public engine::Behaviour {
public:
    ENGINE_TYPE(StuntHealth, engine::Behaviour, "damager",
                "the stunt course health bar: knocks cost a quarter, empty loses; the jump pad throws the ski")

    engine::Ref<engine::GameObject> bar;                 // the health bar (a clipped sprite)
    engine::Ref<engine::GameObject> man;                 // the rider
    engine::Ref<engine::GameObject> fire;                // fire effect
    engine::Ref<engine::GameObject> bar1;                // HUD object hidden at the end
    engine::Ref<engine::GameObject> line, line1, line2;  // lowered after a jump
    std::vector<engine::Ref<engine::GameObject>> controls;
    float barprogress = 1;
    bool fir = false;
    bool jump = false;

    void update() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::GameObject& other) override;

    void wait();
    void wait1();
    void hidecontrols();

    static void bind(engine::TypeBuilder<StuntHealth>& t);

private:
    void hurt(float amount);
};
