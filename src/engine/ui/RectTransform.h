#pragma once
// Screen-space layout. A RectTransform places its object's rectangle inside its parent's:
// anchors (fractions of the parent rect), a pivot (fraction of its own rect), an anchored
// position (the pivot's offset from the anchor point, which is the object's local x and y, so
// moving or tweening the transform moves the widget) and a size delta (the size beyond the
// anchors' span). The object's local scale scales the rectangle around the pivot.
// A Canvas at the root turns canvas units into screen pixels: it scales its reference resolution
// to the screen and fills the safe area.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class World;

class RectTransform : public Component {
public:
    ENGINE_TYPE(RectTransform, Component, "RectTransform",
                "a UI element's rectangle: anchors, pivot, size and position within its parent")
    static void bind(TypeBuilder<RectTransform>& t);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    // Width and height in the parent's units (anchor span plus size delta).
    Vector2 size() const;
    void setSize(Vector2 s);  // adjusts sizeDelta for the current parent

    // The rectangle in the parent's layout space (origin bottom-left of the parent's rect),
    // without this object's scale.
    Rect rect() const;
    // The rectangle in screen pixels (scales of this object and its parents applied); empty
    // when the object is not under a Canvas.
    std::optional<Rect> screenRect() const;
    // The canvas this widget is laid out in (the root-most one above it), if any.
    Canvas* canvas() const;

    // The parent rectangle of the layout: the parent's RectTransform rect, or for the canvas root
    // its canvas-unit rect.
    Rect parentRect() const;
};

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree. Canvas units are scaled so the reference resolution fits the screen
// (blend of width and height matching by `matchWidthOrHeight`, 0 = width, 1 = height).
class Canvas : public Behaviour {
public:
    ENGINE_TYPE(Canvas, Behaviour, "Canvas", "the root of a UI tree: its scale mode and draw order")
    static void bind(TypeBuilder<Canvas>& t);

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher draws on top and is hit first
    bool useSafeArea = true;

    // Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The canvas' own rectangle in canvas units (origin 0, 0) and where it sits on the screen.
    Rect canvasRect() const;
    Rect pixelRect() const;
    Vector2 toScreen(Vector2 canvasPoint) const;

    // Screen size and safe area used for layout: the Device service's, else 1280x720; the safe
    // area leaves out the strip a banner ad covers.
    static Vector2 screenSize();
    static Rect safeArea();
    // The enabled canvases that are not inside another one, in the order they draw (and the
    // last is hit first): by sorting order, then as found.
    static std::vector<Canvas*> rootsInDrawOrder(const World& w);
};

// A screen rectangle for widgets that live outside a Canvas (the 2D toolkit's buttons under a
// HUD camera): pixels, origin bottom-left. With a reference resolution it scales with the screen.
class ScreenRect : public Component {
public:
    ENGINE_TYPE(ScreenRect, Component, "ScreenRect",
                "a pixel rectangle for widgets outside a canvas (toolkit buttons under a HUD camera)")
    static void bind(TypeBuilder<ScreenRect>& t);

    Rect rect{0, 0, 100, 100};
    Vector2 referenceResolution{0, 0};  // (0, 0): rect is in pixels
    int sortingOrder = 0;

    Rect pixels() const;
};

}  // namespace engine
