/*
 * Moves and turns cameras a little each frame, and switches between two of them on request. The
 * circling cameras share one helper and differ in how they work out the step. The shakes are
 * driven by the game manager's shootcheck flag, which they read each frame and clear through a
 * delayed call.
 */
#include "game/world/Cameras.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace {

// The look comes after the step, so the next sideways step starts square to the line to the
// target. Without a target the camera slides on in a straight line.
void circle(engine::Transform& t, float step, engine::GameObject* target) {
    t.translate({step, 0, 0});
    if (target) t.lookAt(target->transform());
}

}  // namespace

// Both calls read check before it flips, so after a press check is true while cam shows and false
// while cam1 shows.
void cameractive::camer() {
    game::setActive(cam.get(), !check);
    game::setActive(cam1.get(), check);
    check = !check;
}

void cameractive::bind(engine::TypeBuilder<cameractive>& t) {
    t.field("cam", &cameractive::cam).field("cam1", &cameractive::cam1).field("check", &cameractive::check);
    t.method("camer", &cameractive::camer);
}

// A later change of speed has no effect, because update uses only this product: speed 5 with a
// first frame of 0.02 s gives 0.1 units every frame.
void camermove::start() { step_ = speed * world().time().deltaTime; }

void camermove::update() { circle(transform(), step_, traget.get()); }

void camermove::bind(engine::TypeBuilder<camermove>& t) {
    t.field("speed", &camermove::speed).field("traget", &camermove::traget);
}

// Overwrites the bound speed field, which from here on holds a distance per frame: 0.05 units
// after a first frame of 0.02 s.
void camermovementt::start() { speed = 2.5f * world().time().deltaTime; }

void camermovementt::update() { circle(transform(), speed, target.get()); }

void camermovementt::bind(engine::TypeBuilder<camermovementt>& t) {
    t.field("target", &camermovementt::target).field("speed", &camermovementt::speed);
}

void Look_AtRight::update() { circle(transform(), speed * world().time().deltaTime, mainTarget.get()); }

void Look_AtRight::bind(engine::TypeBuilder<Look_AtRight>& t) {
    t.field("mainTarget", &Look_AtRight::mainTarget).field("speed", &Look_AtRight::speed);
}

// The flight goes on without a target, and zDist then keeps its last value. The distance is
// measured after the step; once it is 20 or less, the turn also redirects the next forward step
// towards the target.
void lookat::update() {
    transform().translate({0, 0, speed * world().time().deltaTime});
    engine::GameObject* to = target.get();
    if (!to) return;
    zDist = engine::Vector3::distance(transform().position(), to->transform().position());
    if (zDist <= kTurnWithin) transform().lookAt(to->transform());
}

void lookat::bind(engine::TypeBuilder<lookat>& t) {
    t.field("target", &lookat::target).field("speed", &lookat::speed).field("zDist", &lookat::zDist);
}

// The angles are set from the clock, not added up, so the shake cannot drift and stays within 1
// degree. A rate of 30 gives about 4.8 swings a second, a rate of 6 about one.
void shotshake::update() {
    if (!GameManager::Instance().shootcheck) {
        transform().setLocalEulerAngles({0, 0, 0});
        return;
    }
    const Shake s = shake();
    if (s.log) engine::Log::debug("cannaeffect", s.log);
    const float t = static_cast<float>(world().time().time);
    transform().setLocalEulerAngles({std::sin(s.xRate * t), 0, std::sin(s.zRate * t)});
    // Asked every shaking frame; the first one to arrive ends the shake.
    invoke("wait", s.clearAfter);
}

// The flag is shared, so clearing it brings every shotshake back to zero rotation at its next
// update.
void shotshake::wait() { GameManager::Instance().shootcheck = false; }

// The delayed call in update finds the method by this name.
void shotshake::bind(engine::TypeBuilder<shotshake>& t) { t.method("wait", &shotshake::wait); }
