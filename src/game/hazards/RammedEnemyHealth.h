#pragma once
// Ramming enemy vessels. Each vessel tagged "enemy1" .. "enemy5" has a health bar (slot table
// by level); each ram lowers it, more above 40 km/h. A badly damaged vessel smokes; an empty bar
// stops the vessel, counts a kill and removes it 3 s later. When the level's kills reach its
// quota the win marker comes down. Sits on the player's craft.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
class Image;
}

class RammedEnemyHealth : public engine::Behaviour {
public:
    ENGINE_TYPE(RammedEnemyHealth, engine::Behaviour, "enemyhealth",
                "lowers rammed enemy vessels' bars, smokes and removes them, drops the win marker at quota")

    std::vector<engine::Ref<engine::Image>> barfilling;  // 24 bars; the fill is the health
    engine::Ref<engine::GameObject> player;              // the player's vehicle
    engine::Ref<engine::GameObject> winpoint;            // carries the win-marker mover
    float carspeed = 0;
    std::vector<engine::Ref<engine::GameObject>> fire;  // 24 smoke or fire effects
    std::vector<engine::Ref<engine::GameObject>> cars;  // 23 vessels
    bool ok = false, ok1 = false, ok2 = false, ok3 = false, ok4 = false;
    bool check = false, check1 = false, check2 = false, check3 = false, check4 = false;

    static constexpr int kTags = 5;  // "enemy1" .. "enemy5"
    struct Slot {
        int bar;     // index into barfilling and fire
        int vessel;  // index into cars, -1: none
    };
    // The slot of tag index 0..4 in the level, if the level has one.
    static std::optional<Slot> slot(int level, int tag);
    // Health a ram takes at the player's speed (km/h); the lower damage up to 40 included.
    static float damage(int level, int tag, float speed);
    // A bar below this smokes.
    static float smokeThreshold(int level, int tag);
    // The level's kill quota is met (levels without ramming never meet it).
    static bool quotaMet(int level, int kills);

    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;

    void wait() { removeVessel(0); }
    void wait1() { removeVessel(1); }
    void wait2() { removeVessel(2); }
    void wait3() { removeVessel(3); }
    void wait4() { removeVessel(4); }

    static void bind(engine::TypeBuilder<RammedEnemyHealth>& t);

private:
    bool& okFlag(int tag);
    bool& killFlag(int tag);
    engine::Image* bar(int index) const;
    engine::GameObject* effect(int index) const;
    engine::GameObject* vessel(int index) const;
    void removeVessel(int tag);
    void winpointDown();
    float playerSpeed() const;
};
