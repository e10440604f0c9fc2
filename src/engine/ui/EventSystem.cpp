/*
 * Works out which object a pointer touches and hands it press, drag, release and click events.
 * beginFrame() turns touches and the left mouse button into down, move and up calls; press() and
 * release() feed the same down and up under ids from 1000. A pointer has an entry in pointers_ for
 * its positions and, when something took the press, one in pressed_. Drags and releases go to the
 * object that took the press, whatever lies under the pointer by then.
 */
#include "engine/ui/EventSystem.h"

#include <tuple>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toolkit.h"

namespace engine {

const char* clickResultName(ClickResult r) {
    switch (r) {
        case ClickResult::Clicked:
            return "Clicked";
        case ClickResult::Inactive:
            return "Inactive";
        case ClickResult::NotInteractable:
            return "NotInteractable";
        case ClickResult::NotClickable:
            return "NotClickable";
    }
    return "?";
}

EventSystem* EventSystem::current() {
    World* w = World::currentPtr();
    return w ? w->get<EventSystem>() : nullptr;
}

namespace {
GameObject* parentOf(const GameObject* go) {
    Transform* p = go->transform().parent();
    return p ? p->gameObjectPtr() : nullptr;
}

// Disabled components and those awaiting destruction are left out, so events climb past them to an
// ancestor. The interactable flag is not checked here: a widget with it off still takes the press
// and refuses it itself.
std::vector<std::pair<Component*, PointerTarget*>> targetsOf(const GameObject& go) {
    std::vector<std::pair<Component*, PointerTarget*>> out;
    for (auto& c : go.components())
        if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && !c->isPendingDestroy() && c->isActiveAndEnabled())
            out.emplace_back(c.get(), t);
    return out;
}

// A raycast graphic counts even with no handler above it, so it blocks what it covers.
bool takesPointers(const GameObject& go) {
    for (auto& c : go.components()) {
        if (c->isPendingDestroy() || !c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<PointerTarget*>(c.get())) return true;
    }
    return false;
}

// Drawing order: canvas (or screen rect) sorting order first, then hierarchy order.
int sortingOrderOf(const GameObject& go) {
    if (auto* sr = go.getComponent<ScreenRect>()) return sr->sortingOrder;
    if (auto* rt = go.getComponent<RectTransform>())
        if (Canvas* c = rt->canvas()) return c->sortingOrder;
    for (const GameObject* g = &go; g; g = parentOf(g))
        if (auto* c = g->getComponent<Canvas>()) return c->sortingOrder;
    return 0;
}

bool canvasEnabled(const GameObject& go) {
    for (const GameObject* g = &go; g; g = parentOf(g))
        if (auto* c = g->getComponent<Canvas>(); c && !c->isEnabled()) return false;
    return true;
}

// The target list is built before the first call, so a component that a handler adds does not get
// this same event.
template <class F>
void deliver(GameObject* handler, F&& f, const char* hook) {
    if (!handler) return;
    for (auto& entry : targetsOf(*handler)) {
        // Plain variables: clang 14 cannot capture a structured binding in a lambda.
        Component* comp = entry.first;
        PointerTarget* target = entry.second;
        Ref<Component> alive(comp);
        if (!alive) continue;
        handler->world().safeCall(comp, hook, [&f, target] { f(*target); });
    }
}
}  // namespace

std::optional<Rect> EventSystem::screenRect(const GameObject& go) {
    if (auto* sr = go.getComponent<ScreenRect>()) return sr->pixels();
    if (auto* rt = go.getComponent<RectTransform>()) return rt->screenRect();
    return std::nullopt;
}

GameObject* EventSystem::handlerFor(GameObject* go) {
    for (GameObject* g = go; g; g = parentOf(g))
        if (!targetsOf(*g).empty()) return g;
    return nullptr;
}

