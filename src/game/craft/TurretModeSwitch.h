#pragma once
// The two mode buttons of the ship levels: turret mode stops the ship, mutes its engine, hides
// the ship controls and shows the turret controls and camera; ship mode undoes all of it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class TurretModeSwitch : public engine::Behaviour {
public:
    ENGINE_TYPE(TurretModeSwitch, engine::Behaviour, "controlshift",
                "switches the ship levels between ship and turret mode: controls, cameras, engine sound")

    engine::Ref<engine::GameObject> truck;                      // the ship (vehicle kit, rigid body)
    std::vector<engine::Ref<engine::GameObject>> truckcontrol;  // 4 ship controls; [3] the lever
    engine::Ref<engine::GameObject> toopcontrol;                // the turret controls group
    engine::Ref<engine::GameObject> too2;                       // goes to `canopoint` in turret mode
    engine::Ref<engine::Transform> canopoint;
    engine::Ref<engine::GameObject> top1;       // shown in ship mode only
    engine::Ref<engine::GameObject> cam, cam1;  // ship-mode and turret-mode cameras
    engine::Ref<engine::GameObject> camer;      // ship-mode camera, only before the hand-over
    engine::Ref<engine::GameObject> boat;       // carries the bobbing effect
    engine::Ref<engine::GameObject> boatsaver;  // ship-mode object
    engine::Ref<engine::GameObject> shipbtn, toopbtn;

    // Where `too2` stands in ship mode (its local position).
    static constexpr float kHomeX = -1881, kHomeY = 6.37f, kHomeZ = 474;

    void toop1();
    void ship1();

    static void bind(engine::TypeBuilder<TurretModeSwitch>& t);
};
