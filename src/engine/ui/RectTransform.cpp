/*
 * Turns anchors, pivots, sizes and scales into rectangles, first in the parent's units and then in
 * screen pixels. layoutOf() carries the work: it climbs to the root canvas, takes that canvas'
 * pixel rectangle and scale as the first map, and composes one Affine per RectTransform on the way
 * back down. parentRect() uses the size it yields, rect() builds on parentRect(), and screenRect()
 * applies the map to two corners. Nothing is cached here, so a changed screen, banner or anchor
 * shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/AdsSdk.h"
#include "engine/math/Mathf.h"
#include "engine/services/Device.h"

namespace engine {

namespace {
// p -> offset + scale * p, per axis.
struct Affine {
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
    Vector2 apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    // The inner map runs first. With outer offset 10, scale 2 and inner offset 5, scale 3, the
    // result is offset 20, scale 6: p = 1 gives 26 either way.
    Affine then(const Affine& inner) const {  // this ∘ inner
        return {apply(inner.offset), {scale.x * inner.scale.x, scale.y * inner.scale.y}};
    }
};

GameObject* parentObject(const GameObject& go) {
    Transform* p = go.transform().parent();
    return p ? p->gameObjectPtr() : nullptr;
}

Canvas* ownCanvas(const GameObject& go) { return go.getComponent<Canvas>(); }

// The root-most canvas at or above `go`.
Canvas* rootCanvas(const GameObject& go) {
    Canvas* found = nullptr;
    // The walk goes on past the first canvas it meets, so a higher one replaces a nested one.
    for (const GameObject* g = &go; g; g = parentObject(*g))
        if (Canvas* c = ownCanvas(*g)) found = c;
    return found;
}

// The layout space of `go`'s children: local size and the map from that space to the screen.
bool layoutOf(const GameObject& go, Affine& toScreen, Vector2& size) {
    // Only the root canvas starts a map; a nested canvas falls through and is laid out like any
    // other child. A world-space root fails the whole chain below it, which is how screenRect()
    // comes back empty.
    if (Canvas* c = ownCanvas(go); c && rootCanvas(go) == c) {
        if (c->renderMode == CanvasRenderMode::WorldSpace) return false;
        Rect px = c->pixelRect();
        float s = c->scaleFactor();
        toScreen = {{px.x, px.y}, {s, s}};
        Rect r = c->canvasRect();
        size = {r.width, r.height};
        return true;
    }
    GameObject* parent = parentObject(go);
    if (!parent) return false;
    Affine parentMap;
    Vector2 parentSize;
    if (!layoutOf(*parent, parentMap, parentSize)) return false;
    RectTransform* rt = go.getComponent<RectTransform>();
    if (!rt) {  // a plain object inside a canvas passes its parent's layout through
        toScreen = parentMap;
        size = parentSize;
        return true;
    }
    Rect r = rt->rect();
    Vector3 k = go.transform().localScale();
    // A widget turned about its vertical (horizontal) axis is seen narrower (shorter), as a card
    // spinning in place; about its facing axis it keeps its size.
    Vector3 turn = go.transform().localEulerAngles();
    // A turn of 60 degrees halves the width. The absolute value keeps a widget turned past 90
    // degrees from being mirrored.
    k.x *= std::fabs(std::cos(turn.y * Mathf::Deg2Rad));
    k.y *= std::fabs(std::cos(turn.x * Mathf::Deg2Rad));
    // Scaling must leave the pivot where it is. With r.x 100, width 200, pivot 0.5 and k.x 0.5,
    // the pivot sits at 200 and the offset is 200 + 0.5 * (100 - 200) = 150, so the widget spans
    // 150 to 250.
    Vector2 pivotPos{r.x + rt->pivot.x * r.width, r.y + rt->pivot.y * r.height};
    // local p -> parent: pivot + k * (r.origin + p - pivot)
    Affine local{{pivotPos.x + k.x * (r.x - pivotPos.x), pivotPos.y + k.y * (r.y - pivotPos.y)}, {k.x, k.y}};
    toScreen = parentMap.then(local);
    size = {r.width, r.height};
    return true;
}
}  // namespace

// --- RectTransform ------------------------------------------------------------------------

void RectTransform::bind(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .property<Vector2>(
            "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, const Vector2& v) { r.setAnchoredPosition(v); });
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    Vector3 l = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, l.z});
}

// Falls back to the parent's own RectTransform size when no screen layout exists, as under a
// world-space canvas. With neither, the rectangle is zero and a child's size is its sizeDelta
// alone.
Rect RectTransform::parentRect() const {
    GameObject* parent = parentObject(gameObject());
    if (!parent) return Rect(0, 0, 0, 0);
    Affine m;
    Vector2 size;
    if (layoutOf(*parent, m, size)) return Rect(0, 0, size.x, size.y);
    if (auto* prt = parent->getComponent<RectTransform>()) {
        Vector2 s = prt->size();
        return Rect(0, 0, s.x, s.y);
    }
    return Rect(0, 0, 0, 0);
}

Rect RectTransform::rect() const {
    Rect pr = parentRect();
    // Example for one axis: parent width 400, anchors 0 and 1, sizeDelta -20, pivot 0.5 and no
    // offset give w = 380, px = 200 and a left edge at 10, a margin of 10 on both sides.
    float ax0 = pr.x + anchorMin.x * pr.width, ax1 = pr.x + anchorMax.x * pr.width;
    float ay0 = pr.y + anchorMin.y * pr.height, ay1 = pr.y + anchorMax.y * pr.height;
    float w = (ax1 - ax0) + sizeDelta.x;
    float h = (ay1 - ay0) + sizeDelta.y;
    Vector2 ap = anchoredPosition();
    // The anchor reference point is where the pivot would sit with no offset.
    float px = ax0 + (ax1 - ax0) * pivot.x + ap.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + ap.y;
    return Rect(px - pivot.x * w, py - pivot.y * h, w, h);
}

Vector2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

// The inverse of the size step in rect(): a width of 300 between anchors 0 and 1 of a 400 wide
// parent stores -100. With anchors apart, the size still follows later changes of the parent.
void RectTransform::setSize(Vector2 s) {
    Rect pr = parentRect();
    sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * pr.width, s.y - (anchorMax.y - anchorMin.y) * pr.height};
}

std::optional<Rect> RectTransform::screenRect() const {
    Affine m;
    Vector2 size;
    if (!layoutOf(gameObject(), m, size)) return std::nullopt;
    // A negative local scale swaps the corners, so the rectangle is rebuilt from their minimum and
    // distance.
    Vector2 a = m.apply({0, 0}), b = m.apply(size);
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

Canvas* RectTransform::canvas() const { return rootCanvas(gameObject()); }

// --- Canvas -------------------------------------------------------------------------------

void Canvas::bind(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("useSafeArea", &Canvas::useSafeArea);
}

std::vector<Canvas*> Canvas::rootsInDrawOrder(const World& w) {
    std::vector<Canvas*> roots;
    for (Canvas* c : w.findObjectsOfType<Canvas>()) {
        if (!c->enabled()) continue;
        // Only the outermost canvas of a tree draws; nested ones are part of it.
        bool nested = false;
        // Tests for a Canvas above without asking whether it is enabled, so a canvas under a
        // disabled one does not become a root.
        for (auto* t = c->transform().parent(); t; t = t->parent())
            if (t->gameObject().getComponent<Canvas>()) nested = true;
        if (!nested) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

Vector2 Canvas::screenSize() {
    if (Device* d = Device::current()) return d->screenSize();
    return {1280, 720};
}

Rect Canvas::safeArea() {
    Rect r(0, 0, 1280, 720);
    if (Device* d = Device::current()) r = d->safeArea();
    // A banner ad takes a strip at the top or the bottom: layouts keep clear of it too.
    if (AdsSdk* ads = AdsSdk::current()) {
        Vector2 screen = screenSize();
        float top = ads->topInset(screen.x, screen.y), bottom = ads->bottomInset(screen.x, screen.y);
        // The larger inset wins instead of the sum: a safe area starting at 30 with a bottom
        // banner of 50 starts at 50, not 80. If the strips would leave no height, the safe area
        // stays as it was.
        float yMax = std::min(r.yMax(), screen.y - top), y = std::max(r.y, bottom);
        if (yMax > y) r = Rect(r.x, y, r.width, yMax - y);
    }
    return r;
}

float Canvas::scaleFactor() const {
    Vector2 screen = screenSize();
    // Guards the divisions and logarithms below; canvasRect() also divides by this result.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give 1, where a plain average would give 1.25.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

Rect Canvas::pixelRect() const {
    // An empty safe area falls back to the full screen.
    if (useSafeArea) {
        Rect s = safeArea();
        if (s.width > 0 && s.height > 0) return s;
    }
    Vector2 screen = screenSize();
    return Rect(0, 0, screen.x, screen.y);
}

// The safe area narrows this rectangle but not the scale, which comes from the full screen.
Rect Canvas::canvasRect() const {
    Rect px = pixelRect();
    float s = scaleFactor();
    return Rect(0, 0, px.width / s, px.height / s);
}

Vector2 Canvas::toScreen(Vector2 p) const {
    Rect px = pixelRect();
    float s = scaleFactor();
    return {px.x + p.x * s, px.y + p.y * s};
}

// --- ScreenRect ---------------------------------------------------------------------------

void ScreenRect::bind(TypeBuilder<ScreenRect>& t) {
    t.field("rect", &ScreenRect::rect)
        .field("referenceResolution", &ScreenRect::referenceResolution)
        .field("sortingOrder", &ScreenRect::sortingOrder);
}

Rect ScreenRect::pixels() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return rect;
    Vector2 screen = Canvas::screenSize();
    // Each axis scales by itself, so unlike a Canvas this can change the rectangle's proportions.
    float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    return Rect(rect.x * sx, rect.y * sy, rect.width * sx, rect.height * sy);
}

}  // namespace engine