GameObject* EventSystem::hitTest(Vector2 pos) const {
    // Before the first beginFrame() world_ is null, so the current world stands in.
    World* w = world_ ? world_ : World::currentPtr();
    if (!w) return nullptr;
    GameObject* best = nullptr;
    std::tuple<int, int> bestKey{0, 0};
    int index = 0;
    for (GameObject* go : w->allObjects(false)) {
        ++index;
        if (!takesPointers(*go)) continue;
        auto r = screenRect(*go);
        if (!r || !r->contains(pos.x, pos.y) || !canvasEnabled(*go)) continue;
        // Tuples compare the sorting order first: (1, 3) beats (0, 12), and within one order the
        // later object in the walk wins.
        std::tuple<int, int> key{sortingOrderOf(*go), index};
        if (!best || key >= bestKey) {
            best = go;
            bestKey = key;
        }
    }
    return best;
}

void EventSystem::down(int id, Vector2 pos, GameObject* hit) {
    GameObject* handler = handlerFor(hit);
    // Recorded even when nothing takes the press; move() and up() then find no pressed_ entry and
    // deliver nothing.
    pointers_[id] = PointerState{pos, pos};
    if (!handler) {
        // Drops a press left over under the same id, so that later drags do not reach the old
        // object.
        pressed_.erase(id);
        return;
    }
    pressed_[id] = Ref<GameObject>(handler);
    PointerEvent e{id, pos, pos, {}, handler};
    deliver(
        handler, [&](PointerTarget& t) { t.onPointerDown(e); }, "onPointerDown");
}

void EventSystem::move(int id, Vector2 pos) {
    auto st = pointers_.find(id);
    if (st == pointers_.end()) return;
    Vector2 delta = pos - st->second.last;
    // Updated before the pressed check, so the next delta is measured from here. From (10, 10) to
    // (14, 9) the drag carries (4, -1).
    st->second.last = pos;
    auto it = pressed_.find(id);
    if (it == pressed_.end()) return;
    GameObject* handler = it->second.get();
    if (!handler) return;
    PointerEvent e{id, pos, st->second.pressPosition, delta, handler};
    deliver(
        handler, [&](PointerTarget& t) { t.onDrag(e); }, "onDrag");
}

void EventSystem::up(int id, Vector2 pos, bool allowClick) {
    auto st = pointers_.find(id);
    Vector2 pressPos = st != pointers_.end() ? st->second.pressPosition : pos;
    if (st != pointers_.end()) pointers_.erase(st);
    auto it = pressed_.find(id);
    if (it == pressed_.end()) return;
    GameObject* handler = it->second.get();
    // Both entries are gone before any handler runs, so a handler that starts a new press does not
    // have it erased here.
    pressed_.erase(it);
    if (!handler) return;
    PointerEvent e{id, pos, pressPos, {}, handler};
    deliver(
        handler, [&](PointerTarget& t) { t.onPointerUp(e); }, "onPointerUp");
    // A click needs the release over the object that took the press.
    if (!allowClick || !handler->activeInHierarchy()) return;
    // Driver presses skip the hit test, since their object may be covered. For the rest handlers
    // are compared, not hits: a press on a button's label released on its icon still clicks.
    bool over = id >= 1000 || handlerFor(hitTest(pos)) == handler;
    if (over)
        deliver(
            handler, [&](PointerTarget& t) { t.onPointerClick(e); }, "onPointerClick");
}

void EventSystem::beginFrame(World& w) {
    world_ = &w;
    Input* in = w.get<Input>();
    if (!in) return;
    for (const Touch& t : in->touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                down(t.fingerId, t.position, hitTest(t.position));
                break;
            case TouchPhase::Moved:
                move(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                // A touch can move and lift within one frame: the drag still arrives first.
                if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) move(t.fingerId, t.position);
                up(t.fingerId, t.position, true);
                break;
            case TouchPhase::Canceled:
                up(t.fingerId, t.position, false);
                break;
        }
    }
    Vector2 mouse = in->mousePosition();
    // On the press frame mouse movement sends no drag. The release is tested apart from this
    // chain, so a press and release in one frame deliver both.
    if (in->getMouseButtonDown(0))
        down(-1, mouse, hitTest(mouse));
    else if (in->getMouseButton(0) && (in->mouseDelta().x != 0 || in->mouseDelta().y != 0))
        move(-1, mouse);
    if (in->getMouseButtonUp(0)) up(-1, mouse, true);
}

// --- driver entry points --------------------------------------------------------------------

