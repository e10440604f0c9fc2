#pragma once
// The game's actions ("gas", "fire", "dive") and what does each on every device: the keys, the
// pad's control and the on-screen button's word. Texts that name controls ("Hold {gas} to speed
// up") are written with the action in braces and read the table each time they are shown, so a
// key the player remaps renames itself everywhere at once.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct ActionBinding {
    std::vector<std::string> keys;  // key names as Input knows them ("W", "Up", "Space")
    std::string pad;                // the pad's control as printed on it ("A", "RT")
    std::string touch;              // the on-screen control's word ("GAS", "tap")
};

class ActionMap {
public:
    // The table the running game reads; the game fills it with its actions at start-up.
    static ActionMap& instance();

    void bind(std::string_view action, ActionBinding binding);
    // Remaps the keys of a known action; false (and nothing changes) for an unknown one.
    bool setKeys(std::string_view action, std::vector<std::string> keys);
    const ActionBinding* find(std::string_view action) const;
    void clear() { actions_.clear(); }

    // The control's name on that device: keys as "W / UP", the pad's "A", the touch word "GAS".
    // A device without a word of its own falls back to the keys' names; unknown actions read "".
    std::string name(std::string_view action, InputSource source) const;
    // The text with every "{action}" of a known action replaced by its name on that device;
    // anything else in braces stays as written.
    std::string expand(std::string_view text, InputSource source) const;

    // How a key is printed on screen: "Space" -> "SPACE", "Escape" -> "ESC".
    static std::string keyLabel(std::string_view key);

private:
    std::map<std::string, ActionBinding, std::less<>> actions_;
};

// The device the player used last (touch when there is no input yet).
InputSource currentInputSource();
// The action's name, and a text's placeholders, for the device the player used last.
std::string actionName(std::string_view action);
std::string expandActions(std::string_view text);

}  // namespace engine
