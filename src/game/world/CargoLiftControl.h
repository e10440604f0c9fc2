#pragma once
// The button-driven lift: holding up raises `up1` towards y 0.2, releasing stops it where it is,
// down lowers it towards y 0.1. The game state's `up` and `down` tell the cargo-loading zone
// what the lift is doing; `down` is set only once the lift has been going down for 0.5 s.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class CargoLiftControl : public engine::Behaviour {
public:
    ENGINE_TYPE(CargoLiftControl, engine::Behaviour, "liftercontroller",
                "raises, stops and lowers the cargo lift from the hold buttons and reports its motion")
    engine::Ref<engine::GameObject> up1;  // the lift

    void up();
    void up2();
    void down();
    void wait();
    static void bind(engine::TypeBuilder<CargoLiftControl>& t);
};
