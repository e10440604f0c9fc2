/*
 * Runs the opening dive as a small state machine polled in `update`. The first press sets
 * `hasDived` and starts the dive animation; when the animator reaches "FinishedDiving",
 * `finishedDiving` is set and control is handed over, either at once or after `okBtn` closes the
 * tutorial. Meanwhile `onAnimatorMove` turns the animation's motion into body velocity.
 * `FinishDiving` is the single exit: it enables the swimmer or craft, restores the driving HUD and
 * disables this component. `LevelCraftSetup` may replace `diver`, `kid` and `controls`, so they
 * are read when needed and not cached.
 */
#include "game/craft/DiveOffBoat.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Motorbike.h"
#include "engine/kits/Swimmer.h"
#include "engine/kits/VehicleController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/SceneOps.h"
#include "game/level/GameController.h"
#include "game/services/SoundManager.h"
#include "game/state/GameManager.h"
#include "game/state/Prefs.h"

void DiveOffBoat::bind(engine::TypeBuilder<DiveOffBoat>& t) {
    t.field("movemenetController", &DiveOffBoat::movemenetController);
    t.field("hasDived", &DiveOffBoat::hasDived);
    t.field("finishedDiving", &DiveOffBoat::finishedDiving);
    t.field("diver", &DiveOffBoat::diver);
    t.field("map", &DiveOffBoat::map);
    t.field("kid", &DiveOffBoat::kid);
    t.field("TutorialPanel", &DiveOffBoat::TutorialPanel);
    t.field("controls", &DiveOffBoat::controls);
    t.method("okBtn", &DiveOffBoat::okBtn);
    t.method("FinishDiving", &DiveOffBoat::FinishDiving);
}

void DiveOffBoat::start() {
    m_Rigidbody.reset(getComponent<engine::Rigidbody>());
    m_Animator.reset(getComponent<engine::Animator>());
    m_Capsule.reset(getComponent<engine::CapsuleCollider>());
    // The dive's end switches the timer, the pause and reward buttons and the driving controls
    // on; until then they are off, so nothing is paused or extended before the countdown runs.
    if (!hasDived && isActiveAndEnabled()) setDrivingHudShown(false);
}

// Called with false before the dive and true at its end, so whatever is hidden here must also be
// restored here.
void DiveOffBoat::setDrivingHudShown(bool on) {
    game::setHudItemShown("PauseBtn", on, on);
    game::setHudItemShown("TimerBg", on, false);
    game::setHudItemShown("TimerText", on, false);
    engine::GameObject* watch = GameController::instance ? GameController::instance->WatchVideoBtn.get() : nullptr;
    // This button may already have been switched off by an earlier call, so the fallback search
    // has to include inactive objects.
    if (!watch) watch = world().findIncludingInactive("WatchVideoBtn");
    game::setActive(watch, on);

    // Positions in `controls` are fixed: 0 is scaled between 0 and 2, 1 and 2 keep their objects
    // active but lose mesh and button, and 3 is switched as a whole. Missing entries come back as
    // null.
    auto at = [this](std::size_t i) { return i < controls.size() ? controls[i].get() : nullptr; };
    game::setLocalScale(at(0), on ? 2 : 0);
    for (std::size_t i : {std::size_t(1), std::size_t(2)}) {
        game::setMeshesEnabled(at(i), on);
        game::setButtonEnabled(at(i), on);
    }
    game::setActive(at(3), on);
}

namespace {
bool touchOrKeyWentDown(engine::Input& in) {
    if (in.anyKeyDown()) return true;
    for (int i = 0; i < in.touchCount(); ++i)
        if (in.touch(i).phase == engine::TouchPhase::Began) return true;
    return in.getMouseButtonDown(0);
}
}  // namespace

