/*
 * Steers pursuers by renewing a navigation destination on every frame, and moves a nearby walker
 * directly through its transform. A null reference ends the frame's work without moving anything.
 */
#include "game/missions/Chasers.h"

#include "engine/core/World.h"
#include "engine/kits/NavAgent.h"
#include "game/SceneOps.h"

void ChaserDirector::bind(engine::TypeBuilder<ChaserDirector>& t) {
    t.field("car", &ChaserDirector::car);
    t.field("player", &ChaserDirector::player);
}

void ChaserDirector::update() {
    engine::GameObject* chaser = car.get();
    engine::GameObject* prey = player.get();
    if (!chaser || !prey) return;
    if (auto* nav = chaser->getComponent<engine::NavAgent>()) nav->setDestination(prey->transform().position());
}

void TargetChaser::bind(engine::TypeBuilder<TargetChaser>& t) {
    t.field("target", &TargetChaser::target);
    t.field("agent", &TargetChaser::agent);
}

// Replaces whatever the bound field held; without a NavAgent on this object the reference is empty
// and update() does nothing.
void TargetChaser::start() { agent.reset(gameObject().getComponent<engine::NavAgent>()); }

void TargetChaser::update() {
    engine::NavAgent* nav = agent.get();
    engine::GameObject* prey = target.get();
    if (nav && prey) nav->setDestination(prey->transform().position());
}

void ProximityWalker::bind(engine::TypeBuilder<ProximityWalker>& t) {
    t.field("target", &ProximityWalker::target);
    t.field("speed", &ProximityWalker::speed);
    t.field("zDist", &ProximityWalker::zDist);
}

void ProximityWalker::update() {
    engine::GameObject* goal = target.get();
    if (!goal) return;
    // This is the full 3D distance, not just the z part. At 25 the walker steps and at 40 it
    // stands; at 30 neither branch runs, so no step is taken and the clip is left alone.
    zDist = engine::Vector3::distance(transform().position(), goal->transform().position());
    if (zDist <= 25) {
        // The step follows the facing set by the previous frame's lookAt; speed 1 over 0.02 s
        // moves it 0.02 units.
        transform().translate(engine::Vector3::forward() * (speed * world().time().deltaTime), engine::Space::Self);
        game::playClip(&gameObject(), "walk");
        transform().lookAt(goal->transform());
    } else if (zDist >= 40) {
        game::playClip(&gameObject(), "idleStand");
    }
}
