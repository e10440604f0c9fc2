/*
 * Works out from the widgets' screen rectangles which one holds the keyboard focus, and turns keys
 * into focus moves, slider steps and presses. The list of candidates is built afresh in both
 * beginFrame and key, because widgets can appear, move or be covered between calls. That list
 * feeds the validity check, the default choice and the search for a neighbour. The two searches
 * read each candidate's screen rectangle unchecked, so give them a list that candidates has just
 * built.
 */
#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toolkit.h"

namespace engine {

namespace {
Vector2 centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
}  // namespace

FocusNavigator* FocusNavigator::current() {
    World* w = World::currentPtr();
    return w ? w->get<FocusNavigator>() : nullptr;
}

void FocusNavigator::beginFrame(World& w) {
    world_ = &w;
    // A focus that went away (its dialog closed, its button switched off) moves to the new
    // screen's default while it is shown, so the player always sees where they are.
    if (!shown_ || suspended_) return;
    auto list = candidates();
    // With no candidate left the focus becomes null while shown_ stays true, so the focus comes
    // back by itself in the first frame that has a candidate again.
    if (!valid(focused_.get(), list)) focused_.reset(defaultFocus(list));
}

std::vector<GameObject*> FocusNavigator::candidates() const {
    std::vector<GameObject*> out;
    // Before the first beginFrame there is no stored world, so the current one stands in.
    World* w = world_ ? world_ : World::currentPtr();
    EventSystem* es = EventSystem::current();
    if (!w || !es) return out;
    Vector2 screen = Canvas::screenSize();
    auto consider = [&](GameObject& go, bool clickable) {
        if (!go.activeInHierarchy() || !clickable) return;
        auto r = EventSystem::screenRect(go);
        if (!r || r->width <= 1 || r->height <= 1) return;
        Vector2 c = centre(*r);
        if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) return;
        // Only the topmost widget at its centre: what a tap there would reach.
        if (EventSystem::handlerFor(es->hitTest(c)) != &go) return;
        // An object can be found more than once, say through a Selectable and a ToolkitButton, but
        // is listed once.
        if (std::find(out.begin(), out.end(), &go) == out.end()) out.push_back(&go);
    };
    for (auto* s : w->findObjectsOfType<Selectable>()) {
        // A slider needs only to be interactable, since keys change its value and never press it.
        bool ok = s->getComponent<Slider>() ? s->isInteractable() : es->clickable(s->gameObject()) == ClickResult::Clicked;
        consider(s->gameObject(), ok);
    }
    for (auto* b : w->findObjectsOfType<ToolkitButton>())
        consider(b->gameObject(), es->clickable(b->gameObject()) == ClickResult::Clicked);
    return out;
}

bool FocusNavigator::valid(const GameObject* go, const std::vector<GameObject*>& list) const {
    return go && std::find(list.begin(), list.end(), go) != list.end();
}

GameObject* FocusNavigator::defaultFocus(const std::vector<GameObject*>& list) const {
    for (auto& name : preferred)
        for (GameObject* go : list)
            if (go->name() == name) return go;
    GameObject* best = nullptr;
    float bestArea = -1, bestTop = 0, bestLeft = 0;
    for (GameObject* go : list) {
        Rect r = *EventSystem::screenRect(*go);
        float area = r.width * r.height;
        // Areas within 5% count as equal, then the higher top edge wins, then the left one. With a
        // best of 10000, an area of 10200 wins only by position, while 10600 wins outright.
        bool better = area > bestArea * 1.05f ||
                      (area > bestArea * 0.95f && (r.yMax() > bestTop + 1 || (std::fabs(r.yMax() - bestTop) <= 1 && r.x < bestLeft)));
        if (!best || better) {
            best = go;
            bestArea = area;
            bestTop = r.yMax();
            bestLeft = r.x;
        }
    }
    return best;
}

GameObject* FocusNavigator::neighbour(const GameObject& from, Vector2 d, const std::vector<GameObject*>& list) {
    auto fr = EventSystem::screenRect(from);
    if (!fr) return nullptr;
    Vector2 a = centre(*fr);
    GameObject* best = nullptr;
    float bestScore = 0;
    for (GameObject* go : list) {
        if (go == &from) continue;
        Rect r = *EventSystem::screenRect(*go);
        Vector2 b = centre(r);
        Vector2 v{b.x - a.x, b.y - a.y};
        // For a unit direction these are the distances along it and sideways from it. Going right,
        // a widget at (100, 40) has along 100 and across 40 and scores 200, so a straight one 150
        // away wins with 150.
        float along = v.x * d.x + v.y * d.y;
        float across = std::fabs(v.x * d.y - v.y * d.x);
        // In that direction: ahead, within a wide cone. Nearer ahead and straighter wins.
        if (along <= 1 || across > along * 2.5f) continue;
        float score = along + 2.5f * across;
        if (!best || score < bestScore) {
            best = go;
            bestScore = score;
        }
    }
    return best;
}

std::optional<Rect> FocusNavigator::focusRect() const {
    if (!shown()) return std::nullopt;
    return EventSystem::screenRect(*focused_.get());
}

bool FocusNavigator::key(const std::string& name, bool down) {
    if (suspended_) return false;
    bool arrow = name == "Up" || name == "Down" || name == "Left" || name == "Right";
    bool press = name == "Return" || name == "Space";
    if (!arrow && !press) return false;
    auto list = candidates();
    // With nothing to focus the key is left to the caller.
    if (list.empty()) return false;
    if (!down) return true;  // the key's release belongs to its press
    GameObject* go = focused_.get();
    if (!valid(go, list)) go = nullptr;
    if (!shown_ || !go) {
        // The first key shows where the focus is; a press right away presses the default.
        shown_ = true;
        focused_.reset(go ? go : defaultFocus(list));
        if (arrow) return true;
        go = focused_.get();
    }
    if (arrow) {
        Vector2 d = name == "Up" ? Vector2{0, 1} : name == "Down" ? Vector2{0, -1} : name == "Left" ? Vector2{-1, 0} : Vector2{1, 0};
        if (auto* slider = go->getComponent<Slider>(); slider && d.y == 0) {
            // Whole-number sliders with a range of at least 1 step by 1, others by a tenth of the
            // range: 0 to 10 steps by 1, a fractional 0 to 1 by 0.1.
            float step = (slider->maxValue() - slider->minValue()) / (slider->wholeNumbers() ? std::max(1.0f, slider->maxValue() - slider->minValue()) : 10.0f);
            slider->setValue(slider->value() + d.x * step);
            return true;
        }
        if (GameObject* next = neighbour(*go, d, list)) focused_.reset(next);
        // An arrow with no neighbour is still used up, and the focus stays put.
        return true;
    }
    if (go->getComponent<Slider>()) return true;
    if (EventSystem* es = EventSystem::current()) {
        // Both halves of the click happen on key down, which is why the key's release does nothing
        // more.
        es->press(*go);
        es->release(*go);
    }
    return true;
}

}  // namespace engine
