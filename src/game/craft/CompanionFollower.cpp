/*
 * Each frame, measures how far the follower is from the leader, sends its navigation agent to the
 * leader's current position and picks its clip from that distance.
 */
#include "game/craft/CompanionFollower.h"

#include "engine/kits/NavAgent.h"
#include "game/SceneOps.h"

void CompanionFollower::bind(engine::TypeBuilder<CompanionFollower>& t) {
    t.field("truck", &CompanionFollower::truck);
    t.field("car", &CompanionFollower::car);
    t.field("zDist", &CompanionFollower::zDist);
}

void CompanionFollower::update() {
    engine::GameObject* leader = truck.get();
    engine::GameObject* follower = car.get();
    if (!leader || !follower) return;
    engine::Vector3 target = leader->transform().position();
    zDist = engine::Vector3::distance(target, follower->transform().position());
    if (auto* agent = follower->getComponent<engine::NavAgent>()) agent->setDestination(target);
    // A distance of exactly 2 still idles; the destination is set either way.
    game::playClip(follower, zDist <= 2.0f ? "Idel" : "Swimming");
}
