/*
 * Collects raw key, touch, pointer and text input between frames and turns it into one consistent
 * state per frame. Most driver calls only append to queues; beginFrame drains these into held
 * state and edges, and the query methods then read the result. An event that would change the same
 * key, touch or button twice in one frame waits in a deferred queue for the next. Key names pass
 * through canonicalKey both when written and when asked for, so different spellings meet in the
 * same map entry.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

namespace engine {

Input* Input::current() {
    World* w = World::currentPtr();
    return w ? w->get<Input>() : nullptr;
}

namespace {
// Tries aliases first, then single characters, then function keys, all on a lower-cased copy: "w"
// gives "W" and "f12" gives "F12". Any other name comes back in its original spelling, so unknown
// longer names stay case-sensitive.
std::string normaliseKey(std::string_view name) {
    std::string l;
    for (char c : name) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The left-hand names are compared with the lower-cased input, so an entry with a capital
    // there would never match.
    static const std::pair<const char*, const char*> aliases[] = {
        {"esc", "Escape"},        {"escape", "Escape"},   {"enter", "Return"},        {"return", "Return"},
        {"space", "Space"},       {"up", "Up"},           {"down", "Down"},           {"left", "Left"},
        {"right", "Right"},       {"up arrow", "Up"},     {"down arrow", "Down"},     {"left arrow", "Left"},
        {"right arrow", "Right"}, {"uparrow", "Up"},      {"downarrow", "Down"},      {"leftarrow", "Left"},
        {"rightarrow", "Right"},  {"tab", "Tab"},         {"backspace", "Backspace"}, {"shift", "Shift"},
        {"left shift", "Shift"},  {"leftshift", "Shift"}, {"ctrl", "Ctrl"},           {"control", "Ctrl"},
        {"alt", "Alt"},           {"mouse0", "Mouse0"},   {"mouse1", "Mouse1"},       {"mouse2", "Mouse2"},
        {"back", "Escape"},
    };
    for (auto& [a, n] : aliases)
        if (l == a) return n;
    if (l.size() == 1) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(l[0]))));
    if (l.size() >= 2 && l[0] == 'f' && std::all_of(l.begin() + 1, l.end(), ::isdigit)) return "F" + l.substr(1);
    return std::string(name);
}

// The transparent hash, together with std::equal_to<>, lets find take a string_view without
// building a std::string for each lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

// The returned reference holds because unordered_map does not move its elements when it rehashes
// and nothing here erases them. Each distinct spelling gets its own entry. Being thread_local, the
// table needs no lock, but a reference must not outlive the thread that asked for it.
const std::string& Input::canonicalKey(std::string_view name) {
    // Components ask for the same few names every frame: each is normalised once.
    thread_local std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> known;
    auto it = known.find(name);
    if (it == known.end()) it = known.emplace(std::string(name), normaliseKey(name)).first;
    return it->second;
}

std::string Input::keyName(std::string_view name) { return canonicalKey(name); }

// A released key stays in the map with the value false, so finding it is not enough.
bool Input::getKey(std::string_view name) const {
    auto it = keys_.find(canonicalKey(name));
    return it != keys_.end() && it->second;
}
// The edge maps only ever receive true, so here presence alone is the answer.
bool Input::getKeyDown(std::string_view name) const { return downEdge_.count(canonicalKey(name)) > 0; }
bool Input::getKeyUp(std::string_view name) const { return upEdge_.count(canonicalKey(name)) > 0; }
bool Input::anyKey() const {
    return buttons_ != 0 || std::any_of(keys_.begin(), keys_.end(), [](auto& k) { return k.second; });
}
bool Input::anyKeyDown() const { return !downEdge_.empty() || buttonsDown_ != 0; }

// Shifting a 32-bit value by a negative amount or by 32 and more is undefined, hence the range
// check before the shift.
bool Input::getMouseButton(int b) const { return b >= 0 && b < 32 && (buttons_ >> b) & 1u; }
bool Input::getMouseButtonDown(int b) const { return b >= 0 && b < 32 && (buttonsDown_ >> b) & 1u; }
bool Input::getMouseButtonUp(int b) const { return b >= 0 && b < 32 && (buttonsUp_ >> b) & 1u; }

// The sum is clamped only at the end: D and Right together give 2, cut to 1, while D and A cancel
// to 0. Names other than the two axes give 0.
float Input::keyAxis(std::string_view name) const {
    auto k = [this](const char* n) { return getKey(n) ? 1.0f : 0.0f; };
    if (name == "Horizontal") return std::clamp(k("D") + k("Right") - k("A") - k("Left"), -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(k("W") + k("Up") - k("S") - k("Down"), -1.0f, 1.0f);
    return 0;
}

// Mouse axes return the frame's movement unscaled. For the others the stick replaces the keys only
// when its magnitude is strictly larger: a stick at 0.6 gives 0.6 with no key held, but 1 with D
// held.
float Input::getAxisRaw(std::string_view name) const {
    if (name == "Mouse X") return pointerDelta_.x;
    if (name == "Mouse Y") return pointerDelta_.y;
    float v = keyAxis(name);
    if (v > 0) v = 1;
    if (v < 0) v = -1;
    auto a = analog_.find(name);
    if (a != analog_.end() && std::fabs(a->second) > std::fabs(v)) v = a->second;
    return v;
}

// Uses the eased value from beginFrame, and the plain key state while no eased value exists yet.
// The magnitudes are compared, so an eased 0.3 against a stick at -0.5 gives -0.5.
float Input::getAxis(std::string_view name) const {
    if (name == "Mouse X" || name == "Mouse Y") return getAxisRaw(name);
    auto s = smoothed_.find(name);
    float v = s != smoothed_.end() ? s->second : keyAxis(name);
    auto a = analog_.find(name);
    if (a != analog_.end() && std::fabs(a->second) > std::fabs(v)) v = a->second;
    return v;
}

void Input::setKey(std::string_view name, bool down) { keyQueue_.push_back({canonicalKey(name), down}); }
void Input::beginTouch(int id, Vector2 pos) { touchQueue_.push_back({TouchEvent::Begin, id, pos}); }
void Input::moveTouch(int id, Vector2 pos) { touchQueue_.push_back({TouchEvent::Move, id, pos}); }
void Input::endTouch(int id) { touchQueue_.push_back({TouchEvent::End, id, {}}); }
void Input::setPointer(Vector2 pos, unsigned buttons) { pointerQueue_.push_back({pos, buttons}); }
// Unlike the queued events this takes effect at once, and the value stays until it is overwritten
// or releaseAll clears it.
void Input::setAnalogAxis(std::string_view name, float value) {
    analog_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

// Keys, touches and buttons are released through the queues rather than by clearing the state, so
// the next beginFrame can still report their up edges and Ended phases.
void Input::releaseAll() {
    for (auto& [k, down] : keys_)
        if (down) keyQueue_.push_back({k, false});
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            touchQueue_.push_back({TouchEvent::End, t.fingerId, {}});
    pointerQueue_.push_back({pointer_, 0});
    analog_.clear();
    typed_.clear();
}

// The order matters at the end: the axes are computed from keys_, so the key queue must be drained
// before them.
void Input::beginFrame(World& w) {
    // Keys: each key changes at most once a frame, so a press and release between two frames
    // is still seen as a down in one frame and an up in the next.
    downEdge_.clear();
    upEdge_.clear();
    {
        // After the previous frame's swap this holds events that were already handled, so it has
        // to be emptied before use.
        auto& deferred = deferredKeys_;
        deferred.clear();
        // Press, release, press of one key within a frame spreads over three: the first press now,
        // the release next frame, the second press in the one after.
        std::map<std::string, bool, std::less<>> changed;
        for (auto& e : keyQueue_) {
            bool blocked = changed.count(e.key) > 0;
            if (blocked) {
                deferred.push_back(e);
                continue;
            }
            bool cur = keys_[e.key];
            // A repeated press of a held key makes no edge and does not count as a change, so a
            // release later in the same queue still applies this frame.
            if (cur == e.down) continue;
            keys_[e.key] = e.down;
            changed[e.key] = true;
            (e.down ? downEdge_ : upEdge_)[e.key] = true;
        }
        // Once a key is deferred, its later events wait as well (kept in order).
        keyQueue_.swap(deferred);
    }

    // Touches: ended touches leave after the frame that reported them.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Every surviving touch starts the frame as unmoved; the Move events below raise it to Moved
    // and build up its delta.
    for (auto& t : touches_) {
        t.deltaPosition = {};
        t.phase = TouchPhase::Stationary;
    }
    {
        auto& deferred = deferredTouches_;
        deferred.clear();
        std::map<int, bool> begun, ended;
        for (auto& e : touchQueue_) {
            auto it =
                std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
            // Once a touch has ended in this frame, later events for its id wait, so a reused id
            // starts only after the old touch has been removed.
            if (ended.count(e.id) || (e.kind == TouchEvent::End && begun.count(e.id))) {
                deferred.push_back(e);  // shows as Began this frame and Ended the next
                continue;
            }
            switch (e.kind) {
                case TouchEvent::Begin:
                    if (it != touches_.end()) break;
                    touches_.push_back(Touch{e.id, e.pos, {}, e.pos, TouchPhase::Began});
                    begun[e.id] = true;
                    break;
                case TouchEvent::Move:
                    if (it == touches_.end()) break;
                    // Several moves in one frame add up: from x 0 to 3 and then to 5 gives 3 + 2 =
                    // 5.
                    it->deltaPosition += e.pos - it->position;
                    it->position = e.pos;
                    // Began must survive a move in the same frame, or components would miss the
                    // start of the touch.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                    break;
                case TouchEvent::End:
                    if (it == touches_.end()) break;
                    it->phase = TouchPhase::Ended;
                    ended[e.id] = true;
                    break;
            }
        }
        touchQueue_.swap(deferred);
    }

    // Pointer: like keys, each button changes at most once a frame.
    buttonsDown_ = buttonsUp_ = 0;
    Vector2 before = pointer_;
    {
        auto& deferred = deferredPointer_;
        deferred.clear();
        unsigned changed = 0;
        for (auto& e : pointerQueue_) {
            // Each pointer event carries the whole button mask and a position, so once one waits
            // all later ones must wait too, or they would be applied out of order.
            if (!deferred.empty()) {
                deferred.push_back(e);
                continue;
            }
            // XOR leaves the buttons that differ. Going from mask 1 to mask 2 gives 3, of which
            // bit 2 is a press and bit 1 a release. A quick click, 1 then 0, meets its own changed
            // bit and the release waits a frame.
            unsigned diff = e.buttons ^ buttons_;
            if (diff & changed) {
                deferred.push_back(e);
                continue;
            }
            pointer_ = e.pos;
            buttonsDown_ |= diff & e.buttons;
            buttonsUp_ |= diff & ~e.buttons;
            changed |= diff;
            buttons_ = e.buttons;
        }
        pointerQueue_.swap(deferred);
    }
    pointerDelta_ = pointer_ - before;
    inputString_ = std::move(typed_);
    // A moved-from string has an unspecified value, so it is cleared before new text is appended.
    typed_.clear();

    // Keyboard axes ease towards their target like a stick, and snap through zero on reversal.
    float dt = w.time().unscaledDeltaTime;
    for (const char* axis : {"Horizontal", "Vertical"}) {
        float target = keyAxis(axis);
        float& v = smoothed_[axis];
        // At 0.8 with the opposite key pressed, v drops to 0 and then takes its first step, to
        // -0.05 at 60 frames per second. With no key held the target is 0 and v eases back without
        // a snap.
        if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;
        const float speed = 3.0f;  // units per second, both ways
        if (v < target)
            v = std::min(target, v + speed * dt);
        else if (v > target)
            v = std::max(target, v - speed * dt);
    }
}

}  // namespace engine
