#pragma once
// Characters that go after a target on their navigation agent: two chasers, and a walker that
// sets off when its target comes near and stands once it is far.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
class NavAgent;
}

// Sends `car`'s navigation agent after `player` every frame.
class ChaserDirector : public engine::Behaviour {
public:
    ENGINE_TYPE(ChaserDirector, engine::Behaviour, "destinagtion",
                "sends another object's nav agent after the player every frame")
    engine::Ref<engine::GameObject> car;
    engine::Ref<engine::GameObject> player;
    void update() override;
    static void bind(engine::TypeBuilder<ChaserDirector>& t);
};

// Sends its own navigation agent after `target` every frame.
class TargetChaser : public engine::Behaviour {
public:
    ENGINE_TYPE(TargetChaser, engine::Behaviour, "finding", "sends its own nav agent after its target every frame")
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::NavAgent> agent;  // looked up at start
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<TargetChaser>& t);
};

// Walks toward `target` within 25 units ("walk"), stands beyond 40 ("idleStand"); in between
// it keeps what it was doing.
class ProximityWalker : public engine::Behaviour {
public:
    ENGINE_TYPE(ProximityWalker, engine::Behaviour, "levelhadler",
                "walks towards its target when within 25 units and stands idle beyond 40")
    engine::Ref<engine::GameObject> target;
    float speed = 1;
    float zDist = 0;
    void update() override;
    static void bind(engine::TypeBuilder<ProximityWalker>& t);
};
