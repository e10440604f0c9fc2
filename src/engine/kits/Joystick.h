#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class AudioSource;

// An on-screen stick. Dragging moves the knob up to `radius` pixels from where the press
// began; `position()` is that offset over the radius, inside the unit circle, (0, 0) at rest.
// Dragging sets `dragSoundOn` (the drag sound should be heard), releasing clears it; the sound
// starts once per rising edge and pauses once per falling edge.
class Joystick : public Behaviour, public PointerTarget {
public:
    ENGINE_TYPE(Joystick, Behaviour, "Joystick", "an on-screen stick: the drag's offset from where the press began")
    static void bind(TypeBuilder<Joystick>& t);

    float radius = 100;      // pixels
    float deadZone = 0.05f;  // below this the stick reads as at rest
    Ref<Transform> knob;     // moved with the stick, optional
    Ref<AudioSource> dragSound;
    bool dragSoundOn = false;
    bool soundIdle = true;

    // The joystick that started last (null when none is alive).
    static Joystick* instance;
    static Joystick* current() { return instance; }
    ~Joystick() override;

    Vector2 position() const;
    float horizontal() const { return position().x; }
    float vertical() const { return position().y; }
    bool isHeld() const { return dragging_; }
    // Drives the stick without a pointer (drivers, tests); (0, 0) releases it.
    void setPosition(const Vector2& p);

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void moveKnob();
    Vector2 value_;
    Vector2 pressAt_;
    bool dragging_ = false;
    Vector3 knobRest_;
    bool knobRestKnown_ = false;
};

}  // namespace engine
