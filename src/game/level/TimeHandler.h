#pragma once
// The countdown on the HUD's timer text: lowers the game state's timer every frame while the
// countdown runs, shows it as mm:ss, and pulses and blinks the text in the last 15 seconds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Sequence.h"
#include "engine/ui/Toolkit.h"

class TimeHandler : public engine::Behaviour {
public:
    ENGINE_TYPE(TimeHandler, engine::Behaviour, "TimeHandler",
                "counts the level timer down, shows it as mm:ss, pulses and blinks it in the last 15 s")

    engine::Ref<engine::TextMesh> timer;     // the countdown text
    engine::Ref<engine::GameObject> time;    // pulses in the last 15 seconds
    bool check = false;                      // the low-time pulse has been started

    void start() override;
    void update() override;
    void blinkEffectStart() { startSequence(blinkEffect()); }
    engine::Sequence blinkEffect();

    // "{0:00}:{1:00}" of whole minutes and seconds.
    static std::string Format(float minutes, float seconds);
    // Whole minutes (floored) and whole seconds within the minute (remainder with the sign of t).
    static void Split(float t, float& minutes, float& seconds);

    static void bind(engine::TypeBuilder<TimeHandler>& t);
};

// Blinks the text mesh on its own object red and white, 2 s each, while the game state's blink
// flag is set; once the flag is found clear the blinking ends for good.
class LowTimeTextBlink : public engine::Behaviour {
public:
    ENGINE_TYPE(LowTimeTextBlink, engine::Behaviour, "Blinktext",
                "blinks the text on its object red and white while the low-time blink flag is set")
    void start() override;
    engine::Sequence blink();
    static void bind(engine::TypeBuilder<LowTimeTextBlink>& t);
};
