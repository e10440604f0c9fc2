/*
 * Keeps one table from action names to their controls and turns it into on-screen text. A lookup
 * goes from expand() to name() to keyLabel(), and reads the table afresh each time, so a remap
 * shows in the next text built. The free functions at the end pick the shared table and the device
 * used last.
 */
#include "engine/input/Actions.h"

#include <algorithm>
#include <cctype>

namespace engine {

ActionMap& ActionMap::instance() {
    static ActionMap map;
    return map;
}

// Replaces the whole entry, so binding an action again also discards keys set through setKeys().
void ActionMap::bind(std::string_view action, ActionBinding binding) {
    actions_.insert_or_assign(std::string(action), std::move(binding));
}

bool ActionMap::setKeys(std::string_view action, std::vector<std::string> keys) {
    auto it = actions_.find(action);
    if (it == actions_.end()) return false;
    it->second.keys = std::move(keys);
    return true;
}

// The pointer refers to the table's own entry: it survives other binds but not clear().
const ActionBinding* ActionMap::find(std::string_view action) const {
    auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : &it->second;
}

std::string ActionMap::keyLabel(std::string_view key) {
    // Aliases are resolved first so that "esc" finds the "Escape" entry below.
    const std::string& canon = Input::canonicalKey(key);
    static const std::map<std::string, std::string, std::less<>> special{
        {"Escape", "ESC"},       {"Return", "ENTER"},      {"LeftShift", "SHIFT"}, {"RightShift", "SHIFT"},
        {"LeftControl", "CTRL"}, {"RightControl", "CTRL"}, {"Mouse0", "CLICK"},
    };
    if (auto it = special.find(canon); it != special.end()) return it->second;
    std::string out = canon;
    // The unsigned char parameter matters, since toupper is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

std::string ActionMap::name(std::string_view action, InputSource source) const {
    const ActionBinding* b = find(action);
    if (!b) return {};
    if (source == InputSource::Gamepad && !b->pad.empty()) return b->pad;
    if (source == InputSource::Touch && !b->touch.empty()) return b->touch;
    std::string out;
    std::vector<std::string> shown;
    // Keys LeftShift, RightShift and W give "SHIFT / W".
    for (const auto& k : b->keys) {
        std::string label = keyLabel(k);
        // "LeftShift" and "RightShift" both read SHIFT: say it once.
        if (label.empty() || std::find(shown.begin(), shown.end(), label) != shown.end()) continue;
        if (!out.empty()) out += " / ";
        out += label;
        shown.push_back(std::move(label));
    }
    // For Touch, the touch word is already known to be empty here, so the pad's is tried instead.
    if (out.empty()) return source == InputSource::Touch ? b->pad : b->touch;
    return out;
}

std::string ActionMap::expand(std::string_view text, InputSource source) const {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        std::size_t close = text.find('}', open + 1);
        // An unclosed brace ends the scan; the tail from i is appended unchanged after the loop.
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        std::string_view action = text.substr(open + 1, close - open - 1);
        // Tests for the action rather than for an empty name, so a known action with no words is
        // replaced by nothing.
        if (find(action))
            out += name(action, source);
        else
            out.append(text.substr(open, close - open + 1));
        // In "Hold {gas} now" the braces sit at 5 and 9, so scanning resumes at 10. Inserted names
        // are never scanned again.
        i = close + 1;
    }
    out.append(text.substr(i));
    return out;
}

InputSource currentInputSource() {
    Input* in = Input::current();
    return in ? in->lastSource() : InputSource::Touch;
}

std::string actionName(std::string_view action) { return ActionMap::instance().name(action, currentInputSource()); }

std::string expandActions(std::string_view text) { return ActionMap::instance().expand(text, currentInputSource()); }

}  // namespace engine
