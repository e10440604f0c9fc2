#pragma once
// Standard widgets: buttons, toggles, sliders and input fields. Each has an `interactable` flag
// and bindings set in scene files, plus run-time listeners for code.
#include <string>
#include <vector>

#include "engine/core/Transform.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Binding.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the interactive widgets.
class Selectable : public Behaviour, public PointerTarget {
public:
    ENGINE_TYPE(Selectable, Behaviour, "Selectable",
                "the base of UI controls: interactable flag, focus and colour transitions")
    static void bind(TypeBuilder<Selectable>& t);

    bool interactable = true;
    // Active in the hierarchy, enabled and interactable: a press would do something.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
};

class Button : public Selectable {
public:
    ENGINE_TYPE(Button, Selectable, "Button", "a clickable UI button that calls methods by name on click")
    static void bind(TypeBuilder<Button>& t);

    std::vector<UiBinding> onClick;
    UiEvent<> onClickListeners;

    // A click as the player makes it: nothing unless active, enabled and interactable.
    // Returns whether it fired.
    bool click();
    // Runs the bindings and listeners regardless of state (code that fires a button itself).
    void invokeOnClick();
    void addListener(std::function<void()> f) { onClickListeners.addListener(std::move(f)); }
    void removeAllListeners() { onClickListeners.removeAllListeners(); }

    void onPointerClick(const PointerEvent& e) override;
};

class Toggle : public Selectable {
public:
    ENGINE_TYPE(Toggle, Selectable, "Toggle", "an on/off UI switch that calls methods by name when flipped")
    static void bind(TypeBuilder<Toggle>& t);

    std::vector<UiBinding> onValueChanged;  // bindings without an "arg" receive the new bool
    UiEvent<bool> onValueChangedListeners;
    Ref<Graphic> graphic;  // the check mark, enabled while on

    bool isOn() const { return isOn_; }
    // Changes the value; a real change runs the bindings with the new value.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // A click flips the value (when interactable).
    bool click();

    void onPointerClick(const PointerEvent& e) override;
    void onEnable() override { refreshGraphic(); }

private:
    void refreshGraphic();
    bool isOn_ = true;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable {
public:
    ENGINE_TYPE(Slider, Selectable, "Slider", "a UI slider with a value between a minimum and a maximum")
    static void bind(TypeBuilder<Slider>& t);

    std::vector<UiBinding> onValueChanged;  // bindings without an "arg" receive the new float
    UiEvent<float> onValueChangedListeners;
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool w);
    float value() const { return clampValue(value_); }
    // Clamped to min..max (and rounded with wholeNumbers); a real change runs the bindings.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // Pointer presses and drags move the value along the slider's screen rectangle.
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

    // A handle object (a world-space knob) placed between two local positions by the value,
    // for sliders drawn by scene objects rather than inside a canvas.
    Ref<Transform> handle;
    Vector3 handleMin, handleMax;

    // Keyboard mirror: each press of an increase or decrease key moves the value one step, to
    // the next of `keyStops` above or below it when stops are given, else by `keyStep`.
    // A change runs the bindings, as a drag does. Only while interactable and on the screen
    // (a slider collapsed to nothing takes no keys).
    std::vector<std::string> increaseKeys, decreaseKeys;
    std::vector<float> keyStops;
    float keyStep = 0.1f;
    void stepUp();
    void stepDown();

    void update() override;

private:
    void placeHandle();
    float clampValue(float v) const;
    void notifyChanged();
    void setFromScreen(Vector2 pos);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

class InputField : public Selectable {
public:
    ENGINE_TYPE(InputField, Selectable, "InputField", "a UI text entry field")
    static void bind(TypeBuilder<InputField>& t);

    int characterLimit = 0;                 // 0: no limit
    Ref<Text> textComponent;                // shows the value, kept in step
    std::vector<UiBinding> onValueChanged;  // receive the new text
    std::vector<UiBinding> onEndEdit;
    UiEvent<const std::string&> onValueChangedListeners;
    UiEvent<const std::string&> onEndEditListeners;

    const std::string& text() const { return text_; }
    void setText(std::string s);
    void setTextWithoutNotify(std::string s);
    bool isFocused() const { return focused_; }
    void activate() { focused_ = isInteractable(); }
    // Ends editing: runs the end-edit bindings with the current text.
    void deactivate();

    void onPointerClick(const PointerEvent& e) override { activate(); }
    // While focused, typed text edits the value; Return ends editing.
    void update() override;
    void onDisable() override { focused_ = false; }

private:
    void applyLimit(std::string& s) const;
    void refreshText();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