namespace {
// The widget that a click on `go` reaches: the object itself when it carries a button, else
// the nearest object (itself or above) with pointer targets.
GameObject* clickTarget(const GameObject& go) {
    auto* self = const_cast<GameObject*>(&go);
    // A button is returned even when disabled, so clickable() can answer NotInteractable;
    // handlerFor() would pass over it to an ancestor.
    if (go.getComponent<Selectable>() || go.getComponent<ToolkitButton>()) return self;
    return EventSystem::handlerFor(self);
}
}  // namespace

ClickResult EventSystem::clickable(const GameObject& go) const {
    if (!go.activeInHierarchy()) return ClickResult::Inactive;
    GameObject* t = clickTarget(go);
    if (!t) return ClickResult::NotClickable;
    if (auto* s = t->getComponent<Selectable>())
        return s->isInteractable() ? ClickResult::Clicked : ClickResult::NotInteractable;
    if (auto* b = t->getComponent<ToolkitButton>())
        return b->isActiveAndEnabled() ? ClickResult::Clicked : ClickResult::NotInteractable;
    return targetsOf(*t).empty() ? ClickResult::NotClickable : ClickResult::Clicked;
}

ClickResult EventSystem::click(GameObject& go) {
    ClickResult r = clickable(go);
    if (r != ClickResult::Clicked) return r;
    GameObject* t = clickTarget(go);
    // Button and Toggle are called directly here and get no down or up event.
    if (auto* b = t->getComponent<Button>()) {
        b->click();
        return r;
    }
    if (auto* tg = t->getComponent<Toggle>()) {
        tg->click();
        return r;
    }
    if (auto* tb = t->getComponent<ToolkitButton>()) {
        tb->click();
        return r;
    }
    // Any other widget: a whole press and release, as a tap would make.
    press(*t);
    // The press used an id of 1000 or more, so this delivers the up and then the click without a
    // hit test.
    release(*t);
    return r;
}

ClickResult EventSystem::press(GameObject& go) {
    if (!go.activeInHierarchy()) return ClickResult::Inactive;
    GameObject* handler = handlerFor(&go);
    if (!handler) return ClickResult::NotClickable;
    if (auto* s = handler->getComponent<Selectable>(); s && !s->interactable) return ClickResult::NotInteractable;
    auto it = driverPointers_.find(handler);
    if (it != driverPointers_.end()) up(it->second, pointers_[it->second].last, false);  // a second press restarts
    // Each press takes a fresh id: the first gets 1000, the next 1001, well clear of the mouse's
    // -1.
    int id = nextDriverPointer_++;
    driverPointers_[handler] = id;
    // Aims at the centre: x 100 and width 50 give 125. A slider pressed this way therefore lands
    // in the middle of its range.
    auto r = screenRect(*handler);
    Vector2 pos = r ? Vector2{r->x + r->width / 2, r->y + r->height / 2} : Vector2{};
    down(id, pos, handler);
    return ClickResult::Clicked;
}

ClickResult EventSystem::release(GameObject& go) {
    GameObject* handler = handlerFor(&go);
    if (!handler) return go.activeInHierarchy() ? ClickResult::NotClickable : ClickResult::Inactive;
    // Presses are stored by handler, so releasing a child finds a press made through its parent
    // when both lead to the same handler.
    auto it = driverPointers_.find(handler);
    if (it == driverPointers_.end()) {
        // Not pressed through here: still let go of it (a hold button held by code).
        if (!go.activeInHierarchy()) return ClickResult::Inactive;
        auto r = screenRect(*handler);
        Vector2 pos = r ? Vector2{r->x + r->width / 2, r->y + r->height / 2} : Vector2{};
        PointerEvent e{nextDriverPointer_++, pos, pos, {}, handler};
        deliver(
            handler, [&](PointerTarget& t) { t.onPointerUp(e); }, "onPointerUp");
        return ClickResult::Clicked;
    }
    int id = it->second;
    // Removed before up(), so a handler that presses the object again keeps its new entry.
    driverPointers_.erase(it);
    Vector2 pos = pointers_.count(id) ? pointers_[id].last : Vector2{};
    up(id, pos, true);
    // Read after the handlers ran: a button that hides its own menu yields Inactive although its
    // click was delivered.
    return go.activeInHierarchy() ? ClickResult::Clicked : ClickResult::Inactive;
}

}  // namespace engine
