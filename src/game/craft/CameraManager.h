#pragma once
// Switches the diver's view between an above-water and an underwater camera with the V key.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

enum class CameraInputType { FirstPersonCamera = 0, ThirdPersonCamera = 1 };

class CameraManager : public engine::Behaviour {
public:
    ENGINE_TYPE(CameraManager, engine::Behaviour, "CameraManager",
                "switches the diver's view between the above-water and underwater cameras with the V key")

    // Camera objects (each carries an engine::Camera and may carry an UnderwaterEffect).
    engine::Ref<engine::GameObject> primaryCamera;
    engine::Ref<engine::GameObject> secondaryCamera;
    engine::Ref<engine::GameObject> activeCamera;
    CameraInputType currentCameraInput = CameraInputType::FirstPersonCamera;
    engine::Ref<engine::GameObject> playerController;  // kept for the scene; nothing reads it

    void awake() override;
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<CameraManager>& t);
};
