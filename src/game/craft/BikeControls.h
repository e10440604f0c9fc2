#pragma once
// The bike, bicycle and walker controls: on-screen hold buttons that feed the motorbike
// controller by their object's name, the bicycle's pedals spinning with its speed, and a walker
// kept inside a 100 by 100 square.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventSystem.h"

class PedalSpinner;

// One on each of the buttons "Gas", "Brake", "Left", "Right" and "Shift". A press makes `input`
// rise at `sensitivity` per second to 1; a release lets it fall at the same rate to 0.
class BikeControlButton : public engine::Behaviour, public engine::PointerTarget {
public:
    ENGINE_TYPE(BikeControlButton, engine::Behaviour, "Controller_bike_jub",
                "ramps a bike button's input while held and feeds gas, brake, steering or shift to the bike")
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
    static void bind(engine::TypeBuilder<BikeControlButton>& t);
};

// Adds the pedal spinner to `pedal` and feeds it the bike's speed.
class BicyclePedals : public engine::Behaviour {
public:
    ENGINE_TYPE(BicyclePedals, engine::Behaviour, "bicycle_p_control",
                "adds a spinner to the bicycle's pedals and keeps it turning at the bicycle's speed")
    engine::Ref<engine::GameObject> pedal;
    int counter = 1000;
    float thisC = 0, thisSpeed = 0;  // not used
    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<BicyclePedals>& t);

private:
    engine::Ref<PedalSpinner> spinner_;
};

// Turns with left/right (or A/D) at 4 x itsVelocity degrees a second and walks with up/down
// (W/S) at itsVelocity, inside x and z from -50 to 50.
class KeyboardWalker : public engine::Behaviour {
public:
    ENGINE_TYPE(KeyboardWalker, engine::Behaviour, "charactercontroller",
                "turns and walks its object with the arrow or WASD keys inside a 100 by 100 square")
    float itsVelocity = 30;
    static constexpr float kHalfSquare = 50;
    void update() override;
    static void bind(engine::TypeBuilder<KeyboardWalker>& t);
};

// Drops the rider off the bike on its object while the game state's `falling` is set (a crash,
// a fall), and puts the rider back when it clears: the rider animation kit reads this each frame.
class RiderFall : public engine::Behaviour {
public:
    ENGINE_TYPE(RiderFall, engine::Behaviour, "riderfall",
                "drops the rider off the bike while the game state says it is falling, and puts it back")
    void update() override;
    static void bind(engine::TypeBuilder<RiderFall>&) {}
};

// Counts frames; nothing else.
class FrameCounter : public engine::Behaviour {
public:
    ENGINE_TYPE(FrameCounter, engine::Behaviour, "pedal_straight", "counts frames and does nothing else")
    void update() override { ++frames_; }
    static void bind(engine::TypeBuilder<FrameCounter>&) {}

private:
    long frames_ = 0;
};
