/*
 * Steers characters at a target whose position is read afresh on each update. destinagtion and
 * finding pass that position to a navigation agent, while levelhadler moves its own transform and
 * picks a clip by distance. A missing target skips the frame.
 */
#include "game/missions/Chasers.h"

#include "engine/core/World.h"
#include "engine/kits/NavAgent.h"
#include "game/SceneOps.h"

void destinagtion::bind(engine::TypeBuilder<destinagtion>& t) {
    t.field("car", &destinagtion::car);
    t.field("player", &destinagtion::player);
}

void destinagtion::update() {
    engine::GameObject* chaser = car.get();
    engine::GameObject* prey = player.get();
    if (!chaser || !prey) return;
    if (auto* nav = chaser->getComponent<engine::NavAgent>()) nav->setDestination(prey->transform().position());
}

void finding::bind(engine::TypeBuilder<finding>& t) {
    t.field("target", &finding::target);
    t.field("agent", &finding::agent);
}

// Looks the agent up once and replaces whatever `agent` held, so one added to the object later is
// not noticed. destinagtion instead searches on each update.
void finding::start() { agent.reset(gameObject().getComponent<engine::NavAgent>()); }

void finding::update() {
    engine::NavAgent* nav = agent.get();
    engine::GameObject* prey = target.get();
    if (nav && prey) nav->setDestination(prey->transform().position());
}

void levelhadler::bind(engine::TypeBuilder<levelhadler>& t) {
    t.field("target", &levelhadler::target);
    t.field("speed", &levelhadler::speed);
    t.field("zDist", &levelhadler::zDist);
}

void levelhadler::update() {
    engine::GameObject* goal = target.get();
    if (!goal) return;
    zDist = engine::Vector3::distance(transform().position(), goal->transform().position());
    if (zDist <= 25) {
        // The step follows the facing set by the last lookAt, and the turn below serves the next
        // step. At speed 1, a frame of 0.02 s moves it 0.02 units.
        transform().translate(engine::Vector3::forward() * (speed * world().time().deltaTime), engine::Space::Self);
        game::playClip(&gameObject(), "walk");
        transform().lookAt(goal->transform());
    } else if (zDist >= 40) {
        game::playClip(&gameObject(), "idleStand");
    }
}
