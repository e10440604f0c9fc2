/*
 * Publishes the most recently started component as `instance`, so that dialogs can clear its
 * `Sounds` flag without holding a reference to the joystick's object.
 */
#include "game/services/JoystickSound.h"

engine::Ref<JoystickSound> JoystickSound::instance;

void JoystickSound::start() {
    instance.reset(this);
    isPlay = true;
}
void JoystickSound::update() {}
void JoystickSound::bind(engine::TypeBuilder<JoystickSound>& t) {
    t.field("Sounds", &JoystickSound::Sounds);
    t.field("isPlay", &JoystickSound::isPlay);
}

void SilenceJoystickSwimming() {
    if (JoystickSound* j = JoystickSound::instance.get()) j->Sounds = false;
}
