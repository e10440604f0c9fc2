#pragma once
// Endings by fire and by attackers, and the rider's health against an AI car, plus the one
// crash that counts as a win: each sits on a level object and reacts to what touches it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

// Riding into a fire: the level's fire effect (of two, by the game state's `indicate`) burns
// and the game-over dialog follows 5 s later.
class FireHazard : public engine::Behaviour {
public:
    ENGINE_TYPE(FireHazard, engine::Behaviour, "fires",
                "sets the diver alight on a burning patch, hides the controls, game over 5 s later")

    std::vector<engine::Ref<engine::GameObject>> fir;       // two fire effects
    std::vector<engine::Ref<engine::GameObject>> controls;  // four controls with UI buttons
    engine::Ref<engine::GameObject> timer;                  // countdown sound
    bool check = false, check1 = false;

    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void wait();
    static void bind(engine::TypeBuilder<FireHazard>& t);
};

// A scripted crash that wins the level: the ending camera takes over and the completion
// hand-over follows 3 s later.
class WinningCrash : public engine::Behaviour {
public:
    ENGINE_TYPE(WinningCrash, engine::Behaviour, "accdient",
                "a scripted crash that wins: the ending camera takes over, then the completion hand-over")

    engine::Ref<engine::GameObject> camer, player, map, cambtn;
    std::vector<engine::Ref<engine::GameObject>> controls;

    void onCollisionEnter(const engine::Collision& c) override;
    void hide();
    void wait();
    static void bind(engine::TypeBuilder<WinningCrash>& t);
};

// An attacker that walks at the player; catching the player's car ends the level.
class SharkAttack : public engine::Behaviour {
public:
    ENGINE_TYPE(SharkAttack, engine::Behaviour, "attack",
                "swims straight at the player; catching the craft stops it and ends the level")

    engine::Ref<engine::GameObject> Target;
    float speed = 3;
    bool check = false;

    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void wait();
    static void bind(engine::TypeBuilder<SharkAttack>& t);
};

// The player's health against an AI car that rams it: faster hits take more.
class VanHitDamage : public engine::Behaviour {
public:
    ENGINE_TYPE(VanHitDamage, engine::Behaviour, "PlayerHealth",
                "lowers the player's health bar at each hit with the AI van, more when fast; empty loses")

    engine::Ref<engine::GameObject> bar;    // health bar (a clipped sprite)
    engine::Ref<engine::GameObject> aicar;  // car kit controller with its AI driver
    float carspeed = 0;

    // Health lost to one hit, by level and the AI car's speed.
    static float hitDelta(int level, float aiSpeed);

    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;
    static void bind(engine::TypeBuilder<VanHitDamage>& t);

private:
    float aiSpeed() const;
    bool underway_ = false;
};
