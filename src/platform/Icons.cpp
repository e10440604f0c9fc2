/*
 * Draws icons from signed distance functions: shapes are joined with min, cut with max, and the
 * final distance becomes edge coverage. IconSheet::build() rasterises the icon list into a grid of
 * white cells with alpha, uv() gives the rectangle of a cell, and find() turns a sprite name into
 * an index. They all rely on the order of one list, where an icon's index is also its cell.
 * appIcon() uses the same shapes but paints a coloured picture into a buffer of its own.
 */
#include "platform/Icons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace platform {

namespace {
constexpr float kPi = 3.14159265f;
using Sdf = std::function<float(float, float)>;  // negative inside; coordinates -1..1, y up

float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// hx and hy are half extents and include the rounding: the box shrinks by r and the radius is
// added back at the end. With hx 0.5 and r 0.1, a point level with the centre at x 0.5 has dx 0.1,
// and 0.1 - 0.1 = 0 puts it on the edge. The min term supplies the negative depth inside.
float box(float x, float y, float cx, float cy, float hx, float hy, float r = 0) {
    float dx = std::fabs(x - cx) - hx + r, dy = std::fabs(y - cy) - hy + r;
    float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(dx, dy), 0.0f) - r;
}
// A capsule with half thickness r. The point is projected onto the line from a to b, and clamping
// h makes an end the nearest point for anything beyond it: from (0, 0) to (1, 0), the point (2, 0)
// gives h = 1 and a distance of 1 - r.
float segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // A segment of no length is a dot (0/0 would make every texel NaN).
    float len2 = dx * dx + dy * dy;
    float h = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * h, py - dy * h) - r;
}
// Convex or star polygon by even-odd, signed by distance to the nearest edge.
float polygon(float x, float y, const std::vector<float>& p) {
    // p holds x, y pairs, so its length must be even.
    size_t n = p.size() / 2;
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float ax = p[j * 2], ay = p[j * 2 + 1], bx = p[i * 2], by = p[i * 2 + 1];
        d = std::min(d, segment(x, y, ax, ay, bx, by, 0));
        // Counts the edges crossed by a ray towards larger x. The first test accepts an edge only
        // when its ends lie on different sides of y, which also keeps ay - by from being zero in
        // the division.
        if (((by > y) != (ay > y)) && (x < (ax - bx) * (y - by) / (ay - by) + bx)) inside = !inside;
    }
    return inside ? -d : d;
}
// The absolute value measures from the rim instead of the disc, so w is half the band: r 0.7 and w
// 0.12 cover radii 0.58 to 0.82.
float ring(float x, float y, float cx, float cy, float r, float w) { return std::fabs(circle(x, y, cx, cy, r)) - w; }
// The part of a ring that runs anticlockwise from a0 to a1, in radians, with round ends; w is half
// the thickness.
float arc(float x, float y, float cx, float cy, float r, float w, float a0, float a1) {
    // atan2 returns -pi to pi, so the angle is raised by full turns until it reaches a0. With a0 =
    // -0.3 and a1 = 4.2, a point at -2.5 becomes 3.78 and lies on the arc.
    float a = std::atan2(y - cy, x - cx);
    while (a < a0) a += 2 * kPi;
    if (a <= a1) return ring(x, y, cx, cy, r, w);
    // Segments of no length act as discs of radius w on the two end points. Outside the angle
    // range the nearer disc decides, which rounds the ends.
    float e0 = segment(x, y, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a0), cy + r * std::sin(a0), w);
    float e1 = segment(x, y, cx + r * std::cos(a1), cy + r * std::sin(a1), cx + r * std::cos(a1), cy + r * std::sin(a1), w);
    return std::min(e0, e1);
}
// Outer and inner vertices alternate at steps of pi / points, so five points give ten vertices 36
// degrees apart. The default rotation puts the first tip straight up.
std::vector<float> star(int points, float ro, float ri, float rot = kPi / 2) {
    std::vector<float> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = rot + kPi * i / points;
        float r = (i % 2) ? ri : ro;
        p.push_back(r * std::cos(a));
        p.push_back(r * std::sin(a));
    }
    return p;
}
// A point is inside the union when it is inside either shape. After U or S the value may no longer
// be the exact distance, but its sign still tells inside from outside.
float U(float a, float b) { return std::min(a, b); }
float S(float a, float b) { return std::max(a, -b); }  // a minus b

