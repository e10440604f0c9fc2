#pragma once
// Crashes of the player's craft: the lives bar (three lives, a third of the bar per hit, at
// most one life per 4 s), the shore that ends the level while all lives are left, enemy
// vessels, a rider's head hitting something, and the road that throws the rider off. Sits on
// the player's craft.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class CrashDamage : public engine::Behaviour {
public:
    ENGINE_TYPE(CrashDamage, engine::Behaviour, "gameover",
                "takes a life per rock knock and ends the level on fatal crashes, shore or road falls")

    std::vector<engine::Ref<engine::GameObject>> controls;  // three driving controls
    engine::Ref<engine::GameObject> timer;                  // plays the countdown sound
    engine::Ref<engine::GameObject> cambtn, refres;         // HUD buttons
    engine::Ref<engine::GameObject> cam1;                   // carries the follow camera
    // [0] the lives bar (a clipped sprite), [1] a HUD object hidden at the end.
    std::vector<engine::Ref<engine::GameObject>> lives;

    void update() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::GameObject& other) override;

    void wait();
    void enterwait();
    void fire();

    static void bind(engine::TypeBuilder<CrashDamage>& t);

private:
    void livesHit();
    engine::GameObject* livesObject(std::size_t i) const;
};

// Traffic that ends the level at the first touch.
class TrafficCrash : public engine::Behaviour {
public:
    ENGINE_TYPE(TrafficCrash, engine::Behaviour, "gameoverTrigger",
                "ends the level with the game-over dialog the first time a traffic car hits the bike")
    void onCollisionEnter(const engine::Collision& c) override;
    static void bind(engine::TypeBuilder<TrafficCrash>& t);

private:
    bool asked_ = false;  // the dialog is asked for once
};

// Placed on shore objects by the scenes; it does nothing.
class ShoreMarker : public engine::Behaviour {
public:
    ENGINE_TYPE(ShoreMarker, engine::Behaviour, "terrainGameOver",
                "an inert marker placed on shore objects; it does nothing")
    static void bind(engine::TypeBuilder<ShoreMarker>&) {}
};
