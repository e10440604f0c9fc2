/*
 * Puts a thin layer over SDL: it opens a window with an OpenGL ES 3.0 context, turns SDL's event
 * queue into engine input, and writes RGBA pixels out as PNG. Before opening, a probe can check
 * that a real display exists, and it also narrows the drivers SDL will try. Once the window is
 * open, poll drains the queue and feeds up to three outlets: the world's engine::Input if there is
 * one, the onRaw callback if set, and the caller's AppEvent list. Keyboard and controller buttons
 * meet in key(), so both arrive as the same key names. Held mouse buttons and stick-driven keys
 * are remembered between polls in impl_, and releaseAll clears them together with the engine's
 * state.
 */
#include "platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "platform/Gl.h"
#include "platform/Icons.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

// The context goes before the window it was created for. The null checks cover an open() that
// failed partway and left one or both unset.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On success the video subsystem stays initialised; the failures that come after a successful init
// give it back first. The reason for a false result is left in why.
bool Window::displayAvailable(std::string& why) {
    // SDL falls back to its offscreen driver when there is no display, which would run a game
    // nobody can see: without a display named in the environment, or with a driver that shows
    // nothing, there is no window to play in (SDL_VIDEODRIVER=offscreen asks for one on purpose).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as unset, here and for the two display names below.
    bool asked = driver && *driver;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!asked && !(x11 && *x11) && !(wayland && *wayland)) {
        why = "DISPLAY and WAYLAND_DISPLAY are not set";
        return false;
    }
    // Only the drivers of the displays named, so a dead X display does not try Wayland too.
    if (!asked) SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // SDL returns null when no video driver is current, and a std::string must not be built from
    // null.
    std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Skipped when SDL_VIDEODRIVER was given, so an explicit request for offscreen is accepted.
    if (!asked && (current == "offscreen" || current == "dummy" || current == "evdev")) {
        why = "no display driver (SDL chose \"" + current + "\")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        why = "no display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// Returns false with error filled in. A failure after the window exists leaves window_ set, and
// the destructor then cleans it up.
bool Window::open(const WindowOptions& o, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches, not as a mouse
    // "0" stops SDL from asking the X11 window manager to turn compositing off for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // These attributes must be set before SDL_CreateWindow, because SDL uses them to choose the
    // window's pixel format as well as the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // With high DPI allowed, the drawable can have more pixels than the window has units, which is
    // why poll scales mouse positions.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The desktop flavour of full screen covers the screen at its current resolution instead of
    // switching the display mode.
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // The window's icon: the same picture the desktop file names.
    std::vector<uint8_t> icon = appIcon(64);
    // The surface borrows icon's pixels rather than copying them, so the vector has to outlive it.
    // A row is 64 * 4 = 256 bytes. If no surface can be made, the window simply opens without this
    // icon.
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive vsync when the driver has it, else plain vsync.
    if (o.vsync) {
        // SDL returns non-zero when an interval of -1 is not supported, and that triggers the
        // fallback to 1.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return true;
}

// Needs a current GL context, so call it after open() has succeeded. A null string from GL is
// shown as "?".
std::string Window::glInfo() const {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + ", " + (v ? v : "?");
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

// SDL's desktop full screen value contains the plain full screen bit too, so testing for non-zero
// reports either kind.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void Window::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

// Falls back to 60 when the display or its mode cannot be read, or when SDL reports a rate of 0,
// which means unknown. Callers therefore get a positive number.
int Window::refreshRate() const {
    SDL_DisplayMode m;
    int d = SDL_GetWindowDisplayIndex(window_);
    if (d >= 0 && SDL_GetCurrentDisplayMode(d, &m) == 0 && m.refresh_rate > 0) return m.refresh_rate;
    return 60;
}

// --- input -----------------------------------------------------------------------------------------

struct InputDriver::Impl {
    // Keyed by instance id, not device index, because that is what SDL's removal event carries.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    // The last state sent for each key driven by a stick or trigger; poll compares against it so
    // that only changes are sent.
    std::map<std::string, bool> padKeys;  // keys held by controllers
    SDL_Joystick* virtualPad = nullptr;   // --virtual-pad: SDL's virtual controller
    // Bit mask of held buttons: 1 is left, 2 is right, and 4 stands for any other button.
    unsigned mouseButtons = 0;
};

InputDriver::InputDriver() : impl_(new Impl) {
    // If this init fails, pads starts out empty, and poll skips its stick and trigger step for as
    // long as it stays so.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0) {
        // The community mapping file, when one is installed.
        const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE");
        // The first path that exists is used and the search stops there, even if it yields no
        // mappings. The environment's path comes first and may be null or empty. Loading happens
        // before the loop below because SDL_IsGameController depends on the known mappings.
        for (const char* f : {env, "/usr/share/sdl2/gamecontrollerdb.txt", "/usr/local/share/sdl2/gamecontrollerdb.txt"}) {
            // With an error_code, exists() returns false on a path it cannot examine instead of
            // throwing.
            std::error_code ec;
            if (f && *f && std::filesystem::exists(f, ec)) {
                int n = SDL_GameControllerAddMappingsFromFile(f);
                if (n > 0) engine::Log::info("platform", "controller mappings: " + std::to_string(n) + " from " + f);
                break;
            }
        }
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i))
                if (auto* c = SDL_GameControllerOpen(i)) impl_->pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
    }
}

