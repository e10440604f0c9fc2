#pragma once
// The SDL2 window with its OpenGL ES 3.0 context, and the events the program acts on.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class World;
}

namespace platform {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Tidewater";
};

// What the program hears about besides the input it hands to the engine.
struct AppEvent {
    enum Kind { Quit, FocusLost, FocusGained, Resized, Key, Pointer } kind = Quit;
    std::string key;  // Key: the engine's key name
    bool down = false;
    engine::Vector2 position;  // Pointer: a press (down) or release, pixels from the bottom left
};

class Window {
public:
    ~Window();
    // Whether a display can be opened; `why` says what is missing.
    static bool displayAvailable(std::string& why);

    bool open(const WindowOptions& options, std::string& error);
    void swap();
    // Size of the drawable in pixels (larger than the window on high-DPI screens).
    void drawableSize(int& w, int& h) const;
    // The display's refresh rate in Hz (60 when unknown).
    int refreshRate() const;
    SDL_Window* sdl() const { return window_; }
    // Full screen on the desktop's resolution, or back to the window.
    void setFullscreen(bool on);
    bool fullscreen() const;
    // The window's size in screen coordinates (what --screensize sets), while not full screen.
    void windowSize(int& w, int& h) const;
    std::string glInfo() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

// Turns SDL events into the engine's Input (keys, mouse, touches, game controllers) and the
// program's events. Controllers mirror the keyboard: the d-pad and the left stick are the
// arrows, the right trigger "Up" (gas), the left trigger "Down" (brake), A "Space", B and Start
// "Escape", Y "V".
// One piece of raw input as it was handed to the engine (for recordings).
struct RawInput {
    enum Kind { Key, TouchBegin, TouchMove, TouchEnd, Pointer } kind = Key;
    std::string key;
    bool down = false;
    int id = 0;
    engine::Vector2 pos;
    unsigned buttons = 0;
};

class InputDriver {
public:
    std::function<void(const RawInput&)> onRaw;

    InputDriver();
    ~InputDriver();
    // Reads every pending event; engine input goes to the world's Input.
    void poll(engine::World& w, Window& window, std::vector<AppEvent>& out);
    // A rumble on every open controller; false when there is none that can.
    bool rumble(int milliseconds);
    int controllerCount() const;
    // Whether the machine has a touch screen (the hints name the on-screen buttons then).
    static bool hasTouchScreen();
    // A game controller made in software (SDL's virtual joystick), for automation: its buttons
    // ("a", "b", "start", "dpup"...) and axes ("leftx", "lefty", "righttrigger"...) are set by
    // name, value 0..1 for buttons and -1..1 for axes; its input then arrives as any pad's.
    bool attachVirtualPad(std::string& error);
    bool virtualPadInput(const std::string& control, float value);
    void releaseAll(engine::World& w);

private:
    void key(engine::World& w, const std::string& name, bool down, std::vector<AppEvent>& out);
    bool fromPad_ = false;  // the key being handed on comes from a controller
    struct Impl;
    Impl* impl_;
};

// Writes RGBA pixels (top row first) to a PNG; false with `error` on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              std::string& error);

}  // namespace platform
