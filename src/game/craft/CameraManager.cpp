/*
 * Keeps one of two camera objects active and swaps them when V is pressed. Awake picks the primary
 * as the active one, start makes the scene match, and update moves `activeCamera` along with each
 * swap.
 */
#include "game/craft/CameraManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Swimmer.h"

void CameraManager::bind(engine::TypeBuilder<CameraManager>& t) {
    t.field("primaryCamera", &CameraManager::primaryCamera);
    t.field("secondaryCamera", &CameraManager::secondaryCamera);
    t.field("activeCamera", &CameraManager::activeCamera);
    t.field("currentCameraInput", &CameraManager::currentCameraInput);
    t.field("playerController", &CameraManager::playerController);
}

void CameraManager::awake() { activeCamera = primaryCamera; }

void CameraManager::start() {
    if (auto* p = primaryCamera.get()) p->setActive(true);
    if (auto* s = secondaryCamera.get()) s->setActive(false);
}

void CameraManager::update() {
    auto* input = world().get<engine::Input>();
    if (!input || !input->getKeyDown("V")) return;
    engine::GameObject* leaving = activeCamera.get();
    // Leaving the primary leads to the secondary; leaving any other camera leads back to the
    // primary.
    engine::GameObject* next = leaving == primaryCamera.get() ? secondaryCamera.get() : primaryCamera.get();
    if (leaving) {
        // The camera left behind must not keep the underwater look when it comes back.
        if (auto* fx = leaving->getComponent<engine::UnderwaterEffect>()) {
            fx->resetToAboveWater();
            fx->setWaterLevel(-999);
        }
        leaving->setActive(false);
    }
    if (next) next->setActive(true);
    // The input type flips on each press by itself; the choice of camera above does not depend on
    // it.
    currentCameraInput = currentCameraInput == CameraInputType::FirstPersonCamera ? CameraInputType::ThirdPersonCamera
                                                                                  : CameraInputType::FirstPersonCamera;
    activeCamera.reset(next);
}
