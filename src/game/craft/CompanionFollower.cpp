#include "game/craft/followcar.h"

#include "engine/kits/NavAgent.h"
#include "game/SceneOps.h"

void followcar::bind(engine::TypeBuilder<followcar>& t) {
    t.field("truck", &followcar::truck);
    t.field("car", &followcar::car);
    t.field("zDist", &followcar::zDist);
}

void followcar::update() {
    engine::GameObject* leader = truck.get();
    engine::GameObject* follower = car.get();
    if (!leader || !follower) return;
    engine::Vector3 target = leader->transform().position();
    zDist = engine::Vector3::distance(target, follower->transform().position());
    if (auto* agent = follower->getComponent<engine::NavAgent>()) agent->setDestination(target);
    game::playClip(follower, zDist <= 2.0f ? "Idel" : "Swimming");
}
