#pragma once
// Characters that go after a target on their navigation agent: two chasers, and a walker that
// sets off when its target comes near and stands once it is far.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
class NavAgent;
}

// Sends `car`'s navigation agent after `player` every frame.
class destinagtion : public engine::Behaviour {
public:
    ENGINE_TYPE(destinagtion, engine::Behaviour)
    engine::Ref<engine::GameObject> car;
    engine::Ref<engine::GameObject> player;
    void update() override;
    static void bind(engine::TypeBuilder<destinagtion>& t);
};

// Sends its own navigation agent after `target` every frame.
class finding : public engine::Behaviour {
public:
    ENGINE_TYPE(finding, engine::Behaviour)
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::NavAgent> agent;  // looked up at start
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<finding>& t);
};

// Walks toward `target` within 25 units ("walk"), stands beyond 40 ("idleStand"); in between
// it keeps what it was doing.
class levelhadler : public engine::Behaviour {
public:
    ENGINE_TYPE(levelhadler, engine::Behaviour)
    engine::Ref<engine::GameObject> target;
    float speed = 1;
    float zDist = 0;
    void update() override;
    static void bind(engine::TypeBuilder<levelhadler>& t);
};