// The box reaches x -0.35 and the cone starts at -0.45, so they overlap and no seam shows.
float speaker(float x, float y) {
    return U(box(x, y, -0.5f, 0, 0.15f, 0.2f), polygon(x, y, {-0.45f, 0.2f, -0.1f, 0.5f, -0.1f, -0.5f, -0.45f, -0.2f}));
}
// The beam runs from x -0.18 to 0.64, the outer sides of the stems at -0.12 and 0.58 with their
// half width of 0.06.
float note(float x, float y) {
    float d = U(circle(x, y, -0.3f, -0.45f, 0.2f), circle(x, y, 0.4f, -0.3f, 0.2f));
    d = U(d, segment(x, y, -0.12f, -0.45f, -0.12f, 0.55f, 0.06f));
    d = U(d, segment(x, y, 0.58f, -0.3f, 0.58f, 0.7f, 0.06f));
    return U(d, polygon(x, y, {-0.18f, 0.45f, 0.64f, 0.65f, 0.64f, 0.8f, -0.18f, 0.6f}));
}
// Half as wide as the 0.16 cut that "music_off" and "vibration_off" make along the same line
// first, which leaves a clear gap of 0.08 on either side of the bar.
float slash(float x, float y) { return segment(x, y, -0.7f, -0.7f, 0.7f, 0.7f, 0.08f); }
// The screen is cut 0.02 above the centre, so the bezel is 0.14 at the bottom and 0.10 at the top.
float phone(float x, float y) { return S(box(x, y, 0, 0, 0.28f, 0.5f, 0.08f), box(x, y, 0, 0.02f, 0.2f, 0.38f)); }

struct Icon {
    const char* name;
    Sdf sdf;
};

