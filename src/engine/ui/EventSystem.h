#pragma once
// Pointer events for screen-space UI. Each frame the event system hit-tests the touches and the
// mouse against the screen rectangles of active widgets (topmost first) and delivers down, up,
// click and drag to the PointerTarget components of the widget that was hit, or of its nearest
// ancestor that has one. Drivers and scenarios can press, release and click an object directly;
// that takes the same delivery path as a touch.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct PointerEvent {
    int pointerId = 0;              // touch finger id; -1 left mouse button; >= 1000 driver presses
    Vector2 position;               // screen pixels, origin bottom-left
    Vector2 pressPosition;          // where the press began
    Vector2 delta;                  // movement since the previous event of this pointer
    GameObject* pressed = nullptr;  // the object that received the pointer-down
};

// Mixed into components (alongside Behaviour) that react to pointers.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
};

enum class ClickResult { Clicked, Inactive, NotInteractable, NotClickable };
const char* clickResultName(ClickResult r);

class EventSystem : public Subsystem {
public:
    static EventSystem* current();

    // --- driver and scenario entry points ---
    // Pointer down on the object (delivered to its pointer targets, as a touch would be).
    ClickResult press(GameObject& go);
    // Pointer up on an object pressed with press(); a release on the pressed object is a click.
    ClickResult release(GameObject& go);
    // A whole click: fires only when the object is active and its button enabled and interactable.
    ClickResult click(GameObject& go);
    // What click() would answer, without clicking.
    ClickResult clickable(const GameObject& go) const;

    // --- hit testing ---
    // The screen rectangle of an object (pixels, origin bottom-left): from its RectTransform
    // inside a Canvas, or from a ScreenRect component. Empty when it has neither.
    static std::optional<Rect> screenRect(const GameObject& go);
    // The topmost widget under the point that takes pointers (raycast graphic or pointer target).
    GameObject* hitTest(Vector2 screenPos) const;
    // The object whose pointer targets receive events for a hit on `go` (itself or an ancestor).
    static GameObject* handlerFor(GameObject* go);

    // Pointer-down objects by pointer id (tests, diagnostics).
    const std::map<int, Ref<GameObject>>& pressedObjects() const { return pressed_; }

    void beginFrame(World& w) override;

private:
    struct PointerState {
        Vector2 pressPosition;
        Vector2 last;
    };
    void down(int id, Vector2 pos, GameObject* hit);
    void move(int id, Vector2 pos);
    void up(int id, Vector2 pos, bool allowClick);

    std::map<int, Ref<GameObject>> pressed_;
    std::map<int, PointerState> pointers_;
    int nextDriverPointer_ = 1000;
    std::map<const GameObject*, int> driverPointers_;
    World* world_ = nullptr;  // the world this system steps (set each frame)
};

}  // namespace engine