void DiveOffBoat::update() {
    engine::Input* in = world().get<engine::Input>();
    // V switches the diver's camera, so pressing it must not start the dive. `hasDived` keeps
    // later presses from starting it again.
    if (in && !hasDived && touchOrKeyWentDown(*in) && !in->getKeyDown("V")) {
        game::setLocalScale(game::findObject("first"), 0);
        game::setLocalScale(game::findObject("tap"), 0);
        hasDived = true;
        if (auto* a = m_Animator.get()) {
            a->setBool("ShouldDive?", true);
            a->applyRootMotion = false;
        }
        if (SoundManager::instance) {
            SoundManager::instance->Play_Sound(SoundsLocation::PlayBtnSoun);
            startSequence(delay());
        }
    }
    engine::Animator* a = m_Animator.get();
    // The state name is checked every frame, so `finishedDiving` is needed to keep the tutorial or
    // hand-over from running again while the animator stays in that state.
    if (a && a->currentStateName() == "FinishedDiving" && hasDived && !finishedDiving) {
        engine::Log::debug("DiveOffBoat", "tutorial goo here");
        finishedDiving = true;
        // `okBtn` stores 1 here, so the panel opens until it has been confirmed once; after that
        // the dive goes straight to `FinishDiving`.
        if (Prefs::GetInt("FirstTimeVisit") != 0)
            FinishDiving();
        else
            game::setActive(TutorialPanel.get(), true);
    }
}

engine::Sequence DiveOffBoat::delay() {
    co_await engine::seconds(1.5f);
    // The instance is looked up again because it may have gone away during the 1.5 second wait.
    if (SoundManager::instance) SoundManager::instance->Play_Sound(SoundsLocation::DiveIn);
}

void DiveOffBoat::onAnimatorMove(engine::Animator& animator) {
    // Once swimming starts this component is off and the swimmer moves the body.
    if (!isActiveAndEnabled()) return;
    float dt = world().time().deltaTime;
    engine::Rigidbody* body = m_Rigidbody.get();
    // Dividing the frame's movement by its time gives the velocity that covers it: 0.1 units in
    // 0.02 s is 5 units a second. A zero time step, as when time is stopped, is skipped to avoid
    // dividing by zero.
    if (dt > 0 && body) body->setVelocity(animator.deltaPosition() / dt);
}

void DiveOffBoat::okBtn() {
    Prefs::SetInt("FirstTimeVisit", 1);
    game::setActive(TutorialPanel.get(), false);
    FinishDiving();
}

void DiveOffBoat::FinishDiving() {
    if (auto* body = m_Rigidbody.get()) body->useGravity = true;
    if (auto* capsule = m_Capsule.get()) capsule->setEnabled(true);
    // With no swimming set assigned, the animator keeps the controller it used for the dive.
    if (auto* a = m_Animator.get(); a && !movemenetController.empty()) a->setController(movemenetController);

    for (auto* s : gameObject().getComponentsInChildren<engine::SwimmerController>(true)) s->setEnabled(true);
    if (auto* d = diver.get()) {
        for (auto* s : d->getComponentsInChildren<engine::SwimmerController>(true)) s->setEnabled(true);
        // In a craft level the diver lands on the craft: its controller takes the player's input from now on.
        if (auto* craft = d->getComponentInParent<engine::VehicleController>()) craft->setEnabled(true);
        if (auto* bike = d->getComponentInParent<engine::MotorbikeController>()) bike->setEnabled(true);
    }
    // From here `update` no longer polls for input and `onAnimatorMove` returns early, so the dive
    // stops overwriting the body's velocity.
    setEnabled(false);

    setDrivingHudShown(true);

    // The opening's objects go off before `diver` and the map come on.
    game::setActive(game::findObject("Camera"), false);
    game::setActive(game::findObject("DiverOnBoatWithCameraManager"), false);
    game::setActive(diver.get(), true);
    game::setActive(map.get(), true);

    GameManager& gm = GameManager::Instance();
    gm.b_IsTimeEnable = true;
    if (gm.i_CurrentLevel == 7) game::setActive(kid.get(), true);
}
