/*
 * Turns an enemy about at random and, separately, blinks the light of a mine. Each update counts
 * timethink down; when it runs out, a new target, wait and state are drawn together, and the turn
 * then eases towards a direction worked out from that target. Reverse() and again() form a loop of
 * their own, each tween naming the other as its completion call, so those strings must match the
 * names registered in bind().
 */
#include "game/hazards/Enemy.h"

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tween.h"

void Enemy::bind(engine::TypeBuilder<Enemy>& t) {
    t.field("Myself", &Enemy::Myself);
    t.field("targetPosition", &Enemy::targetPosition);
    t.field("timethink", &Enemy::timethink);
    t.field("IdlePose", &Enemy::IdlePose);
    t.field("RunPose", &Enemy::RunPose);
    t.field("DistanceToGround", &Enemy::DistanceToGround);
    t.field("isGrounded", &Enemy::isGrounded);
    t.field("state", &Enemy::state);
    t.field("GravityMult", &Enemy::GravityMult);
    t.field("Slip", &Enemy::Slip);
    t.field("Speed", &Enemy::Speed);
    t.field("fallvelocity", &Enemy::fallvelocity);
    t.field("speed_Dino", &Enemy::speed_Dino);
    t.field("moveDirection", &Enemy::moveDirection);
    t.field("postion", &Enemy::postion);
    t.field("footstepSound", &Enemy::footstepSound);
    t.method("Reverse", &Enemy::Reverse);
    t.method("again", &Enemy::again);
}

void Enemy::start() {
    if (!Myself) Myself.reset(&transform());
    if (auto* anim = Myself->gameObject().getComponent<engine::Animation>()) anim->playQueued(IdlePose);
}

// The ray starts at the centre of the collider's bounds, not at the feet, so DistanceToGround has
// to span that gap; the extra 0.1 is slack. With the default of 0.1 the ray is 0.2 long. Without a
// collider the enemy counts as not grounded.
bool Enemy::groundCheck() const {
    auto* col = gameObject().getComponent<engine::Collider>();
    if (!col) return false;
    return engine::Physics::raycast(col->bounds().center, engine::Vector3::down(), DistanceToGround + 0.1f);
}

void Enemy::update() {
    // The wait is counted in update() calls, not seconds: a draw of 300 lasts 300 frames and the
    // next one draws again. It starts at 0, so the first update picks a target at once.
    if (timethink <= 0) {
        targetPosition = {static_cast<float>(engine::Random::range(-200, 200)), 0,
                          static_cast<float>(engine::Random::range(-200, 200))};
        timethink = engine::Random::range(100, 500);
        state = engine::Random::range(0, 2);
    } else {
        timethink -= 1;
    }
    isGrounded = groundCheck();
    engine::Transform& t = transform();
    targetPosition.y = t.position().y;
    engine::Vector3 look = (t.position() * 2.0f - targetPosition).normalized();
    // A direction without length gives no rotation to look along, so the turn is skipped for this
    // frame.
    if (look.magnitude() < 1e-4f) return;
    engine::Quaternion want = engine::Quaternion::lookRotation(look);
    t.setRotation(engine::Quaternion::slerp(t.rotation(), want, 5 * world().time().deltaTime));
}

void Enemy::Reverse() {
    engine::Transform* self = Myself ? Myself.get() : &transform();
    // Without a child marker no tween starts, and so nothing calls the other method: the sway ends
    // there.
    if (engine::Transform* to = self->child(0))
        engine::Tween::moveTo(gameObject(), engine::TweenArgs()
                                                .setPosition(to->localPosition())
                                                .setTime(100)
                                                .setLocal()
                                                .setOnComplete("again", gameObjectPtr()));
    transform().rotateAround(engine::Vector3::zero(), engine::Vector3::right(), 20 * world().time().deltaTime);
}

void Enemy::again() {
    if (engine::Transform* to = transform().child(0))
        engine::Tween::moveTo(gameObject(), engine::TweenArgs()
                                                .setPosition(to->localPosition())
                                                .setTime(100)
                                                .setLocal()
                                                .setOnComplete("Reverse", gameObjectPtr()));
    transform().rotateAround(engine::Vector3::zero(), engine::Vector3::left(), 20 * world().time().deltaTime);
}

void MineBomb::bind(engine::TypeBuilder<MineBomb>& t) {
    t.field("ui", &MineBomb::ui);
    t.field("_light", &MineBomb::_light);
    t.field("Explosion", &MineBomb::Explosion);
}

engine::Sequence MineBomb::blink() {
    // The loop has no end of its own, so the wait inside it is what hands control back each round.
    for (;;) {
        if (engine::GameObject* l = _light.get()) l->setActive(!l->activeSelf());
        co_await engine::seconds(1);
    }
}
