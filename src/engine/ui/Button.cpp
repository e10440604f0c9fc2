/*
 * Turns clicks, drags, key presses and typed text into widget changes and reports them. Input
 * arrives through the pointer hooks or the per-frame update() and must pass the isInteractable()
 * gate. Widgets that hold a value then go through a setter, which stores the new state before it
 * calls the scene bindings and after them the code listeners. The WithoutNotify setters and the
 * property setters in bind() skip that report.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::bind(TypeBuilder<Selectable>& t) { t.field("interactable", &Selectable::interactable); }

// --- Button -------------------------------------------------------------------------------

void Button::bind(TypeBuilder<Button>& t) {
    t.field("onClick", &Button::onClick);
    t.method("Click", std::function<void(Button&, const MethodArg&)>([](Button& b, const MethodArg&) { b.click(); }));
}

bool Button::click() {
    if (!isInteractable()) return false;
    invokeOnClick();
    return true;
}

void Button::invokeOnClick() {
    invokeBindings(onClick);
    onClickListeners.invoke();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

// --- Toggle -------------------------------------------------------------------------------

void Toggle::bind(TypeBuilder<Toggle>& t) {
    t.property<bool>(
         "isOn", [](const Toggle& x) { return x.isOn(); }, [](Toggle& x, const bool& v) { x.setIsOnWithoutNotify(v); })
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged);
}

// The equal-value return also ends feedback: a binding that calls setIsOn with the value it was
// just given stops here. isOn_ is stored first, so handlers reading isOn() see the new state.
void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    refreshGraphic();
    invokeBindings(onValueChanged, on);
    onValueChangedListeners.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    refreshGraphic();
}

bool Toggle::click() {
    if (!isInteractable()) return false;
    setIsOn(!isOn_);
    return true;
}

void Toggle::onPointerClick(const PointerEvent&) { click(); }

void Toggle::refreshGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

// --- Slider -------------------------------------------------------------------------------

void Slider::bind(TypeBuilder<Slider>& t) {
    // The range setters write the fields directly. Going through setMinValue or setMaxValue would
    // clamp value_ against a half-read range: a 50 read first would be stored as 1 while max_ is
    // still its default 1.
    t.property<float>(
         "minValue", [](const Slider& s) { return s.minValue(); }, [](Slider& s, const float& v) { s.min_ = v; })
        .property<float>(
            "maxValue", [](const Slider& s) { return s.maxValue(); }, [](Slider& s, const float& v) { s.max_ = v; })
        .property<bool>(
            "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
            [](Slider& s, const bool& v) { s.whole_ = v; })
        // Stored as written; value() clamps, so the order fields are read in does not matter.
        .property<float>(
            "value", [](const Slider& s) { return s.value(); }, [](Slider& s, const float& v) { s.value_ = v; })
        .field("direction", &Slider::direction)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("handle", &Slider::handle)
        .field("handleMin", &Slider::handleMin)
        .field("handleMax", &Slider::handleMax)
        .field("increaseKeys", &Slider::increaseKeys)
        .field("decreaseKeys", &Slider::decreaseKeys)
        .field("keyStops", &Slider::keyStops)
        .field("keyStep", &Slider::keyStep);
    // Sets the value as a drag would (the bindings run on a change).
    t.method("SetValue", &Slider::setValue);
    t.method("StepUp", &Slider::stepUp);
    t.method("StepDown", &Slider::stepDown);
}

void Slider::stepUp() {
    float v = value();
    if (keyStops.empty()) {
        setValue(v + keyStep);
        return;
    }
    // Stops are scene data in any order; a tiny margin so a value sitting on a stop moves on.
    float next = max_;
    // Tells whether a stop qualified, since next starts at max_ only as a placeholder. With stops
    // 1, 0, 0.5 and value 0.5, the loop passes over 0 and 0.5 and picks 1; past the highest stop
    // nothing moves.
    bool found = false;
    for (float s : keyStops)
        if (s > v + 1e-5f && (!found || s < next)) next = s, found = true;
    if (found) setValue(next);
}

void Slider::stepDown() {
    float v = value();
    if (keyStops.empty()) {
        setValue(v - keyStep);
        return;
    }
    float next = min_;
    bool found = false;
    for (float s : keyStops)
        if (s < v - 1e-5f && (!found || s > next)) next = s, found = true;
    if (found) setValue(next);
}

void Slider::update() {
    // Keys move only a slider the player could touch: one collapsed to nothing takes none.
    auto onScreen = [this] {
        auto r = EventSystem::screenRect(gameObject());
        return r && r->width > 0 && r->height > 0;
    };
    if (isInteractable() && (!increaseKeys.empty() || !decreaseKeys.empty()) && onScreen()) {
        if (Input* in = world().get<Input>()) {
            // Several keys of one direction in a frame count as one step, and opposite directions
            // cancel out.
            bool up = false, down = false;
            for (const std::string& k : increaseKeys) up |= in->getKeyDown(k);
            for (const std::string& k : decreaseKeys) down |= in->getKeyDown(k);
            if (up && !down) stepUp();
            if (down && !up) stepDown();
        }
    }
    placeHandle();
}

void Slider::placeHandle() {
    Transform* h = handle.get();
    if (!h) return;
    float t = normalizedValue();
    // At the minimum value a reversed slider has its handle at handleMax: a normalized 0.25
    // becomes 0.75.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    h->setLocalPosition(handleMin + (handleMax - handleMin) * t);
}

// Accepts a range given backwards, since std::clamp needs lo <= hi. NaN is replaced first because
// it would pass through the clamp and compare unequal to everything, reporting a change on each
// set.
float Slider::clampValue(float v) const {
    if (std::isnan(v)) v = min_;
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

// Compares clamped values, so pushing beyond an end reports nothing: at 1 in 0..1, setValue(5)
// stores 1 again.
void Slider::setValue(float v) {
    float before = value();
    value_ = clampValue(v);
    if (value_ != before) notifyChanged();
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

// Callers store value_ first. It is read again for the listeners, so if a binding moves the slider
// they get the newer value.
void Slider::notifyChanged() {
    invokeBindings(onValueChanged, value_);
    onValueChangedListeners.invoke(value_);
}

// Changing the range re-clamps the value; a value that moves runs the bindings.
void Slider::setMinValue(float v) {
    // Read before min_ changes, since value() depends on the range. With value 2 in 0..10, a new
    // minimum of 5 gives before 2, stores 5 and notifies.
    float before = value();
    min_ = v;
    value_ = clampValue(before);
    if (value_ != before) notifyChanged();
}

void Slider::setMaxValue(float v) {
    float before = value();
    max_ = v;
    value_ = clampValue(before);
    if (value_ != before) notifyChanged();
}

void Slider::setWholeNumbers(bool w) {
    float before = value();
    whole_ = w;
    value_ = clampValue(before);
    if (value_ != before) notifyChanged();
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero on an empty range. A backwards range still works: min 10, max 0 and
    // value 7.5 give -2.5 / -10 = 0.25.
    if (max_ == min_) return 0;
    return (value() - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

// With a rectangle at x 100 and width 200, a pointer at x 150 gives 0.25, or 0.75 from right to
// left. A drag beyond the edge gives t outside 0..1, which setNormalizedValue clamps.
void Slider::setFromScreen(Vector2 pos) {
    if (!isInteractable()) return;
    auto r = EventSystem::screenRect(gameObject());
    if (!r || r->width <= 0 || r->height <= 0) return;
    float t = 0;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = (pos.x - r->x) / r->width;
            break;
        case SliderDirection::RightToLeft:
            t = 1 - (pos.x - r->x) / r->width;
            break;
        case SliderDirection::BottomToTop:
            t = (pos.y - r->y) / r->height;
            break;
        case SliderDirection::TopToBottom:
            t = 1 - (pos.y - r->y) / r->height;
            break;
    }
    setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) { setFromScreen(e.position); }
void Slider::onDrag(const PointerEvent& e) { setFromScreen(e.position); }

// --- InputField ---------------------------------------------------------------------------

void InputField::bind(TypeBuilder<InputField>& t) {
    t.property<std::string>(
         "text", [](const InputField& f) { return f.text(); },
         [](InputField& f, const std::string& s) { f.setTextWithoutNotify(s); })
        .field("characterLimit", &InputField::characterLimit)
        .field("textComponent", &InputField::textComponent)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit);
}

// The limit counts bytes. With a limit of 4, "aéé" has 5 bytes and byte 4 continues the second é,
// so n drops to 3 and "aé" remains.
void InputField::applyLimit(std::string& s) const {
    if (characterLimit > 0 && s.size() > static_cast<std::size_t>(characterLimit)) {
        std::size_t n = static_cast<std::size_t>(characterLimit);
        // Do not cut a UTF-8 sequence in half.
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
        s.resize(n);
    }
}

void InputField::refreshText() {
    if (Text* t = textComponent.get()) t->setText(text_);
}

void InputField::setText(std::string s) {
    // Limit before comparing: typing into a full field then yields the same text and reports no
    // change.
    applyLimit(s);
    if (s == text_) return;
    text_ = std::move(s);
    refreshText();
    invokeBindings(onValueChanged, text_);
    onValueChangedListeners.invoke(text_);
}

void InputField::setTextWithoutNotify(std::string s) {
    applyLimit(s);
    text_ = std::move(s);
    refreshText();
}

void InputField::update() {
    if (!focused_) return;
    Input* in = world().get<Input>();
    if (!in) return;
    std::string t = text_;
    bool end = in->getKeyDown("Return");
    auto erase = [&t] {
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
        if (!t.empty()) t.pop_back();
    };
    if (in->getKeyDown("Backspace")) erase();
    // Goes byte by byte; the unsigned cast below keeps UTF-8 bytes from 0x80 up, which a signed
    // char would make negative and drop as control codes.
    for (char c : in->inputString()) {
        if (c == '\b')
            erase();
        else if (c == '\n' || c == '\r')
            end = true;
        else if (static_cast<unsigned char>(c) >= 0x20)
            t += c;
    }
    setText(std::move(t));
    if (end) deactivate();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the handlers run, so a handler that calls deactivate() again returns at once.
    focused_ = false;
    invokeBindings(onEndEdit, text_);
    onEndEditListeners.invoke(text_);
}

}  // namespace engine
