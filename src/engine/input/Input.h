#pragma once
// Keys, touches, the pointer and axes. A driver (the window, the headless runner, a scenario)
// feeds raw state between frames; `beginFrame` turns it into this frame's edges, so every
// component sees the same input for the whole frame.
#include <array>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    Vector2 startPosition;
    TouchPhase phase = TouchPhase::Began;
};

// What the player used last: hints name the touch buttons, the keys or the pad's buttons.
enum class InputSource { Touch = 0, Keyboard = 1, Gamepad = 2 };

class Input : public Subsystem {
public:
    static Input* current();  // the running world's input, if any

    // Set by the platform's drivers as input arrives (touch and mouse presses count as touch).
    InputSource lastSource() const { return lastSource_; }
    void setLastSource(InputSource s) { lastSource_ = s; }

    // --- keys by name ("W", "Up", "Space", "Escape", "Return", "F12", "Mouse0"...) ---
    bool getKey(std::string_view name) const;
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;
    bool anyKey() const;
    bool anyKeyDown() const;

    // --- touches ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch touch(int i) const { return i >= 0 && i < touchCount() ? touches_[i] : Touch{}; }
    const std::vector<Touch>& touches() const { return touches_; }

    // --- pointer (mouse): buttons 0 left, 1 right, 2 middle ---
    Vector2 mousePosition() const { return pointer_; }
    Vector2 mouseDelta() const { return pointerDelta_; }
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;

    // --- axes: "Horizontal" (A/D, Left/Right), "Vertical" (S/W, Down/Up), "Mouse X", "Mouse Y" ---
    // Keyboard axes ease towards their target (3 units/s, snapping through zero) like a stick;
    // an analog value set by the driver (a gamepad stick) wins when it is larger.
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;

    // The text typed this frame, for focused input fields.
    const std::string& inputString() const { return inputString_; }

    // --- drivers ---
    void setKey(std::string_view name, bool down);
    void beginTouch(int id, Vector2 pos);
    void moveTouch(int id, Vector2 pos);
    void endTouch(int id);
    void setPointer(Vector2 pos, unsigned buttons);  // buttons: bit 0 left, bit 1 right, bit 2 middle
    void setAnalogAxis(std::string_view name, float value);
    // Text typed since the last frame (UTF-8; '\b' erases one character, '\n' ends editing).
    void typeText(std::string_view utf8) { typed_ += utf8; }
    // Lets go of every key, touch and button (focus lost, scenario reset).
    void releaseAll();

    void beginFrame(World& w) override;

    // Canonical key name: case-insensitive aliases ("esc", "enter", "up arrow") map to one name.
    static std::string keyName(std::string_view name);
    // The same, without a copy: a reference that stays valid for the thread's lifetime.
    static const std::string& canonicalKey(std::string_view name);

private:
    InputSource lastSource_ = InputSource::Touch;
    struct KeyEvent {
        std::string key;
        bool down;
    };
    struct TouchEvent {
        enum Kind { Begin, Move, End } kind;
        int id;
        Vector2 pos;
    };
    struct PointerEvent {
        Vector2 pos;
        unsigned buttons;
    };
    struct Raw {
        bool down = false;
    };

    float keyAxis(std::string_view name) const;

    std::map<std::string, bool, std::less<>> keys_;  // current state as of this frame
    std::map<std::string, bool, std::less<>> downEdge_, upEdge_;
    std::deque<KeyEvent> keyQueue_;
    std::deque<TouchEvent> touchQueue_;
    std::deque<PointerEvent> pointerQueue_;
    // What waits for the next frame, swapped with the queues each frame so none is allocated.
    std::deque<KeyEvent> deferredKeys_;
    std::deque<TouchEvent> deferredTouches_;
    std::deque<PointerEvent> deferredPointer_;
    std::vector<Touch> touches_;
    Vector2 pointer_;
    Vector2 pointerDelta_;
    unsigned buttons_ = 0, buttonsDown_ = 0, buttonsUp_ = 0;
    std::map<std::string, float, std::less<>> analog_;
    std::map<std::string, float, std::less<>> smoothed_;
    std::string typed_, inputString_;
};

}  // namespace engine
