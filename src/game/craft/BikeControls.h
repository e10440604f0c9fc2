#pragma once
// The bike, bicycle and walker controls: on-screen hold buttons that feed the motorbike
// controller by their object's name, the bicycle's pedals spinning with its speed, and a walker
// kept inside a 100 by 100 square.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventSystem.h"

class LoopRotate_X;

// One on each of the buttons "Gas", "Brake", "Left", "Right" and "Shift". A press makes `input`
// rise at `sensitivity` per second to 1; a release lets it fall at the same rate to 0.
class Controller_bike_jub : public engine::Behaviour, public engine::PointerTarget {
public:
    ENGINE_TYPE(Controller_bike_jub, engine::Behaviour)
    engine::Ref<engine::GameObject> PLAYER;  // the bike with the motorbike controller
    engine::Ref<engine::GameObject> shift;   // not used
    float input = 0;
    float sensitivity = 5;
    bool pressing = false;
    bool steer_bool = false;
    bool valL = false, valR = false;

    void onPointerDown(const engine::PointerEvent&) override { pressing = true; }
    void onPointerUp(const engine::PointerEvent&) override { pressing = false; }
    void update() override;
    static void bind(engine::TypeBuilder<Controller_bike_jub>& t);
};

// Adds the pedal spinner to `pedal` and feeds it the bike's speed.
class bicycle_p_control : public engine::Behaviour {
public:
    ENGINE_TYPE(bicycle_p_control, engine::Behaviour)
    engine::Ref<engine::GameObject> pedal;
    int counter = 1000;
    float thisC = 0, thisSpeed = 0;  // not used
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<bicycle_p_control>& t);

private:
    engine::Ref<LoopRotate_X> spinner_;
};

// Turns with left/right (or A/D) at 4 x itsVelocity degrees a second and walks with up/down
// (W/S) at itsVelocity, inside x and z from -50 to 50.
class charactercontroller : public engine::Behaviour {
public:
    ENGINE_TYPE(charactercontroller, engine::Behaviour)
    float itsVelocity = 30;
    static constexpr float kHalfSquare = 50;
    void update() override;
    static void bind(engine::TypeBuilder<charactercontroller>& t);
};

// Drops the rider off the bike on its object while the game state's `falling` is set (a crash,
// a fall), and puts the rider back when it clears: the rider animation kit reads this each frame.
class riderfall : public engine::Behaviour {
public:
    ENGINE_TYPE(riderfall, engine::Behaviour)
    void update() override;
    static void bind(engine::TypeBuilder<riderfall>&) {}
};

// Counts frames; nothing else.
class pedal_straight : public engine::Behaviour {
public:
    ENGINE_TYPE(pedal_straight, engine::Behaviour)
    void update() override { ++frames_; }
    static void bind(engine::TypeBuilder<pedal_straight>&) {}

private:
    long frames_ = 0;
};
