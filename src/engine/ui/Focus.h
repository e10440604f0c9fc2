#pragma once
// Keyboard and game-controller use of menus and dialogs: one focused widget at a time, moved by
// the arrow keys (the d-pad and the left stick arrive as arrows) to the nearest widget in that
// direction on the screen, pressed with Return or Space (the pad's A arrives as Space). Sliders
// change with Left/Right, toggles flip when pressed.
//
// A widget can take the focus when it is active, clickable, on the screen and the topmost
// widget at its centre, so a dialog's shade keeps the focus inside the dialog and panels waiting
// off screen take none. The focus shows (the renderer draws it) from the first key on; a mouse
// or a touch hides it again.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"

namespace engine {

class FocusNavigator : public Subsystem {
public:
    static FocusNavigator* current();

    // The first focus on a screen: the first of these names that can take it (the obvious
    // default: a play, resume or next button), else the largest widget, top left first.
    std::vector<std::string> preferred;

    // A key from the keyboard or a controller; true when the focus used it (the caller then
    // gives it to nothing else). Keys it knows: Up, Down, Left, Right, Return, Space.
    bool key(const std::string& name, bool down);
    // A pointer or a touch was used: the focus hides until the next key.
    void pointerUsed() { shown_ = false; }
    // While suspended (the player is driving with held controls) keys pass through.
    void setSuspended(bool on) { suspended_ = on; }

    // Drawn only while it can be used: not while the player drives.
    bool shown() const { return shown_ && !suspended_ && focused_.get(); }
    GameObject* focused() const { return focused_.get(); }
    void focus(GameObject* go) { focused_.reset(go); }
    // Where the focus is on the screen (pixels, origin bottom left); empty when not shown.
    std::optional<Rect> focusRect() const;

    // Every widget that can take the focus now, and the default among them.
    std::vector<GameObject*> candidates() const;
    GameObject* defaultFocus(const std::vector<GameObject*>& candidates) const;
    // The nearest candidate from `from` in a direction ((1,0) right, (0,1) up); nullptr if none.
    static GameObject* neighbour(const GameObject& from, Vector2 direction, const std::vector<GameObject*>& candidates);

    void beginFrame(World& w) override;

private:
    bool valid(const GameObject* go, const std::vector<GameObject*>& candidates) const;
    World* world_ = nullptr;
    Ref<GameObject> focused_;
    bool shown_ = false;
    bool suspended_ = false;
};

}  // namespace engine
