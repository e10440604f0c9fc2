#pragma once
// Plays the jet ski's lean and throttle animations to match what the player does. It reads the
// vehicle's speed and gear and the four hold buttons; it never drives the vehicle.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animation;
}

class JetSkiRideAnimation : public engine::Behaviour {
public:
    ENGINE_TYPE(JetSkiRideAnimation, engine::Behaviour, "watersurfer",
                "plays the jet ski's lean and throttle clips to match the held buttons and its speed")

    engine::Ref<engine::GameObject> ship;  // carries the vehicle controller
    engine::Ref<engine::GameObject> boat;  // the craft model: clips "Right", "Left", "Boatani" and a sound
    engine::Ref<engine::Animation> ani;    // the clip player on this object, found at start

    void start() override;
    void fixedUpdate() override;

    // Bound to the hold buttons' press and release events in the scene.
    void racedown();
    void brakedown();
    void race();
    void brake();
    void wait();
    void left();
    void right();
    void for1();
    void for2();
    void leftdown() {}
    void rightdown() {}

    static void bind(engine::TypeBuilder<JetSkiRideAnimation>& t);

private:
    void throttleClip(float direction);
};
