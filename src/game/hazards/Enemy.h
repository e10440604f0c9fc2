#pragma once
// A wandering ground enemy: every few hundred frames it picks a random spot on the ground and
// turns (away from it, as it always has) with a little smoothing; it does not walk by itself.
// Reverse()/again() sway it between its child markers for ever once a scene calls one.
// MineBomb is a mine prop whose light the scenes never switch.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"
#include "engine/time/Sequence.h"

class Enemy : public engine::Behaviour {
public:
    ENGINE_TYPE(Enemy, engine::Behaviour, "Enemy",
                "a wandering enemy that turns to random spots and can sway between its child markers")

    engine::Ref<engine::Transform> Myself;  // defaults to the own transform
    engine::Vector3 targetPosition;
    int timethink = 0;  // frames until the next target
    std::string IdlePose = "Idle";
    std::string RunPose = "Run";
    float DistanceToGround = 0.1f;
    bool isGrounded = false;
    int state = 0;
    // Kept for the scenes that set them; nothing reads them.
    float GravityMult = 1, Slip = 10, Speed = 3, fallvelocity = 0, speed_Dino = 0;
    engine::Vector3 moveDirection, postion;
    engine::Ref<engine::GameObject> footstepSound;

    void start() override;
    void update() override;
    bool groundCheck() const;
    void Reverse();
    void again();

    static void bind(engine::TypeBuilder<Enemy>& t);
};

class MineBomb : public engine::Behaviour {
public:
    ENGINE_TYPE(MineBomb, engine::Behaviour, "MineBomb",
                "a mine prop holding its light and explosion; its light blink is never started")

    engine::Ref<engine::GameObject> ui;
    engine::Ref<engine::GameObject> _light;
    engine::Ref<engine::GameObject> Explosion;

    // Toggles `_light` every second; nothing starts it.
    engine::Sequence blink();

    static void bind(engine::TypeBuilder<MineBomb>& t);
};