// A position in this list is the icon's id, so inserting an entry moves the later icons to other
// cells, and the grid needs a cell for each entry. The list is built on the first call and kept.
const std::vector<Icon>& icons() {
    static const std::vector<Icon> list = {
        {"dot", [](float x, float y) { return circle(x, y, 0, 0, 0.8f); }},
        {"lock",
         [](float x, float y) {
             float body = box(x, y, 0, -0.25f, 0.55f, 0.45f, 0.1f);
             float shackle = arc(x, y, 0, 0.2f, 0.35f, 0.1f, 0, kPi);
             // The legs carry the half ring from y 0.2 down into the body, whose top edge is at
             // -0.25 + 0.45 = 0.2.
             shackle = U(shackle, U(segment(x, y, -0.35f, 0.2f, -0.35f, 0.05f, 0.1f), segment(x, y, 0.35f, 0.2f, 0.35f, 0.05f, 0.1f)));
             float hole = U(circle(x, y, 0, -0.18f, 0.1f), box(x, y, 0, -0.35f, 0.04f, 0.15f));
             return S(U(body, shackle), hole);
         }},
        {"unlock",
         [](float x, float y) {
             float body = box(x, y, 0, -0.25f, 0.55f, 0.45f, 0.1f);
             // The arc ends at x 0 and x 0.6. Only the right end gets a leg down to the body; the
             // left one stops above the body's top edge at 0.2, which makes the lock look open.
             float shackle = arc(x, y, 0.3f, 0.35f, 0.3f, 0.1f, 0, kPi);
             shackle = U(shackle, segment(x, y, 0.6f, 0.35f, 0.6f, 0.15f, 0.1f));
             return S(U(body, shackle), circle(x, y, 0, -0.22f, 0.1f));
         }},
        {"star", [](float x, float y) { return polygon(x, y, star(5, 0.9f, 0.38f)); }},
        {"star_empty", [](float x, float y) { return std::fabs(polygon(x, y, star(5, 0.82f, 0.35f))) - 0.07f; }},
        {"arrow_left", [](float x, float y) { return polygon(x, y, {-0.8f, 0, 0.1f, 0.7f, 0.1f, 0.3f, 0.75f, 0.3f, 0.75f, -0.3f, 0.1f, -0.3f, 0.1f, -0.7f}); }},
        {"arrow_right", [](float x, float y) { return polygon(x, y, {0.8f, 0, -0.1f, -0.7f, -0.1f, -0.3f, -0.75f, -0.3f, -0.75f, 0.3f, -0.1f, 0.3f, -0.1f, 0.7f}); }},
        {"arrow_up", [](float x, float y) { return polygon(x, y, {0, 0.8f, 0.7f, -0.1f, 0.3f, -0.1f, 0.3f, -0.75f, -0.3f, -0.75f, -0.3f, -0.1f, -0.7f, -0.1f}); }},
        {"arrow_down", [](float x, float y) { return polygon(x, y, {0, -0.8f, -0.7f, 0.1f, -0.3f, 0.1f, -0.3f, 0.75f, 0.3f, 0.75f, 0.3f, 0.1f, 0.7f, 0.1f}); }},
        {"pause", [](float x, float y) { return U(box(x, y, -0.3f, 0, 0.17f, 0.6f, 0.05f), box(x, y, 0.3f, 0, 0.17f, 0.6f, 0.05f)); }},
        {"play", [](float x, float y) { return polygon(x, y, {-0.45f, 0.7f, 0.7f, 0, -0.45f, -0.7f}); }},
        {"gear",
         [](float x, float y) {
             float a = std::atan2(y, x), r = std::hypot(x, y);
             // cos(a * 8) gives eight teeth. Multiplying by 3 before the clamp flattens the wave
             // into tops at radius 0.78 and gaps at 0.46 with steep sides between them.
             float teeth = 0.62f + 0.16f * std::clamp(std::cos(a * 8) * 3.0f, -1.0f, 1.0f);
             return S(r - teeth, circle(x, y, 0, 0, 0.25f));
         }},
        {"music", [](float x, float y) { return note(x, y); }},
        {"music_off", [](float x, float y) { return U(S(note(x, y), segment(x, y, -0.7f, -0.7f, 0.7f, 0.7f, 0.16f)), slash(x, y)); }},
        {"sound",
         [](float x, float y) {
             // Both waves share the centre x -0.1, the cone's wide edge, and span 0.9 radians
             // above and below the x axis, so they open to the right.
             return U(speaker(x, y), U(arc(x, y, -0.1f, 0, 0.35f, 0.07f, -0.9f, 0.9f), arc(x, y, -0.1f, 0, 0.65f, 0.07f, -0.9f, 0.9f)));
         }},
        {"sound_off",
         [](float x, float y) {
             return U(speaker(x, y), U(segment(x, y, 0.15f, -0.3f, 0.75f, 0.3f, 0.08f), segment(x, y, 0.15f, 0.3f, 0.75f, -0.3f, 0.08f)));
         }},
        {"vibration",
         [](float x, float y) {
             float d = phone(x, y);
             // s mirrors the two bars to the other side of the phone; the outer bar is the shorter
             // one.
             for (float s : {-1.0f, 1.0f})
                 d = U(d, U(segment(x, y, s * 0.45f, 0.3f, s * 0.45f, -0.3f, 0.05f), segment(x, y, s * 0.65f, 0.2f, s * 0.65f, -0.2f, 0.05f)));
             return d;
         }},
        {"vibration_off", [](float x, float y) { return U(S(phone(x, y), segment(x, y, -0.7f, -0.7f, 0.7f, 0.7f, 0.16f)), slash(x, y)); }},
        {"home",
         [](float x, float y) {
             float roof = polygon(x, y, {0, 0.8f, 0.8f, 0.05f, -0.8f, 0.05f});
             // The walls reach y 0.07, just above the roof's lower edge at 0.05, so the two parts
             // join without a gap.
             float walls = box(x, y, 0, -0.35f, 0.55f, 0.42f);
             return S(U(roof, walls), box(x, y, 0, -0.5f, 0.15f, 0.28f));
         }},
        {"restart",
         [](float x, float y) {
             // The arc covers 4.5 of the 6.28 radians. Its start at -0.3 lies near (0.53, -0.16),
             // inside the downward arrowhead, which hides the round end there.
             return U(arc(x, y, 0, 0, 0.55f, 0.12f, -0.3f, 4.2f), polygon(x, y, {0.25f, -0.1f, 0.85f, -0.1f, 0.55f, -0.55f}));
         }},
        {"close", [](float x, float y) { return U(segment(x, y, -0.55f, -0.55f, 0.55f, 0.55f, 0.14f), segment(x, y, -0.55f, 0.55f, 0.55f, -0.55f, 0.14f)); }},
        {"check", [](float x, float y) { return U(segment(x, y, -0.6f, 0, -0.15f, -0.45f, 0.13f), segment(x, y, -0.15f, -0.45f, 0.65f, 0.5f, 0.13f)); }},
        {"coin", [](float x, float y) { return S(circle(x, y, 0, 0, 0.8f), ring(x, y, 0, 0, 0.55f, 0.06f)); }},
        {"heart",
         [](float x, float y) {
             // The triangle's upper corners lie just within the discs, 0.354 from a centre with
             // radius 0.36, so the outline runs on without a notch.
             return U(U(circle(x, y, -0.32f, 0.2f, 0.36f), circle(x, y, 0.32f, 0.2f, 0.36f)),
                      polygon(x, y, {-0.66f, 0.1f, 0.66f, 0.1f, 0, -0.7f}));
         }},
        {"camera",
         [](float x, float y) {
             float body = U(box(x, y, 0, -0.1f, 0.7f, 0.45f, 0.1f), box(x, y, 0, 0.4f, 0.25f, 0.15f, 0.05f));
             return S(body, ring(x, y, 0, -0.1f, 0.25f, 0.07f));
         }},
        {"crosshair",
         [](float x, float y) {
             // The ticks run from 0.3 to 0.85 and cross the ring at 0.55, leaving the middle open.
             float d = ring(x, y, 0, 0, 0.55f, 0.07f);
             d = U(d, U(segment(x, y, 0, 0.3f, 0, 0.85f, 0.06f), segment(x, y, 0, -0.3f, 0, -0.85f, 0.06f)));
             return U(d, U(segment(x, y, 0.3f, 0, 0.85f, 0, 0.06f), segment(x, y, -0.3f, 0, -0.85f, 0, 0.06f)));
         }},
        {"flag", [](float x, float y) { return U(segment(x, y, -0.5f, -0.8f, -0.5f, 0.75f, 0.07f), polygon(x, y, {-0.45f, 0.75f, 0.65f, 0.4f, -0.45f, 0.05f})); }},
        {"clock",
         [](float x, float y) {
             return U(ring(x, y, 0, 0, 0.7f, 0.08f), U(segment(x, y, 0, 0, 0, 0.45f, 0.07f), segment(x, y, 0, 0, 0.32f, -0.15f, 0.07f)));
         }},
        {"next", [](float x, float y) { return U(polygon(x, y, {-0.7f, 0.6f, 0, 0, -0.7f, -0.6f}), polygon(x, y, {0, 0.6f, 0.7f, 0, 0, -0.6f})); }},
        {"info", [](float x, float y) { return S(circle(x, y, 0, 0, 0.8f), U(circle(x, y, 0, 0.4f, 0.1f), box(x, y, 0, -0.2f, 0.08f, 0.3f))); }},
        {"exit",
         [](float x, float y) {
             float door = S(box(x, y, -0.25f, 0, 0.45f, 0.7f), box(x, y, -0.25f, 0, 0.33f, 0.58f));
             // Opens the right side of the frame between y -0.25 and 0.25, so that the arrow can
             // pass through it.
             door = S(door, box(x, y, 0.2f, 0, 0.2f, 0.25f));
             return U(door, polygon(x, y, {0.85f, 0, 0.45f, 0.35f, 0.45f, 0.12f, 0.0f, 0.12f, 0.0f, -0.12f, 0.45f, -0.12f, 0.45f, -0.35f}));
         }},
        {"video",
         [](float x, float y) {
             return S(box(x, y, 0, 0, 0.8f, 0.55f, 0.15f), polygon(x, y, {-0.25f, 0.3f, 0.35f, 0, -0.25f, -0.3f}));
         }},
        {"pin",
         [](float x, float y) {
             float d = U(circle(x, y, 0, 0.25f, 0.45f), polygon(x, y, {-0.4f, 0.05f, 0.4f, 0.05f, 0, -0.8f}));
             return S(d, circle(x, y, 0, 0.25f, 0.18f));
         }},
        {"player", [](float x, float y) { return polygon(x, y, {0, 0.8f, 0.6f, -0.65f, 0, -0.35f, -0.6f, -0.65f}); }},
        {"ring", [](float x, float y) { return ring(x, y, 0, 0, 0.7f, 0.12f); }},
        {"panel", [](float x, float y) { return box(x, y, 0, 0, 0.9f, 0.9f, 0.25f); }},
        {"fish",
         [](float x, float y) {
             // Dividing by the radii 0.6 and 0.35 turns the ellipse into a unit circle;
             // multiplying by 0.35 brings the value back to icon units. It is exact along the
             // short axis and approximate elsewhere, while the outline itself stays at zero.
             float body = (std::hypot((x + 0.1f) / 0.6f, y / 0.35f) - 1) * 0.35f;
             return S(U(body, polygon(x, y, {0.35f, 0, 0.85f, 0.4f, 0.85f, -0.4f})), circle(x, y, -0.4f, 0.08f, 0.07f));
         }},
        {"boat",
         [](float x, float y) {
             float hull = polygon(x, y, {-0.85f, -0.1f, 0.85f, -0.1f, 0.55f, -0.55f, -0.6f, -0.55f});
             return U(hull, U(segment(x, y, 0, -0.1f, 0, 0.8f, 0.05f), polygon(x, y, {0.06f, 0.75f, 0.6f, 0.05f, 0.06f, 0.05f})));
         }},
        {"share",
         [](float x, float y) {
             float d = U(circle(x, y, 0.45f, 0.5f, 0.2f), U(circle(x, y, 0.45f, -0.5f, 0.2f), circle(x, y, -0.45f, 0, 0.2f)));
             return U(d, U(segment(x, y, -0.45f, 0, 0.45f, 0.5f, 0.06f), segment(x, y, -0.45f, 0, 0.45f, -0.5f, 0.06f)));
         }},
        {"trophy",
         [](float x, float y) {
             float cup = U(S(circle(x, y, 0, 0.35f, 0.5f), box(x, y, 0, 0.95f, 0.6f, 0.6f)), box(x, y, 0, 0.6f, 0.5f, 0.05f));
             cup = U(cup, U(box(x, y, 0, -0.3f, 0.08f, 0.2f), box(x, y, 0, -0.6f, 0.35f, 0.1f, 0.04f)));
             return U(cup, U(ring(x, y, -0.5f, 0.4f, 0.18f, 0.05f), ring(x, y, 0.5f, 0.4f, 0.18f, 0.05f)));
         }},
    };
    return list;
}
}  // namespace

