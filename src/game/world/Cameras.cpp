/*
 * Moves, turns and switches cameras from per-frame updates. The three orbiting cameras share one
 * helper and differ only in how they arrive at the step they pass to it. The firing shake is
 * driven by the game manager's shootcheck flag, which it reads each frame and clears through a
 * delayed call.
 */
#include "game/world/Cameras.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/SceneOps.h"
#include "game/state/GameManager.h"

namespace {

// The step comes before the look, so the frame ends facing the target. Without a target the camera
// just keeps stepping along x.
void circle(engine::Transform& t, float step, engine::GameObject* target) {
    t.translate({step, 0, 0});
    if (target) t.lookAt(target->transform());
}

}  // namespace

// Exactly one camera is switched on per call: with check false that is cam, and the flip makes the
// next call choose cam1.
void CameraToggle::camer() {
    game::setActive(cam.get(), !check);
    game::setActive(cam1.get(), check);
    check = !check;
}

void CameraToggle::bind(engine::TypeBuilder<CameraToggle>& t) {
    t.field("cam", &CameraToggle::cam).field("cam1", &CameraToggle::cam1).field("check", &CameraToggle::check);
    t.method("camer", &CameraToggle::camer);
}

// Speed is read once, here: speed 5 with a first frame of 0.02 s gives 0.1 units per frame, and
// later changes to speed have no effect.
void FrameStepOrbitCamera::start() { step_ = speed * world().time().deltaTime; }

void FrameStepOrbitCamera::update() { circle(transform(), step_, traget.get()); }

void FrameStepOrbitCamera::bind(engine::TypeBuilder<FrameStepOrbitCamera>& t) {
    t.field("speed", &FrameStepOrbitCamera::speed).field("traget", &FrameStepOrbitCamera::traget);
}

// This overwrites the bound speed field, so a value set from outside before start is lost.
void PresetFrameStepOrbitCamera::start() { speed = 2.5f * world().time().deltaTime; }

void PresetFrameStepOrbitCamera::update() { circle(transform(), speed, target.get()); }

void PresetFrameStepOrbitCamera::bind(engine::TypeBuilder<PresetFrameStepOrbitCamera>& t) {
    t.field("target", &PresetFrameStepOrbitCamera::target).field("speed", &PresetFrameStepOrbitCamera::speed);
}

void OrbitCamera::update() { circle(transform(), speed * world().time().deltaTime, mainTarget.get()); }

void OrbitCamera::bind(engine::TypeBuilder<OrbitCamera>& t) {
    t.field("mainTarget", &OrbitCamera::mainTarget).field("speed", &OrbitCamera::speed);
}

void ApproachCamera::update() {
    transform().translate({0, 0, speed * world().time().deltaTime});
    engine::GameObject* to = target.get();
    if (!to) return;
    // Despite its name this is the straight-line distance over all three axes, measured after this
    // frame's move.
    zDist = engine::Vector3::distance(transform().position(), to->transform().position());
    if (zDist <= kTurnWithin) transform().lookAt(to->transform());
}

void ApproachCamera::bind(engine::TypeBuilder<ApproachCamera>& t) {
    t.field("target", &ApproachCamera::target)
        .field("speed", &ApproachCamera::speed)
        .field("zDist", &ApproachCamera::zDist);
}

void FiringShake::update() {
    if (!GameManager::Instance().shootcheck) {
        transform().setLocalEulerAngles({0, 0, 0});
        return;
    }
    const Shake s = shake();
    if (s.log) engine::Log::debug("cannaeffect", s.log);
    const float t = static_cast<float>(world().time().time);
    // A sine stays within -1 and 1, so the shake is at most one degree on x and on z; the rates
    // change only how fast it swings.
    transform().setLocalEulerAngles({std::sin(s.xRate * t), 0, std::sin(s.zRate * t)});
    // Asked every shaking frame; the first one to arrive ends the shake.
    invoke("wait", s.clearAfter);
}

void FiringShake::wait() { GameManager::Instance().shootcheck = false; }

void FiringShake::bind(engine::TypeBuilder<FiringShake>& t) { t.method("wait", &FiringShake::wait); }
