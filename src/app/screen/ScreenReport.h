#pragma once
// What one frame shows the player, as the renderer lays it out: every text, button, panel,
// sprite and marker with its rectangle on the screen, and the directions the guidance
// pointers show. Plain data with no engine types, so a pilot that must play from the screen
// alone can read it without seeing the world.
//
// Pixels, origin at the bottom left of the screen, y up (the renderer's convention).
#include <string>
#include <vector>

namespace screen {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;

    float right() const { return x + w; }
    float top() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    float area() const { return empty() ? 0 : w * h; }
    PixelRect intersect(const PixelRect& o) const {
        float x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
        float x1 = right() < o.right() ? right() : o.right(), y1 = top() < o.top() ? top() : o.top();
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Inside `o`, allowing `slack` pixels on each side.
    bool inside(const PixelRect& o, float slack = 0) const {
        return x >= o.x - slack && y >= o.y - slack && right() <= o.right() + slack && top() <= o.top() + slack;
    }
};

enum class ItemKind {
    Text,    // a line or block of text: `text` holds it
    Button,  // something that takes a touch or a click
    Panel,   // a filled background (a quad, an image without a picture)
    Sprite,  // a picture: an icon, a bar, a mark
    Marker,  // a target marker or an edge-of-screen pointer: `markerKind` says which
    View,    // a camera's picture inside the screen (a picture-in-picture view, a map)
};

inline const char* kindName(ItemKind k) {
    switch (k) {
        case ItemKind::Text:
            return "text";
        case ItemKind::Button:
            return "button";
        case ItemKind::Panel:
            return "panel";
        case ItemKind::Sprite:
            return "sprite";
        case ItemKind::Marker:
            return "marker";
        case ItemKind::View:
            return "view";
    }
    return "?";
}

struct Item {
    ItemKind kind = ItemKind::Panel;
    std::string path;  // the object's path from its scene root ("HUD/TimerText")
    std::string text;  // a text's characters; a button's or a marker's label when it has one
    PixelRect rect;
    float alpha = 1;           // the fill's opacity (texts: their colour's)
    bool opaque = false;       // fill alpha of 0.5 or more: it hides what lies behind it
    bool interactive = false;  // takes touches or clicks now
    int panel = -1;            // index of the nearest ancestor item that draws a background, or -1
    bool inWorld = false;      // stands in the world (a sign): it moves with the view, not the HUD
    std::string markerKind;    // markers: "target" or "edge"
    std::string distance;      // markers: the distance they show ("120 m"), when they show one
};

// A guidance pointer's direction on the screen: the level's arrow, the route pointer.
struct Pointer {
    std::string kind;  // "arrow" or "route"
    std::string path;
    float x = 0, y = 0;    // where it sits, pixels
    float dx = 0, dy = 0;  // unit direction on the screen (y up); (0, 0) when it points at the viewer
};

struct ScreenReport {
    int width = 0, height = 0;
    bool banner = false;  // an ad banner is on the screen
    PixelRect bannerRect;
    std::vector<Item> items;  // in drawing order: later items are drawn over earlier ones
    std::vector<Pointer> pointers;
};

}  // namespace screen