const std::vector<std::string>& IconSheet::names() {
    // Filled once in the order of the icon list, so an index found here is a valid id for the
    // sheet.
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (auto& i : icons()) v.push_back(i.name);
        return v;
    }();
    return n;
}

void IconSheet::build() {
    // Four bytes per texel, all transparent; cells beyond the last icon stay that way.
    pixels_.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
    const auto& list = icons();
    for (size_t id = 0; id < list.size(); ++id) {
        // Ids fill the grid from left to right and then downwards. uv() repeats this arithmetic,
        // so the two must change together.
        int cx = static_cast<int>(id % kColumns) * kCell, cy = static_cast<int>(id / kColumns) * kCell;
        for (int py = 0; py < kCell; ++py)
            for (int px = 0; px < kCell; ++px) {
                // Cell texel centre in -1..1 with a small margin; y up.
                float x = ((px + 0.5f) / kCell * 2 - 1) * 1.08f;
                float y = (1 - (py + 0.5f) / kCell * 2) * 1.08f;
                float d = list[id].sdf(x, y);
                // Converts d from icon units to texels, a cell being kCell texels for 2 * 1.08
                // units. Alpha then falls from 1 to 0 over one texel centred on the outline, where
                // d = 0 gives 0.5.
                float a = std::clamp(0.5f - d * kCell * 0.5f / 1.08f, 0.0f, 1.0f);
                size_t o = (static_cast<size_t>(cy + py) * kSize + cx + px) * 4;
                // Transparent texels are white as well, so that filtering at the edges mixes in no
                // dark fringe and a tint colours the icon evenly.
                pixels_[o] = pixels_[o + 1] = pixels_[o + 2] = 255;
                pixels_[o + 3] = static_cast<uint8_t>(a * 255 + 0.5f);
            }
    }
}

