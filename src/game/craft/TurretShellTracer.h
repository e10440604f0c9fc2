#pragma once
// A turret shell's tracer: a bright streak behind the shell along its way, drawn as thick as a
// few pixels of the view however far the shell has flown, so the player sees the shot's arc
// and where it is going to fall. It only moves its own streak; the shell's flight is physics.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class TurretShellTracer : public engine::Behaviour {
public:
    ENGINE_TYPE(TurretShellTracer, engine::Behaviour, "ShellTracer",
                "stretches a bright streak behind a flying shell along its velocity, sized to stay visible")

    engine::Ref<engine::GameObject> streak;  // a child drawn as a unit-long glowing rod along its z
    float trail = 0.12f;                     // seconds of the shell's path the streak covers
    float minWidth = 0.25f;                  // world units
    float widthPerMetre = 0.008f;            // width per metre from the main camera

    void lateUpdate() override;

    static void bind(engine::TypeBuilder<TurretShellTracer>& t);
};
