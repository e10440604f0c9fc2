#pragma once
// The turret's aim buttons: each direction turns the turret with a slow rotation tween towards
// its limit; letting go pauses it where it is.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class TurretControl : public engine::Behaviour {
public:
    ENGINE_TYPE(TurretControl, engine::Behaviour, "toopcontrol",
                "turns the turret towards its limits while an aim button is held and stops it on release")

    engine::Ref<engine::GameObject> toopo;  // the turret
    bool up1 = false, down1 = false, left1 = false, righ1 = false;

    void start() override { up1 = down1 = left1 = righ1 = false; }
    void up();
    void down();
    void right();
    void left();
    void stop();

    static void bind(engine::TypeBuilder<TurretControl>& t);

private:
    void turn(char axis, float degrees);
};