// Paints from back to front, so the order of the mix calls is the stacking order. The result is
// RGBA with the top row first; a size of 0 gives an empty buffer.
std::vector<uint8_t> appIcon(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
    struct Rgb {
        float r, g, b;
    };
    auto mix = [](Rgb a, Rgb b, float t) { return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; };
    const float pixel = 2.0f / size;  // one pixel in icon units, for smooth edges
    // At size 100 a pixel is 0.02 units: d = 0 gives half coverage, and d = 0.01 or more gives
    // none.
    auto cover = [&](float d) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); };
    for (int py = 0; py < size; ++py)
        for (int pxl = 0; pxl < size; ++pxl) {
            float x = (pxl + 0.5f) / size * 2 - 1, y = 1 - (py + 0.5f) / size * 2;
            // Used only for the final alpha: the picture is painted into the corners too, and the
            // rounded tile then masks it.
            float tile = box(x, y, 0, 0, 0.94f, 0.94f, 0.22f);
            // Sky above the horizon, sea below, a low sun, two white wave crests and a red
            // jet ski with its wake.
            Rgb c = y > -0.05f ? mix(Rgb{0.55f, 0.80f, 0.98f}, Rgb{0.98f, 0.86f, 0.60f}, std::clamp((0.9f - y) / 0.95f, 0.0f, 1.0f))
                               : mix(Rgb{0.10f, 0.55f, 0.75f}, Rgb{0.03f, 0.22f, 0.45f}, std::clamp(-y, 0.0f, 1.0f));
            // The box cut from the sun spans y -1.15 to -0.05, so the disc ends at the horizon
            // used for the sky and sea colours.
            c = mix(c, Rgb{1.0f, 0.62f, 0.20f}, cover(S(circle(x, y, 0.42f, 0.18f, 0.3f), box(x, y, 0, -0.6f, 2, 0.55f))));
            // The crests are the upper parts of two circles centred low in the picture, with their
            // middle lines peaking at y -0.75 + 0.55 = -0.2 and -1.05 + 0.6 = -0.45.
            float wave = U(arc(x, y, -0.35f, -0.75f, 0.55f, 0.045f, 0.9f, 2.2f), arc(x, y, 0.45f, -1.05f, 0.6f, 0.045f, 1.0f, 2.1f));
            c = mix(c, Rgb{1, 1, 1}, 0.85f * cover(wave));
            float wake = polygon(x, y, {-0.85f, -0.28f, -0.2f, -0.12f, -0.2f, -0.26f});
            c = mix(c, Rgb{1, 1, 1}, 0.7f * cover(wake));
            float hull = polygon(x, y, {-0.35f, -0.12f, 0.55f, -0.12f, 0.75f, 0.02f, 0.1f, 0.05f, -0.35f, 0.02f});
            float seat = box(x, y, -0.05f, 0.1f, 0.22f, 0.06f, 0.04f);
            float rider = U(circle(x, y, 0.0f, 0.42f, 0.09f), segment(x, y, 0.0f, 0.3f, -0.05f, 0.12f, 0.07f));
            rider = U(rider, segment(x, y, 0.0f, 0.26f, 0.22f, 0.2f, 0.045f));
            c = mix(c, Rgb{0.85f, 0.12f, 0.12f}, cover(U(hull, seat)));
            // Comes after the red layer, so the rider covers the seat where they overlap.
            c = mix(c, Rgb{0.12f, 0.12f, 0.16f}, cover(rider));
            size_t o = (static_cast<size_t>(py) * size + pxl) * 4;
            px[o] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
            px[o + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
            px[o + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
            px[o + 3] = static_cast<uint8_t>(cover(tile) * 255 + 0.5f);
        }
    return px;
}

void IconSheet::uv(int id, float out[4]) const {
    int n = count();
    // % keeps the sign of its left side, so the second step lifts negatives into 0..n-1: with n =
    // 10, -1 becomes 9. The -1 that find() returns for a miss would thus select a real cell, and
    // callers have to test for it first. n must not be zero.
    id = ((id % n) + n) % n;
    float c = static_cast<float>(kCell) / kSize;
    // Written as left, top, right, bottom in fractions of the sheet, with v growing downwards like
    // the rows build() writes.
    out[0] = (id % kColumns) * c;
    out[1] = (id / kColumns) * c;
    out[2] = out[0] + c;
    out[3] = out[1] + c;
}

// An exact match with an icon name, ignoring case, wins. Otherwise the first alias whose word
// occurs anywhere in the name decides, and -1 means that nothing matched.
int IconSheet::find(const std::string& spriteName) {
    std::string s;
    for (char ch : spriteName) s += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (s.empty()) return -1;
    const auto& n = names();
    for (size_t i = 0; i < n.size(); ++i)
        if (s == n[i]) return static_cast<int>(i);
    // Loose matches for names like "btn_pause" or "MusicOff": the more specific words first.
    struct Alias {
        const char* word;
        const char* icon;
    };
    // The words are searched as substrings, so a word has to stand before any shorter one it
    // contains. "BtnMusicOff" becomes "btnmusicoff" and meets "musicoff" before "music"; "unlock"
    // precedes "lock" for the same reason. Short words such as "up" come late because they can
    // occur inside longer names.
    static const Alias aliases[] = {
        {"unlock", "unlock"},     {"lock", "lock"},           {"musicoff", "music_off"}, {"music_off", "music_off"},
        {"nomusic", "music_off"}, {"music", "music"},         {"soundoff", "sound_off"}, {"sound_off", "sound_off"},
        {"mute", "sound_off"},    {"sound", "sound"},         {"vibrationoff", "vibration_off"},
        {"vibration_off", "vibration_off"},                   {"vibrat", "vibration"},   {"star", "star"},
        {"pause", "pause"},       {"resume", "play"},         {"play", "play"},          {"setting", "gear"},
        {"gear", "gear"},         {"home", "home"},           {"menu", "home"},          {"restart", "restart"},
        {"retry", "restart"},     {"replay", "restart"},      {"close", "close"},        {"cross", "close"},
        {"check", "check"},       {"tick", "check"},          {"coin", "coin"},          {"heart", "heart"},
        {"camera", "camera"},     {"cam", "camera"},          {"fire", "crosshair"},     {"shoot", "crosshair"},
        {"aim", "crosshair"},     {"flag", "flag"},           {"timer", "clock"},        {"clock", "clock"},
        {"next", "next"},         {"info", "info"},           {"exit", "exit"},          {"quit", "exit"},
        {"video", "video"},       {"reward", "video"},        {"pin", "pin"},            {"marker", "pin"},
        {"player", "player"},     {"left", "arrow_left"},     {"right", "arrow_right"},  {"up", "arrow_up"},
        {"gas", "arrow_up"},      {"down", "arrow_down"},     {"brake", "arrow_down"},   {"back", "arrow_left"},
        {"share", "share"},       {"rate", "star"},           {"trophy", "trophy"},      {"fish", "fish"},
        {"boat", "boat"},         {"ring", "ring"},           {"dot", "dot"},            {"circle", "dot"},
    };
    // An alias whose icon is not in the list returns nothing, and the search goes on with the next
    // one.
    for (auto& a : aliases)
        if (s.find(a.word) != std::string::npos)
            for (size_t i = 0; i < n.size(); ++i)
                if (n[i] == a.icon) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
