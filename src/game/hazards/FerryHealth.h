#pragma once
// A shelled passenger ship's health (levels 7 and 10): its bar loses 0.4 a hit, so the third
// hit sinks it; when the second of the two ships has sunk the level is won.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
class Image;
}

class FerryHealth : public engine::Behaviour {
public:
    ENGINE_TYPE(FerryHealth, engine::Behaviour, "shiphealth",
                "keeps a shelled ferry's health bar, sets it burning and sinks it; both sunk wins the level")

    engine::Ref<engine::Image> bar;                // the target's health bar (fill 0..1)
    engine::Ref<engine::GameObject> playerbar, enemybar;  // HUD bars hidden at the end
    engine::Ref<engine::GameObject> toop;                  // the turret controls group
    std::vector<engine::Ref<engine::GameObject>> controls;  // the 4 ship controls
    engine::Ref<engine::GameObject> one, two;               // hidden when the first or second target sinks
    std::vector<engine::Ref<engine::GameObject>> arr;       // destroyed when the first or second target sinks
    std::vector<engine::Ref<engine::GameObject>> fires;     // fire effects of the first and second target
    engine::Ref<engine::GameObject> truck;                  // kept for scenes; unused
    bool check = false;

    static constexpr float kDamage = 0.4f;

    void start() override { check = false; }

    // The bar's fill (1 without a bar).
    float fill() const;

    void damagehealth();
    void damagehealth1() { damagehealth(); }
    void ok();
    void ok1();
    void ist();
    void second();
    void wait();
    void wait1();
    void gameover();

    static void bind(engine::TypeBuilder<FerryHealth>& t);

private:
    void winWhenBothSunk();
};
