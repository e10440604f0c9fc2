/*
 * Records each vibration before calling the handler, and keeps the screen size.
 */
#include "engine/services/Device.h"

#include "engine/core/Log.h"

namespace engine {

Device* Device::current() {
    World* w = World::currentPtr();
    return w ? w->get<Device>() : nullptr;
}

void Device::handheldVibrate() {
    if (Device* d = current()) d->vibrate();
}

void Device::vibrate() {
    World* w = World::currentPtr();
    // With no running world, the vibration is recorded as frame 0.
    vibrations_.push(w ? w->time().frameCount : 0);
    Log::debug("Device", "vibrate");
    if (handler_) handler_();
}

void Device::setScreenSize(int w, int h) {
    // Neither side falls below 1: (0, 720) becomes 1 x 720.
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
    safe_ = Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
}

}  // namespace engine
