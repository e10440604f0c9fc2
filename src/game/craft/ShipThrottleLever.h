#pragma once
// The ship's throttle lever: a slider from 0 to 1 whose value picks a speed band. The band sets
// the top speed of the vessel in use and holds the "Gas" or "Brake" button for the player, so
// the lever drives the vehicle kit the same way a thumb on the buttons would.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {
class Slider;
class VehicleController;
}  // namespace engine

// What a lever position asks for: the top speed of the first and of the second vessel, and
// which button is held (true: "Brake", false: "Gas").
struct LeverBand {
    float topSpeed = 0;        // first vessel (`car`)
    float topSpeedSecond = 0;  // second vessel (`car1`)
    bool brake = false;
};

// The band the lever's change applies (between the bands' edges; exactly 0.35 and 0.5 match
// none). Outside 0.1..0.75 the lever snaps back first, see `ShipThrottleLever::Forwad`.
std::optional<LeverBand> leverChangeBand(float v);
// The top speed the per-frame tick keeps writing (none: it leaves the top speed alone). Full
// ahead is held at 60 here, so the first vessel makes 70 only with the lever at its stop.
std::optional<LeverBand> leverTickBand(float v);

class ShipThrottleLever : public engine::Behaviour {
public:
    ENGINE_TYPE(ShipThrottleLever, engine::Behaviour, "shipconrols",
                "turns the ship's lever position into a speed band, top speed and held gas or brake button")

    static constexpr float kNeutral = 0.35f;
    static constexpr float kReverseStop = 0.1f;
    static constexpr float kAheadStop = 0.75f;
    // A lever let go this close to STOP drops into it, as a telegraph's handle into its notch:
    // a thumb never lands on the exact value, and just above it the ship would run on at slow
    // ahead, just below it back away astern.
    static constexpr float kStopDetent = 0.04f;

    engine::Ref<engine::GameObject> slid;  // carries the lever's slider
    engine::Ref<engine::GameObject> car;   // the first vessel
    engine::Ref<engine::GameObject> car1;  // the vessel after the hand-over
    bool forwad = false;                   // kept for scenes; unused

    void start() override;
    void update() override;
    // The lever moved (the slider's value-change event).
    void Forwad();

    // The vessel the lever drives now: `car` until the hand-over, `car1` after it.
    engine::VehicleController* vessel() const;
    engine::Slider* slider() const;

    static void bind(engine::TypeBuilder<ShipThrottleLever>& t);

private:
    void apply(const LeverBand& band);
};
