#pragma once
// The swimming sound of the on-screen joystick. It sits next to the kit's engine::Joystick on
// the same object: dragging the stick makes the sound audible, releasing it pauses it. Dialogs
// and the water-surface volume set `Sounds` through the static `instance` (when there is one).
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class JoystickSound : public engine::Behaviour {
public:
    ENGINE_TYPE(JoystickSound, engine::Behaviour)

    static engine::Ref<JoystickSound> instance;  // set by the start hook

    engine::Ref<engine::AudioSource> swimmingSound;
    bool Sounds = false;  // the swimming sound should be audible
    bool isPlay = false;  // the next rising edge of Sounds starts the sound

    void start() override;
    void update() override;
    static void bind(engine::TypeBuilder<JoystickSound>& t);

private:
    bool wasDragging_ = false;
};

// Clears the swimming sound flag of the current joystick, if there is one (the dialogs' call).
void SilenceJoystickSwimming();
