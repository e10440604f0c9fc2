/*
 * Latches a quit request until clearQuit and reports the build's version.
 */
#include "engine/services/Application.h"

#include "engine/core/Log.h"

namespace engine {

Application* Application::current() {
    World* w = World::currentPtr();
    return w ? w->get<Application>() : nullptr;
}

void Application::quit() {
    if (!quit_) Log::info("Application", "quit requested");
    quit_ = true;
}

}  // namespace engine

#ifndef TIDEWATER_VERSION
// Stands in when the build passes no version, so version() still compiles.
#define TIDEWATER_VERSION "0"
#endif
namespace engine {
const char* Application::version() { return TIDEWATER_VERSION; }
}  // namespace engine