// The virtual pad was opened through the joystick API, so its handle is closed separately from
// those in pads.
InputDriver::~InputDriver() {
    for (auto& [id, c] : impl_->pads) SDL_GameControllerClose(c);
    if (impl_->virtualPad) SDL_JoystickClose(impl_->virtualPad);
    delete impl_;
}

bool InputDriver::hasTouchScreen() { return SDL_GetNumTouchDevices() > 0; }

int InputDriver::controllerCount() const { return static_cast<int>(impl_->pads.size()); }

// Nothing is added to pads here. The entry appears when poll handles the device-added event, so
// controllerCount() does not include the virtual pad before then.
bool InputDriver::attachVirtualPad(std::string& error) {
    // SDL's virtual joystick, typed as a game controller: SDL gives it the standard mapping
    // (buttons and axes in SDL's own order) and reports it like a plugged-in pad.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        error = std::string("no virtual controller: ") + SDL_GetError();
        return false;
    }
    impl_->virtualPad = SDL_JoystickOpen(index);
    if (!impl_->virtualPad) {
        error = std::string("cannot open the virtual controller: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Takes SDL's own control names, such as "a" or "leftx", and tries buttons before axes. Returns
// false without a virtual pad, for an unknown name, or when SDL refuses the value.
bool InputDriver::virtualPadInput(const std::string& control, float value) {
    SDL_Joystick* j = impl_->virtualPad;
    if (!j) return false;
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(control.c_str());
    // The SDL enum value serves directly as the button index because the pad was attached with
    // SDL's own ordering. A button counts as pressed above 0.5, so exactly 0.5 is a release.
    if (b != SDL_CONTROLLER_BUTTON_INVALID) return SDL_JoystickSetVirtualButton(j, b, value > 0.5f ? 1 : 0) == 0;
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(control.c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return false;
    // Clamping keeps the product inside Sint16: 2.0 becomes 1.0 and is sent as 32767, while -1.0
    // is sent as -32767.
    float v = std::clamp(value, -1.0f, 1.0f);
    return SDL_JoystickSetVirtualAxis(j, a, static_cast<Sint16>(v * 32767)) == 0;
}

// True if at least one pad accepted the effect, false with no pads. ms must not be negative, since
// the cast to unsigned would turn it into a huge duration.
bool InputDriver::rumble(int ms) {
    bool any = false;
    for (auto& [id, c] : impl_->pads)
        if (SDL_GameControllerRumble(c, 0xC000, 0xFFFF, static_cast<Uint32>(ms)) == 0) any = true;
    return any;
}

// padKeys has to be cleared along with the engine's keys; otherwise hold() in poll would believe a
// key was still down and send nothing. A stick still pushed past the press threshold therefore
// produces a new key-down on the next poll. No key-up events are put out here.
void InputDriver::releaseAll(engine::World& w) {
    if (auto* in = w.get<engine::Input>()) in->releaseAll();
    impl_->padKeys.clear();
    impl_->mouseButtons = 0;
}

namespace {
// Works from the key symbol, so names follow the keyboard layout and not the physical position.
// Letters, digits and F1 to F12 are consecutive ranges in SDL, which allows the offset arithmetic:
// SDLK_c is 2 past SDLK_a and gives "C".
std::string keyNameOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(k - SDLK_F1 + 1);
    switch (k) {
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        case SDLK_SPACE: return "Space";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_AC_BACK: return "Escape";  // the phone's back button
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "Return";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_TAB: return "Tab";
        case SDLK_LSHIFT: return "LeftShift";
        case SDLK_RSHIFT: return "RightShift";
        case SDLK_LCTRL: return "LeftControl";
        case SDLK_RCTRL: return "RightControl";
        case SDLK_LALT: return "LeftAlt";
        case SDLK_RALT: return "RightAlt";
        default: break;
    }
    // Other keys use SDL's name. It is empty for a key SDL cannot name, and key() drops empty
    // names.
    const char* n = SDL_GetKeyName(k);
    return n ? n : "";
}

// Gives controller buttons the names of keyboard keys, so code listening for keys works with a pad
// unchanged. A null result makes poll ignore the button.
const char* padButtonKey(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
        case SDL_CONTROLLER_BUTTON_A: return "Space";
        case SDL_CONTROLLER_BUTTON_B: return "Escape";
        case SDL_CONTROLLER_BUTTON_START: return "Escape";
        case SDL_CONTROLLER_BUTTON_Y: return "V";
        default: return nullptr;
    }
}

// Searches the world's input fields on each call and returns the first focused one, or null if
// none is.
engine::InputField* focusedField(engine::World& w) {
    for (auto* f : w.findObjectsOfType<engine::InputField>())
        if (f->isFocused()) return f;
    return nullptr;
}
}  // namespace

// The common path for keyboard keys, pad buttons and stick-driven keys. Only a press changes the
// last input source; fromPad_ decides which one, so pad callers set it around the call. The
// AppEvent is added even when the world has no Input.
void InputDriver::key(engine::World& w, const std::string& name, bool down, std::vector<AppEvent>& out) {
    if (name.empty()) return;
    if (auto* in = w.get<engine::Input>()) {
        in->setKey(name, down);
        if (down) in->setLastSource(fromPad_ ? engine::InputSource::Gamepad : engine::InputSource::Keyboard);
    }
    if (onRaw) onRaw({RawInput::Key, name, down});
    AppEvent e;
    e.kind = AppEvent::Key;
    e.key = name;
    e.down = down;
    out.push_back(e);
}

// Drains the event queue first, then samples sticks and triggers once. Events are appended to out,
// which is not cleared here.
void InputDriver::poll(engine::World& w, Window& window, std::vector<AppEvent>& out) {
    engine::Input* in = w.get<engine::Input>();
    int dw = 1, dh = 1, ww = 1, wh = 1;
    window.drawableSize(dw, dh);
    SDL_GetWindowSize(window.sdl(), &ww, &wh);
    // The scale from window units to drawable pixels, taken once per poll. The max avoids dividing
    // by zero for a window reported with no size.
    float sx = static_cast<float>(dw) / std::max(1, ww), sy = static_cast<float>(dh) / std::max(1, wh);
    // SDL measures mouse y downwards from the top, while the engine gets it upwards from the
    // bottom. With an 800x600 window and a 1600x1200 drawable, a mouse at (100, 50) becomes (200,
    // 1100).
    auto toPixels = [&](int x, int y) { return engine::Vector2{x * sx, dh - y * sy}; };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: out.push_back({AppEvent::Quit}); break;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED is used because SDL sends it for size changes made by the program
                // as well as by the user.
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({AppEvent::FocusLost});
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back({AppEvent::FocusGained});
                else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.push_back({AppEvent::Resized});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat ends here, so a held key reaches key() as a single press.
                if (ev.key.repeat) {
                    // Held Backspace keeps deleting in a text field.
                    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_BACKSPACE)
                        if (auto* f = focusedField(w); f && !f->text().empty()) {
                            // Removes one UTF-8 character, not one byte: trailing continuation
                            // bytes (10xxxxxx) go first, then the lead byte. For "é", stored as C3
                            // A9, A9 matches the mask and is popped, then C3 is popped.
                            std::string t = f->text();
                            while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
                            if (!t.empty()) t.pop_back();
                            f->setText(t);
                        }
                    break;
                }
                bool down = ev.type == SDL_KEYDOWN;
                // A focused field takes Backspace, Return and Escape presses for itself. Other
                // presses still go on to key(), and releases are let through so that a key pressed
                // before the field gained focus does not stay down.
                if (auto* f = focusedField(w); f && down) {
                    if (ev.key.keysym.sym == SDLK_BACKSPACE) {
                        std::string t = f->text();
                        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
                        if (!t.empty()) t.pop_back();
                        f->setText(t);
                        break;
                    }
                    if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER ||
                        ev.key.keysym.sym == SDLK_ESCAPE) {
                        // Leaving the case here means the press that ends editing does not also
                        // act as Return or Escape elsewhere.
                        f->deactivate();
                        break;
                    }
                }
                // Alt+Return toggles full screen, as F11 does; the game never sees it.
                if ((ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) &&
                    (ev.key.keysym.mod & KMOD_ALT)) {
                    // Pushed straight to out without key(), so neither Input nor onRaw is told.
                    // Only the press makes an event, so one keystroke toggles once.
                    if (down) {
                        AppEvent e;
                        e.kind = AppEvent::Key;
                        e.key = "ToggleFullscreen";
                        e.down = true;
                        out.push_back(e);
                    }
                    break;
                }
                key(w, keyNameOf(ev.key.keysym.sym), down, out);
                break;
            }
            case SDL_TEXTINPUT:
                // SDL delivers typed characters here as UTF-8, apart from the key events, and they
                // are added at the end of the field's text.
                if (auto* f = focusedField(w)) f->setText(f->text() + ev.text.text);
                break;
            case SDL_MOUSEMOTION:
                // Mouse events SDL synthesises from touches are skipped, since the finger cases
                // below already handle the touch.
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                // Uses the tracked mask and not the event's own button state, so after
                // releaseAll() a button still held stays released until it is pressed again.
                if (in) in->setPointer(toPixels(ev.motion.x, ev.motion.y), impl_->mouseButtons);
                if (onRaw) onRaw({RawInput::Pointer, {}, false, 0, toPixels(ev.motion.x, ev.motion.y), impl_->mouseButtons});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                unsigned bit = ev.button.button == SDL_BUTTON_LEFT ? 1u : ev.button.button == SDL_BUTTON_RIGHT ? 2u : 4u;
                if (ev.type == SDL_MOUSEBUTTONDOWN) {
                    impl_->mouseButtons |= bit;
                    if (in) in->setLastSource(engine::InputSource::Touch);  // the on-screen buttons
                }
                else impl_->mouseButtons &= ~bit;
                engine::Vector2 p = toPixels(ev.button.x, ev.button.y);
                if (in) in->setPointer(p, impl_->mouseButtons);
                if (onRaw) onRaw({RawInput::Pointer, {}, false, 0, p, impl_->mouseButtons});
                // Just the left button becomes an AppEvent; the others are visible through Input
                // and onRaw.
                if (bit == 1) {
                    AppEvent e;
                    e.kind = AppEvent::Pointer;
                    e.down = ev.type == SDL_MOUSEBUTTONDOWN;
                    e.position = p;
                    out.push_back(e);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions run from 0 to 1 across the window, so they scale by the
                // drawable size directly, with y flipped. On a 1600x1200 drawable, (0.25, 0.25)
                // becomes (400, 900).
                engine::Vector2 p{ev.tfinger.x * dw, (1 - ev.tfinger.y) * dh};
                // SDL's finger id is 64 bits wide; keeping the low 31 bits gives a non-negative
                // int.
                int id = static_cast<int>(ev.tfinger.fingerId & 0x7fffffff);
                if (in) {
                    if (ev.type == SDL_FINGERDOWN) in->setLastSource(engine::InputSource::Touch);
                    if (ev.type == SDL_FINGERDOWN) in->beginTouch(id, p);
                    else if (ev.type == SDL_FINGERMOTION) in->moveTouch(id, p);
                    else in->endTouch(id);
                }
                if (onRaw)
                    onRaw({ev.type == SDL_FINGERDOWN ? RawInput::TouchBegin
                           : ev.type == SDL_FINGERMOTION ? RawInput::TouchMove : RawInput::TouchEnd,
                           {}, false, id, p, 0});
                // Movement goes to Input and onRaw only; out receives just the start and end of a
                // touch.
                if (ev.type != SDL_FINGERMOTION) {
                    AppEvent e;
                    e.kind = AppEvent::Pointer;
                    e.down = ev.type == SDL_FINGERDOWN;
                    e.position = p;
                    out.push_back(e);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // In this event, which is a device index, whereas in the removal event below it is
                // an instance id. That is why the map key is looked up from the opened controller.
                if (auto* c = SDL_GameControllerOpen(ev.cdevice.which)) {
                    impl_->pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                    engine::Log::info("platform", std::string("controller: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = impl_->pads.find(ev.cdevice.which); it != impl_->pads.end()) {
                    SDL_GameControllerClose(it->second);
                    impl_->pads.erase(it);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // Set only around the call, so that key() credits the press to the gamepad and
                // later keyboard events are not mistaken for it.
                fromPad_ = true;
                if (const char* k = padButtonKey(ev.cbutton.button)) key(w, k, ev.type == SDL_CONTROLLERBUTTONDOWN, out);
                fromPad_ = false;
                break;
            default: break;
        }
    }
    // Sticks and triggers: analog axes for the engine, and held keys past a threshold so the
    // keyboard mirror's hold buttons work with a pad too.
    if (!impl_->pads.empty()) {
        // All pads are merged into one set of values. For the stick, the reading furthest from
        // centre wins: -0.8 on one pad and 0.3 on another give -0.8. For the triggers, the larger
        // value wins.
        float lx = 0, ly = 0, lt = 0, rt = 0;
        for (auto& pad : impl_->pads) {
            SDL_GameController* c = pad.second;
            auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a) / 32767.0f; };
            auto pick = [](float cur, float v) { return std::fabs(v) > std::fabs(cur) ? v : cur; };
            lx = pick(lx, axis(SDL_CONTROLLER_AXIS_LEFTX));
            ly = pick(ly, axis(SDL_CONTROLLER_AXIS_LEFTY));
            lt = std::max(lt, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
            rt = std::max(rt, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        }
        // Readings under 0.15 are treated as centre, and larger ones pass unscaled, so the output
        // jumps from 0 to about 0.15. This applies to the analog axes, not to the held keys below.
        auto dead = [](float v) { return std::fabs(v) < 0.15f ? 0.0f : v; };
        if (in) {
            in->setAnalogAxis("Horizontal", dead(lx));
            // SDL's stick y is positive downwards, so the sign is flipped to make up positive.
            in->setAnalogAxis("Vertical", dead(-ly));
        }
        // Sends a key only when its state changes. A key not yet in the map starts as false, so an
        // idle stick sends nothing.
        auto hold = [&](const std::string& k, bool on) {
            bool& cur = impl_->padKeys[k];
            if (cur == on) return;
            cur = on;
            fromPad_ = true;
            key(w, k, on, out);
            fromPad_ = false;
        };
        auto& keys = impl_->padKeys;
        // Two limits stop a stick resting near one threshold from flickering. A reading of 0.5
        // does not press a key, but after 0.6 has pressed it, 0.5 keeps it held until the value
        // falls to 0.35 or below.
        auto threshold = [&](const std::string& k, float v) { return keys[k] ? v > 0.35f : v > 0.55f; };
        hold("Left", threshold("Left", -lx));
        hold("Right", threshold("Right", lx));
        // The triggers are gas and brake; the stick's up and down move through menus (and drive).
        hold("Up", threshold("Up", std::max(rt, -ly)));
        // Taking the larger of trigger and stick means letting go of one does not release the key
        // while the other still holds it.
        hold("Down", threshold("Down", std::max(lt, ly)));
    }
}

// rgba must hold at least width * height * 4 bytes, with rows packed without padding and the top
// row first.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              std::string& error) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The result in ec is not examined: if the folder could not be made, the write below fails and
    // reports the error. A bare file name has no parent, so there is nothing to create.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace platform
