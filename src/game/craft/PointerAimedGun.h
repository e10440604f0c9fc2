#pragma once
// A simpler gun aimed with the pointer: it faces where the pointer points, fires with the
// primary button (two shells a click) and zooms the main camera while the secondary button is
// held. It keeps no shot count.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

class PointerAimedGun : public engine::Behaviour {
public:
    ENGINE_TYPE(PointerAimedGun, engine::Behaviour, "ShootFromMouse1",
                "aims a gun at the pointer, fires two shells a click, zooms while the right button is held")

    engine::Ref<engine::GameObject> projectile;
    engine::Ref<engine::GameObject> weapon;
    engine::Ref<engine::Transform> spawnProjectilePosition;
    float projectileVelocity = 2000;
    float projectileLife = 6;
    engine::Ref<engine::GameObject> smokeParticles;
    std::string shotSound;  // audio clip played once per shell on the own audio source
    bool lockControls = false;
    engine::Vector3 mousePosition;
    engine::Vector3 camOriginalRotation;
    int shellsFired = 0;  // read by tests

    // How far along the pointer's ray the aim point lies when the ray meets nothing.
    static constexpr float kAimDistance = 150;

    void start() override;
    void update() override;

    static void bind(engine::TypeBuilder<PointerAimedGun>& t);

private:
    void spawn();
    void zoom();
};
