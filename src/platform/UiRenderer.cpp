// The 2D half of the renderer: screen-space UI, the 2D toolkit's pieces, the minimap and the ads.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kits/Minimap.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toolkit.h"
#include "platform/Renderer.h"
#include "platform/TextLayout.h"

namespace platform {

using engine::Color;
using engine::Rect;

namespace {

// Multiplies channel by channel, alpha included, so a tint can both darken and fade: white times
// the disabled tint (0.78, 0.78, 0.78, 0.55) gives a grey that is 55% opaque.
Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Compares object identity with what each entry in the event system's pressed map refers to, so
// several simultaneous presses can darken several widgets. With no current event system nothing
// counts as pressed.
bool pressedNow(const engine::GameObject& go) {
    auto* es = engine::EventSystem::current();
    if (!es) return false;
    for (auto& [id, ref] : es->pressedObjects())
        if (ref.get() == &go) return true;
    return false;
}

// Folds the angle into -180..180, so 350 becomes -10, and snaps anything under a hundredth of a
// degree to exactly 0. Callers compare the result with 0 to choose the unrotated path, which float
// noise would otherwise defeat.
float worldZRotation(const engine::GameObject& go) {
    float z = go.transform().eulerAngles().z;
    if (z > 180) z -= 360;
    return std::fabs(z) < 0.01f ? 0 : z;
}

}  // namespace

// Starts an empty batch and fixes the pixel space, origin bottom-left, that the parameterless
// flushUi projects onto the viewport. After this, the drawing helpers only append vertices through
// quad; nothing reaches GL until a flush, and within a batch later calls land on top of earlier
// ones.
void GlRenderer::beginUi(int width, int height) {
    uiW_ = static_cast<float>(width);
    uiH_ = static_cast<float>(height);
    uiVerts_.clear();
}

// Uploads the whole batch, draws it in one call and empties it, so a second flush in a row does
// nothing. Blending is off and depth writes are on again afterwards, but the depth test stays as
// this call set it, and the UI program, vertex array and textures stay bound.
void GlRenderer::flushUi(const Rect& area, bool depth) {
    if (uiVerts_.empty()) return;
    if (depth) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Blended quads must not write depth: their transparent corners would otherwise hide things
    // drawn later behind them.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while alpha adds up as coverage. Half-transparent over opaque
    // gives 0.5 + 1 * 0.5 = 1; using the source alpha factor for the alpha channel too would give
    // 0.75 and leave holes in the target's alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_.id);
    // Vertices are in window pixels, so projecting just `area` lets the same coordinates work when
    // the viewport covers only one camera's part of the window.
    engine::Matrix4 proj = engine::Matrix4::ortho2D(area.x, area.xMax(), area.y, area.yMax());
    glUniformMatrix4fv(ui_.loc("uProj"), 1, GL_FALSE, proj.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTex_);
    glUniform1i(ui_.loc("uFont"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, iconTex_);
    glUniform1i(ui_.loc("uIcons"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts_.size() * sizeof(UiVertex)), uiVerts_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts_.size()));
    stats_.uiQuads += static_cast<int>(uiVerts_.size() / 6);
    uiVerts_.clear();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Everything 2D ends up here as two triangles. The mode travels in each vertex, so glyphs (1),
// icons (2), rounded rectangles (3), radial fills (4) and round marks (6) can share one draw call
// and keep their order. Nearly transparent colours and empty or inverted rectangles are dropped,
// so callers may pass a bar filled to zero. `radius` is a free parameter whose meaning depends on
// the mode.
void GlRenderer::quad(float x0, float y0, float x1, float y1, const Color& c, float mode, float radius, float u0,
                      float v0, float u1, float v1, float rot, float px, float py) {
    if (c.a <= 0.002f || x1 <= x0 || y1 <= y0) return;
    float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
    float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    float us[4], vs[4];
    // The texture coordinates passed in are ignored for this mode. A 100 by 40 rectangle gets
    // corners from (-50, -20) to (50, 20), with half sizes 50 and 20 beside them, so each fragment
    // knows its pixel distance from the centre.
    if (mode == 3) {
        // Rounded rectangles use local pixel coordinates from the centre.
        float u[4] = {-hw, hw, hw, -hw}, v[4] = {-hh, -hh, hh, hh};
        std::copy(u, u + 4, us);
        std::copy(v, v + 4, vs);
    } else {
        float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
        std::copy(u, u + 4, us);
        std::copy(v, v + 4, vs);
    }
    // Turns the corners counter-clockwise (y is up) about (px, py), not about the quad's own
    // centre: at 90 degrees a corner 10 pixels right of the pivot moves to 10 pixels above it. The
    // texture coordinates stay with their corners, so the picture turns too.
    if (rot != 0) {
        float a = rot * engine::Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
        for (int i = 0; i < 4; ++i) {
            float dx = xs[i] - px, dy = ys[i] - py;
            xs[i] = px + dx * cs - dy * sn;
            ys[i] = py + dx * sn + dy * cs;
        }
    }
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order)
        uiVerts_.push_back({xs[k], ys[k], uiZ_, us[k], vs[k], c.r, c.g, c.b, c.a, mode, radius, hw, hh});
}

// Limits the radius to half the shorter side, so opposite corners cannot overlap: a 20 by 8 bar
// asked for radius 6 gets 4. It takes no rotation, which is why rotated images go through quad
// instead.
void GlRenderer::roundRect(float x, float y, float w, float h, float radius, const Color& c) {
    radius = std::min(radius, std::min(w, h) * 0.5f);
    quad(x, y, x + w, y + h, c, 3, radius);
}

// Draws the sheet's picture in the largest centred square of the box: in a 60 by 20 box it is 20
// by 20, starting 20 pixels in. It turns about its own centre, whatever pivot the widget has.
void GlRenderer::icon(int id, float x, float y, float w, float h, const Color& c, float rot) {
    float uv[4];
    icons_.uv(id, uv);
    // Square icons fit the smaller side, centred.
    float s = std::min(w, h);
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    // v runs down the sheet; the quad's v0 is its bottom.
    quad(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2, c, 2, 0, uv[0], uv[3], uv[2], uv[1], rot, cx, cy);
}

// Lays the string out with the shared layoutText, then adds one quad per glyph, two when shadowed.
// From here on the size must be the one the layout returns, because a best fit may have shrunk it
// and the line positions were measured at that size.
void GlRenderer::text(const std::string& raw, float x, float yTop, float w, float h, float size, const Color& c,
                      int anchor, bool wrap, bool bestFit, float rot) {
    if (!font_.loaded() || raw.empty() || size < 1) return;
    const TextBlock block = layoutText(font_, raw, x, yTop, w, h, size, anchor, wrap, bestFit);
    size = block.size;
    const auto& lines = block.lines;
    const float lh = block.lineHeight, top = block.top;
    // The pivot is the middle of the box passed in, not of the laid-out lines, so all lines turn
    // together as one block.
    float pivotX = x + w * 0.5f, pivotY = yTop - h * 0.5f;
    // Weighted brightness of the colour, green counting most: white gives 1, pure blue only 0.114.
    // The shadow takes 35% of the text's own alpha, so faded text does not keep a strong shadow.
    float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    Color shadow{0, 0, 0, c.a * 0.35f};
    for (size_t li = 0; li < lines.size(); ++li) {
        float lx = block.lineX[li];
        // The baseline lies one ascent below the line's top, lowered by half of the spare line
        // height so the glyphs sit centred in it. With line height 24, ascent 18 and descent -4,
        // the spare is 2 and the first baseline is 19 below the top.
        float base = top - font_.ascent(size) - lh * static_cast<float>(li) + (lh - (font_.ascent(size) - font_.descent(size))) * -0.5f;
        float pen = lx;
        for (uint32_t cp : Font::decodeUtf8(lines[li])) {
            GlyphQuad q;
            if (font_.glyph(cp, size, pen, q)) {
                // Light text gets a soft drop shadow so it reads over the sea and the sky.
                if (lum > 0.6f && size >= 12) {
                    // The offset grows with the text but is at least one pixel: size 50 moves the
                    // shadow 3 pixels right and down, size 12 would give 0.72 and gets 1. The
                    // shadow is queued before its glyph so that the glyph covers it.
                    float o = std::max(1.0f, size * 0.06f);
                    quad(q.x0 + o, base - q.y1 - o, q.x1 + o, base - q.y0 - o, shadow, 1, 0, q.u0, q.v1, q.u1, q.v0, rot,
                         pivotX, pivotY);
                }
                quad(q.x0, base - q.y1, q.x1, base - q.y0, c, 1, 0, q.u0, q.v1, q.u1, q.v0, rot, pivotX, pivotY);
            }
            // The pen moves on even when no quad was produced for the character, so spaces and
            // glyphs without a picture still take up their width.
            pen += font_.advance(cp, size);
        }
    }
}

// The focus frame is queued after the last canvas so that no widget can cover it.
void GlRenderer::drawUi(engine::World& w, int width, int height) {
    for (engine::Canvas* c : engine::Canvas::rootsInDrawOrder(w)) drawUiObject(c->gameObject(), width, height);
    drawFocus(w, height);
}

void GlRenderer::drawFocus(engine::World& w, int height) {
    // The keyboard and controller focus: a bright frame just outside the focused widget.
    auto* focus = w.get<engine::FocusNavigator>();
    auto r = focus ? focus->focusRect() : std::nullopt;
    if (!r) return;
    // Sizes here are designed for a window 720 pixels high and scale with its height: at 1080 the
    // frame is 6 pixels thick and stands 7.5 away from the widget.
    float k = height / 720.0f, t = 4 * k, m = 5 * k;
    float x0 = r->x - m, y0 = r->y - m, x1 = r->xMax() + m, y1 = r->yMax() + m;
    engine::Color c{1.0f, 0.85f, 0.2f, 1};
    // The horizontal strips run the full outer width and so include the corners; the vertical ones
    // fill only the height between them, and no area is drawn twice.
    quad(x0 - t, y0 - t, x1 + t, y0, c);
    quad(x0 - t, y1, x1 + t, y1 + t, c);
    quad(x0 - t, y0, x0, y1, c);
    quad(x1, y0, x1 + t, y1, c);
}

// Draws the object's components in their order, then its children, so children appear over their
// parent. An inactive object hides its whole subtree, while one without a usable rectangle merely
// draws nothing itself and its children are still visited. Children are not clipped to the parent.
void GlRenderer::drawUiObject(engine::GameObject& go, int width, int height) {
    if (!go.activeInHierarchy()) return;
    auto rect = engine::EventSystem::screenRect(go);
    if (rect && rect->width > 0 && rect->height > 0) {
        const Rect r = *rect;
        float rot = worldZRotation(go);
        // Rotated quads turn about the RectTransform's pivot, given as a fraction of the
        // rectangle: (0, 0.5) turns about the middle of the left edge. Without a RectTransform the
        // centre is used.
        float px = r.x + r.width * 0.5f, py = r.y + r.height * 0.5f;
        if (auto* rt = go.getComponent<engine::RectTransform>()) {
            px = r.x + r.width * rt->pivot.x;
            py = r.y + r.height * rt->pivot.y;
        }
        // Only the font size of Text needs this factor; the rectangle from screenRect is already
        // in pixels.
        float scale = 1;
        if (auto* rt = go.getComponent<engine::RectTransform>())
            if (auto* cv = rt->canvas()) scale = cv->scaleFactor();

        // A button's look: darker while pressed, faded when it cannot be used.
        Color tint = Color::white();
        // A Selectable decides the look alone when there is one, and being unusable wins over
        // being pressed. The toolkit button is consulted only on objects without a Selectable.
        if (auto* sel = go.getComponent<engine::Selectable>()) {
            if (!sel->isInteractable()) tint = {0.78f, 0.78f, 0.78f, 0.55f};
            else if (pressedNow(go)) tint = {0.72f, 0.72f, 0.72f, 1};
        } else if (auto* tb = go.getComponent<engine::ToolkitButton>(); tb && pressedNow(go)) {
            tint = {0.72f, 0.72f, 0.72f, 1};
        }

        for (auto& comp : go.components()) {
            if (auto* img = dynamic_cast<engine::Image*>(comp.get())) {
                if (!img->enabled()) continue;
                Color col = mul(img->color, tint);
                float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
                int id = IconSheet::find(img->sprite);
                // Dropping the id sends the image to the branch for named sprites without an icon,
                // which fills the rectangle; icon would squeeze it into a centred square.
                if (id >= 0 && IconSheet::names()[id] == "panel") id = -1;  // panels stretch to the rect
                bool radial = img->type == engine::ImageType::Filled && img->fillMethod != engine::FillMethod::Horizontal &&
                              img->fillMethod != engine::FillMethod::Vertical;
                // A linear fill trims the rectangle itself. From x 100 to 300 at 0.25, the left
                // origin keeps 100..150 and origin 1 keeps 250..300. The pivot was worked out from
                // the full rectangle before this, so a rotated bar drawn as a plain quad does not
                // wander as it fills.
                if (img->type == engine::ImageType::Filled && !radial) {
                    float f = img->fillAmount();
                    if (img->fillMethod == engine::FillMethod::Horizontal) {
                        if (img->fillOrigin == 1) x0 = x1 - (x1 - x0) * f;
                        else x1 = x0 + (x1 - x0) * f;
                    } else {
                        if (img->fillOrigin == 1) y0 = y1 - (y1 - y0) * f;
                        else y1 = y0 + (y1 - y0) * f;
                    }
                }
                // Radial fills come first because they keep the full rectangle and hand the fill
                // amount over in the radius parameter; an icon on such an image is not drawn.
                if (radial) {
                    quad(x0, y0, x1, y1, col, 4, img->fillAmount(), 0, 0, 1, 1, rot, px, py);
                } else if (id >= 0) {
                    icon(id, x0, y0, x1 - x0, y1 - y0, col, rot);
                } else if (!img->sprite.empty()) {
                    float rad = std::min(x1 - x0, y1 - y0) * 0.22f;
                    if (rot != 0) quad(x0, y0, x1, y1, col, 0, 0, 0, 0, 1, 1, rot, px, py);
                    else roundRect(x0, y0, x1 - x0, y1 - y0, rad, col);
                } else {
                    quad(x0, y0, x1, y1, col, 0, 0, 0, 0, 1, 1, rot, px, py);
                }
            } else if (auto* t = dynamic_cast<engine::Text*>(comp.get())) {
                if (!t->enabled()) continue;
                // The box is given by its top edge, since the layout works downwards from there.
                // Canvas text always wraps to the rectangle's width.
                text(t->text(), r.x, r.yMax(), r.width, r.height, t->fontSize * scale, mul(t->color, tint),
                     static_cast<int>(t->alignment), true, t->bestFit, rot);
            } else if (auto* tm = dynamic_cast<engine::TextMesh*>(comp.get())) {
                if (!tm->enabled()) continue;
                // The size comes from the rectangle, not from a font size: a box 40 pixels high at
                // scale 1 starts at 32 and is then shrunk until the single unwrapped lines fit.
                float size = boxedToolkitTextSize(r.height, tm->scale);
                text(tm->text, r.x, r.yMax(), r.width, r.height, size, mul(tm->color, tint), static_cast<int>(tm->anchor),
                     false, true, rot);
            } else if (auto* sp = dynamic_cast<engine::Sprite*>(comp.get())) {
                if (!sp->enabled()) continue;
                Color col = mul(sp->color, tint);
                if (auto* cs = dynamic_cast<engine::ClippedSprite*>(sp)) {
                    // The clip rectangle is in fractions of the widget: width 0.5 of a 200 pixel
                    // bar draws 100 pixels. This is how a clipped sprite serves as a progress bar.
                    Rect cr = cs->clipRect;
                    float x0 = r.x + r.width * cr.x, y0 = r.y + r.height * cr.y;
                    roundRect(x0, y0, r.width * cr.width, r.height * cr.height, std::min(r.height * cr.height, r.width * cr.width) * 0.3f, col);
                } else {
                    icon(sp->spriteId, r.x, r.y, r.width, r.height, col, rot);
                }
            } else if (auto* sl = dynamic_cast<engine::Slider*>(comp.get())) {
                if (!sl->enabled()) continue;
                bool vertical = sl->direction == engine::SliderDirection::BottomToTop ||
                                sl->direction == engine::SliderDirection::TopToBottom;
                bool reversed = sl->direction == engine::SliderDirection::RightToLeft ||
                                sl->direction == engine::SliderDirection::TopToBottom;
                float t = sl->normalizedValue();
                // From here `t` is the knob's position from the left or bottom edge, not the
                // value: 0.25 on a right-to-left slider puts the knob at 0.75 of the width.
                if (reversed) t = 1 - t;
                // The built-in track is left out as soon as one active child has an Image on
                // itself or below it, because those children draw the track. The knob below is
                // drawn in both cases.
                bool hasChildGraphics = false;
                for (auto* ch : go.transform().children())
                    if (ch->gameObject().activeInHierarchy() && ch->gameObject().getComponentInChildren<engine::Image>())
                        hasChildGraphics = true;
                float thick = (vertical ? r.width : r.height) * 0.35f;
                if (!hasChildGraphics) {
                    if (vertical) {
                        float cx = r.x + r.width / 2;
                        roundRect(cx - thick / 2, r.y, thick, r.height, thick / 2, mul({0.1f, 0.15f, 0.25f, 0.6f}, tint));
                        roundRect(cx - thick / 2, r.y, thick, r.height * t, thick / 2, mul({0.3f, 0.75f, 1, 1}, tint));
                    } else {
                        float cy = r.y + r.height / 2;
                        roundRect(r.x, cy - thick / 2, r.width, thick, thick / 2, mul({0.1f, 0.15f, 0.25f, 0.6f}, tint));
                        roundRect(r.x, cy - thick / 2, r.width * t, thick, thick / 2, mul({0.3f, 0.75f, 1, 1}, tint));
                    }
                }
                float knob = (vertical ? r.width : r.height) * 0.9f;
                float kx = vertical ? r.x + r.width / 2 : r.x + r.width * t;
                float ky = vertical ? r.y + r.height * t : r.y + r.height / 2;
                quad(kx - knob / 2, ky - knob / 2, kx + knob / 2, ky + knob / 2, mul({0, 0, 0, 0.3f}, tint), 6, 0, 0, 0, 1,
                     1);
                // A white disc at 82% over the translucent dark one leaves a thin rim: on a slider
                // 40 pixels high the knob is 36 across and the rim a little over 3.
                float k2 = knob * 0.82f;
                quad(kx - k2 / 2, ky - k2 / 2, kx + k2 / 2, ky + k2 / 2, mul(Color::white(), tint), 6, 0, 0, 0, 1, 1);
            } else if (auto* tg = dynamic_cast<engine::Toggle*>(comp.get())) {
                // A toggle with its own graphic or with children, even inactive ones, leaves its
                // look to them; the box and check mark are a fallback for a bare toggle.
                if (!tg->enabled() || tg->graphic) continue;
                bool hasChildGraphics = go.transform().childCount() > 0;
                if (!hasChildGraphics) {
                    float s = std::min(r.width, r.height);
                    roundRect(r.x, r.y + (r.height - s) / 2, s, s, s * 0.2f, mul({1, 1, 1, 0.9f}, tint));
                    if (tg->isOn()) icon(IconSheet::find("check"), r.x, r.y + (r.height - s) / 2, s, s, mul({0.1f, 0.5f, 0.2f, 1}, tint));
                }
            } else if (auto* in = dynamic_cast<engine::InputField*>(comp.get())) {
                if (!in->enabled()) continue;
                // The field writes its text only if no separate text component shows it. The inset
                // is 8 pixels on each side, and anchor 3 means middle row, left column.
                if (!in->textComponent)
                    text(in->text(), r.x + 8, r.yMax(), r.width - 16, r.height, r.height * 0.5f, mul({0.1f, 0.1f, 0.1f, 1}, tint),
                         3, false, true);
                // The caret shows during the first half of each second. Until a clock reading
                // exists the time counts as 0, so the caret is then visible.
                if (in->isFocused() && std::fmod(lastClock_ < 0 ? 0 : time_, 1.0) < 0.5) {
                    float cx = r.x + 8 + (font_.loaded() ? font_.measure(in->text(), r.height * 0.5f) : 0);
                    quad(cx, r.y + r.height * 0.2f, cx + 2, r.yMax() - r.height * 0.2f, {0.1f, 0.1f, 0.1f, 1});
                }
            }
        }
    }
    for (engine::Transform* ch : go.transform().children()) drawUiObject(ch->gameObject(), width, height);
}

void GlRenderer::drawToolkit(engine::World& w, int width, int height) {
    // Toolkit pieces outside any canvas that have a screen rectangle; the others live in the
    // world and are drawn by the camera that sees them.
    auto underCanvas = [](const engine::GameObject& go) {
        for (auto* t = &go.transform(); t; t = t->parent())
            if (t->gameObject().getComponent<engine::Canvas>()) return true;
        return false;
    };
    // An object is drawn once, by its first enabled graphic. Texts are visited before sprites, so
    // text wins on an object that has both. A disabled graphic returns before the object is
    // recorded and does not block another one on it.
    std::vector<engine::GameObject*> done;
    auto visit = [&](engine::Graphic* g) {
        engine::GameObject& go = g->gameObject();
        if (!g->enabled() || underCanvas(go)) return;
        if (std::find(done.begin(), done.end(), &go) != done.end()) return;
        done.push_back(&go);
        if (!engine::EventSystem::screenRect(go)) return;
        {
            // Drawn like a canvas widget, without its children (they are visited on their own).
            auto rect = *engine::EventSystem::screenRect(go);
            Color tint = pressedNow(go) ? Color{0.72f, 0.72f, 0.72f, 1} : Color::white();
            // ClippedSprite has to be tried before Sprite: it is a Sprite as well and would
            // otherwise be drawn as a whole icon. The text's own scale is not used here, only the
            // rectangle's height.
            if (auto* tm = dynamic_cast<engine::TextMesh*>(g))
                text(tm->text, rect.x, rect.yMax(), rect.width, rect.height, boxedToolkitTextSize(rect.height, 1),
                     mul(tm->color, tint), static_cast<int>(tm->anchor), false, true);
            else if (auto* cs = dynamic_cast<engine::ClippedSprite*>(g))
                roundRect(rect.x + rect.width * cs->clipRect.x, rect.y + rect.height * cs->clipRect.y,
                          rect.width * cs->clipRect.width, rect.height * cs->clipRect.height, rect.height * 0.3f,
                          mul(cs->color, tint));
            else if (auto* sp = dynamic_cast<engine::Sprite*>(g))
                icon(sp->spriteId, rect.x, rect.y, rect.width, rect.height, mul(sp->color, tint));
            return;
        }
    };
    for (auto* g : scene_.texts) visit(g);
    for (auto* g : scene_.sprites) visit(g);
}

void GlRenderer::drawMinimap(engine::World& w, int width, int height) {
    for (engine::MapSystem* map : w.findObjectsOfType<engine::MapSystem>()) {
        if (!map->enabled()) continue;
        auto icons = w.findObjectsOfType<engine::MapIcon>();
        auto* cam = map->gameObject().getComponent<engine::Camera>();
        // A map with a live camera on its object only needs marks over that camera's picture;
        // without one the map is drawn from shapes by drawMapPanel.
        if (cam && cam->isActiveAndEnabled()) {
            // The map camera drew its view already; put the icons on it.
            Rect pr = cam->pixelRect();
            for (engine::MapIcon* ic : icons) {
                if (!ic->shown()) continue;
                engine::Vector3 p = cam->worldToScreenPoint(ic->transform().position());
                // Icons outside the camera's picture are left out here, unlike on the drawn panel,
                // where they are held at the edge.
                if (!pr.contains(p.x, p.y)) continue;
                float s = 14 * ic->size * height / 720.0f;
                int id = IconSheet::find(ic->icon);
                // An icon name the sheet does not know falls back to the sheet's first entry, so
                // the object still gets a mark.
                icon(id < 0 ? 0 : id, p.x - s / 2, p.y - s / 2, s, s, ic->color);
            }
            continue;
        }
        drawMapPanel(w, *map, width, height);
    }
}

namespace {

// The screen rectangle of the HUD panel the map fills: the first renderer of the panel or of
// one of its children (a unit quad), as its camera shows it.
bool panelRect(const engine::MapSystem& map, Rect& out) {
    engine::GameObject* panel = map.panel.get();
    engine::Camera* cam = map.panelCamera.get();
    if (!panel || !cam) return false;
    const engine::GameObject* quadObj = nullptr;
    if (panel->getComponent<engine::MeshRenderer>()) quadObj = panel;
    // The panel's own renderer takes precedence; otherwise the first direct child that is switched
    // on and has one is used. Deeper descendants are not searched.
    for (engine::Transform* c : panel->transform().children())
        if (!quadObj && c->gameObject().activeSelf() && c->gameObject().getComponent<engine::MeshRenderer>())
            quadObj = &c->gameObject();
    if (!quadObj) return false;
    // The inverted start values let the first projected corner set all four bounds. The result is
    // the upright box around the quad, so a tilted panel yields a larger rectangle than its face.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float cx : {-0.5f, 0.5f})
        for (float cy : {-0.5f, 0.5f}) {
            engine::Vector3 p = cam->worldToScreenPoint(quadObj->transform().transformPoint({cx, cy, 0}));
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    // A panel only a few pixels across, as when seen edge-on, counts as not found, and the caller
    // then uses its default corner.
    if (x1 - x0 < 4 || y1 - y0 < 4) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

void GlRenderer::drawMapPanel(engine::World& w, const engine::MapSystem& map, int width, int height) {
    if (!map.showing()) return;
    engine::Transform* target = map.target.get();
    float k = height / 720.0f;
    Rect r;
    if (!panelRect(map, r)) {
        // The default place is the top right corner: in a 1280 by 720 window a 180 pixel square
        // with its lower left corner at (1076, 516).
        float side = 180 * k;
        r = {width - side - 24 * k, height - side - 24 * k, side, side};
    }
    // A square map centred in the panel, clipped to it.
    const float half = std::min(r.width, r.height) * 0.5f;
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    // Map coordinates run from -1 to 1 across the square with the centre at 0: with a half side of
    // 90, (0.5, -1) lands 45 pixels right of the centre and 90 below it.
    auto toPx = [&](const engine::Vector2& m) { return engine::Vector2{cx + m.x * half, cy + m.y * half}; };
    const engine::MapProjection proj = map.projection();

    // The scissor acts when GL draws, not when a quad is queued. Anything waiting must go out
    // first or it would be cut to the map, and the map's own quads must be flushed before the
    // scissor is switched off again.
    flushUi();
    glEnable(GL_SCISSOR_TEST);
    // The extra pixel makes up for the fractions the casts drop: a square from 10.6 to 190.6
    // becomes 10 to 191 instead of stopping at 190.
    glScissor(static_cast<GLint>(cx - half), static_cast<GLint>(cy - half), static_cast<GLsizei>(2 * half + 1),
              static_cast<GLsizei>(2 * half + 1));
    quad(cx - half, cy - half, cx + half, cy + half, map.waterColor);
    for (const engine::MapShape& s : map.ground(w)) {
        if (s.round) {
            engine::Vector2 c = toPx(s.centre);
            // A minimum of 1.5 pixels keeps tiny round shapes from vanishing on a small map.
            float rad = std::max(s.radius * half, 1.5f);
            quad(c.x - rad, c.y - rad, c.x + rad, c.y + rad, s.color, 6);
            continue;
        }
        engine::Vector2 p[4];
        for (int i = 0; i < 4; ++i) p[i] = toPx(s.corners[i]);
        // Rebuilds the shape as an upright rectangle about its centre and turns it by the angle of
        // its first edge. Corners (100, 100), (100, 140), (80, 140), (80, 100) give centre (90,
        // 120), half sizes 20 and 10, and 90 degrees. This relies on the corners running round a
        // rectangle; a skewed shape would be drawn with square corners.
        engine::Vector2 mid = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
        engine::Vector2 ex = p[1] - p[0], ey = p[3] - p[0];
        float hw = std::max(ex.magnitude() * 0.5f, 1.0f), hh = std::max(ey.magnitude() * 0.5f, 1.0f);
        float rot = std::atan2(ex.y, ex.x) * engine::Mathf::Rad2Deg;
        quad(mid.x - hw, mid.y - hh, mid.x + hw, mid.y + hh, s.color, 0, 0, 0, 0, 1, 1, rot, mid.x, mid.y);
    }
    // The way to the goal: dots along the path, then the goal's mark (held at the edge when it
    // is off the map, like the icons below).
    {
        engine::Vector2 dots[64];
        // The capacity passed here has to match the array's length; the returned count says how
        // many dots to draw.
        const std::size_t n = map.pathDots(dots, 64);
        const float ds = std::max(3.5f * k, 2.0f);
        for (std::size_t i = 0; i < n; ++i) {
            engine::Vector2 p = toPx(dots[i]);
            quad(p.x - ds, p.y - ds, p.x + ds, p.y + ds, map.pathColor, 6);
        }
        engine::Vector2 g;
        if (map.goalOnMap(g)) {
            engine::Vector2 p = toPx(g);
            float gs = 18 * k;
            icon(IconSheet::find("flag"), p.x - gs / 2, p.y - gs / 2, gs, gs, map.goalColor);
        }
    }
    // Marks: what carries a map icon, held at the edge when it is off the map so it still
    // shows the way; then the target's own mark on top, turned to its heading.
    for (engine::MapIcon* ic : w.findObjectsOfType<engine::MapIcon>()) {
        // The target's own icon is skipped because it gets the player mark at the end, above all
        // the others.
        if (!ic->shown() || &ic->transform() == target) continue;
        engine::Vector2 m = proj.toMap(ic->transform().position());
        // Measures by the larger coordinate because the map is square. Scaling both by the same
        // factor keeps the direction: (1.8, 0.6) becomes (0.9, 0.3). Stopping at 0.9 leaves room
        // for the mark: with a half side of 90 its centre is at 81 and a 16 pixel icon ends at 89,
        // inside the scissor.
        float edge = std::max(std::fabs(m.x), std::fabs(m.y));
        if (edge > 0.9f) m = m * (0.9f / edge);
        engine::Vector2 p = toPx(m);
        float sz = 16 * ic->size * k;
        float rot = ic->turns ? proj.markRotation(ic->transform().eulerAngles().y) : 0;
        int id = IconSheet::find(ic->icon);
        icon(id < 0 ? 0 : id, p.x - sz / 2, p.y - sz / 2, sz, sz, ic->color, rot);
    }
    float ps = 20 * k;
    engine::Vector2 me = toPx(proj.toMap(target->position()));
    icon(IconSheet::find("player"), me.x - ps / 2, me.y - ps / 2, ps, ps, map.targetColor,
         proj.markRotation(target->eulerAngles().y));
    flushUi();
    glDisable(GL_SCISSOR_TEST);
    // A thin frame keeps the map's edge readable over any sea.
    const Color rim{1, 1, 1, 0.55f};
    // The frame lies just inside the square, at least one pixel thick. It is queued after the
    // scissor is off and waits in the batch for a later flush.
    const float t = std::max(1.5f * k, 1.0f);
    quad(cx - half, cy - half, cx + half, cy - half + t, rim);
    quad(cx - half, cy + half - t, cx + half, cy + half, rim);
    quad(cx - half, cy - half, cx - half + t, cy + half, rim);
    quad(cx + half - t, cy - half, cx + half, cy + half, rim);
}

// Repeats the card's geometry from drawAds, 78% of the window and centred, so both must change
// together. At 1280 by 720 the card's top right corner is (1139.2, 640.8) and the 56 pixel button,
// inset by 14, starts at (1069.2, 570.8). It depends on the size alone, so hit testing can share
// it.
Rect GlRenderer::adCloseButton(int width, int height) {
    float k = height / 720.0f;
    float cw = width * 0.78f, ch = height * 0.78f;
    float x = (width - cw) / 2, y = (height - ch) / 2;
    float s = 56 * k;
    return {x + cw - s - 14 * k, y + ch - s - 14 * k, s, s};
}

void GlRenderer::drawAds(engine::World& w, int width, int height) {
    auto* ads = w.get<engine::AdsSdk>();
    if (!ads) return;
    float k = height / 720.0f;
    // The banner and the full-screen card are independent and can both be present; the banner is
    // queued first so that the dimming layer covers it.
    if (const engine::BannerView* b = ads->visibleBanner()) {
        // The ad layer knows where its banner sits; layouts keep clear of the same rectangle.
        engine::Rect r = engine::AdsSdk::bannerRect(b->size(), b->position(), static_cast<float>(width),
                                                    static_cast<float>(height));
        float x = r.x, y = r.y, bw = r.width, bh = r.height;
        quad(x, y, x + bw, y + bh, {0.97f, 0.97f, 0.95f, 0.96f});
        quad(x + 4 * k, y + bh - 18 * k, x + 28 * k, y + bh - 4 * k, {0.95f, 0.75f, 0.1f, 1});
        text("Ad", x + 4 * k, y + bh - 4 * k, 24 * k, 14 * k, 11 * k, {0.1f, 0.1f, 0.1f, 1}, 4, false, false);
        text("Test banner", x + 30 * k, y + bh, bw - 36 * k, bh, 18 * k, {0.15f, 0.2f, 0.3f, 1}, 4, false, true);
    }
    auto showing = ads->showing();
    if (!showing) return;
    quad(0, 0, static_cast<float>(width), static_cast<float>(height), {0, 0, 0, 0.78f});
    float cw = width * 0.78f, ch = height * 0.78f;
    float x = (width - cw) / 2, y = (height - ch) / 2;
    roundRect(x, y, cw, ch, 24 * k, {0.12f, 0.42f, 0.62f, 1});
    roundRect(x + 10 * k, y + 10 * k, cw - 20 * k, ch * 0.55f, 18 * k, {0.18f, 0.6f, 0.78f, 1});
    icon(IconSheet::find("boat"), x + cw / 2 - 90 * k, y + ch * 0.22f, 180 * k, 180 * k, {1, 1, 1, 0.9f});
    bool rewarded = showing->format == engine::AdFormat::Rewarded;
    text(rewarded ? "Rewarded video" : "Advertisement", x, y + ch - 20 * k, cw, 70 * k, 44 * k, Color::white(), 4, false,
         true);
    // The escapes are UTF-8 bytes, which text decodes into characters. The space after them
    // matters: a hex digit placed there would be read as part of the escape.
    std::string sub = "Test ad  \xC2\xB7  " + showing->adUnitId;
    text(sub, x, y + ch - 90 * k, cw, 40 * k, 20 * k, {0.85f, 0.93f, 1, 1}, 4, false, true);
    engine::Rect cb = adCloseButton(width, height);
    bool waiting = rewarded && showing->remaining > 0;
    if (rewarded) {
        char buf[96];
        // Rounds up, so the countdown reads 1 for the last fraction of a second and does not show
        // 0 while the reward is still pending.
        if (waiting) std::snprintf(buf, sizeof buf, "Reward in %d s", static_cast<int>(std::ceil(showing->remaining)));
        else std::snprintf(buf, sizeof buf, "Reward earned \xE2\x80\x93 close the ad to continue");
        text(buf, x, y + ch * 0.2f, cw, 50 * k, 30 * k, {1, 0.92f, 0.4f, 1}, 4, false, true);
    } else {
        text("Close the ad to continue", x, y + ch * 0.2f, cw, 50 * k, 26 * k, {0.9f, 0.95f, 1, 1}, 4, false, true);
    }
    // The button fades while the reward is pending and brightens when the countdown ends. This is
    // only its look; its rectangle is the same in both states.
    quad(cb.x, cb.y, cb.xMax(), cb.yMax(), {0, 0, 0, waiting ? 0.25f : 0.5f}, 6, 0, 0, 0, 1, 1);
    icon(IconSheet::find("close"), cb.x + cb.width * 0.2f, cb.y + cb.height * 0.2f, cb.width * 0.6f, cb.height * 0.6f,
         {1, 1, 1, waiting ? 0.45f : 1});
}

}  // namespace platform

namespace platform {

// Queues one world-placed piece in window pixels and returns false when it is hidden or out of
// view. The vertices carry the anchor's depth, which takes effect only if the batch is flushed
// with depth on.
bool GlRenderer::drawToolkitItem(engine::Graphic& g, engine::Camera& cam, const Rect& pr) {
    engine::GameObject& go = g.gameObject();
    engine::Vector3 p = cam.worldToScreenPoint(go.transform().position());
    if (p.z < cam.nearClipPlane || p.z > cam.farClipPlane) return false;
    float height = pr.height, width = pr.width;
    float ppu;
    // Pixels per world unit at the item's distance. An orthographic size is half the view's
    // height, so 720 pixels at size 5 give 72. In perspective it shrinks with distance: 720
    // pixels, 60 degrees and 10 units away give about 62.
    if (cam.orthographic) ppu = height / (2 * std::max(0.01f, cam.orthographicSize));
    else ppu = height / (2 * std::max(0.1f, p.z) * std::tan(cam.fieldOfView * engine::Mathf::Deg2Rad / 2));
    // Only the anchor point is tested, so the margin is a whole picture on each side: a wide item
    // whose anchor is outside may still reach into view.
    if (p.x < pr.x - width || p.x > pr.xMax() + width || p.y < pr.y - height || p.y > pr.yMax() + height) return false;
    // Depth of the anchor in the camera's clip space, so nearer geometry hides it.
    float clip[4];
    (cam.projectionMatrix() * cam.worldToCameraMatrix()).multiplyPoint4(go.transform().position(), clip);
    // Vertices copy uiZ_ when they are queued, so it has to be set before the drawing below.
    // Dividing by w gives normalized depth, and the clamp keeps the quad inside the clip volume.
    uiZ_ = std::clamp(clip[3] != 0 ? clip[2] / clip[3] : 0.0f, -1.0f, 1.0f);
    engine::Vector3 ls = go.transform().lossyScale();
    // A toolkit item scaled to nothing is hidden (the game hides hints and HUD items that way);
    // the minimum text size below must not bring it back.
    if (std::fabs(ls.x) < 1e-4f || std::fabs(ls.y) < 1e-4f) return false;
    float rot = worldZRotation(go);
    if (auto* tm = dynamic_cast<engine::TextMesh*>(&g)) {
        float size = toolkitTextSize(ppu, ls.y, tm->scale, height);
        // toolkitTextSize never returns less than 6, so a value under 6.5 means the text is at or
        // near that floor. Distant text in perspective is dropped instead of staying at an
        // unreadable size; orthographic text is kept.
        if (size < 6.5f && !cam.orthographic) return false;
        // The box is already placed on the anchor point, so only the column (anchor % 3) is passed
        // on; passing the row as well would align the text vertically a second time. Best fit
        // stays off because the box was measured at this size.
        Rect box = toolkitTextBox(font_, tm->text, size, p.x, p.y, static_cast<int>(tm->anchor));
        text(tm->text, box.x, box.yMax(), box.width + 2, box.height, size, tm->color, static_cast<int>(tm->anchor) % 3,
             false, false, rot);
    } else if (auto* img = dynamic_cast<engine::Image*>(&g)) {
        // One world unit per unit of scale, drawn to its fill from the left (from the right
        // with fill origin 1): out in the world an image is a bar.
        float iw = std::clamp(ppu * std::fabs(ls.x), 1.0f, width * 2);
        float ih = std::clamp(ppu * std::fabs(ls.y), 1.0f, height * 2);
        float f = img->fillAmount();
        // The full bar is centred on the point and the fill takes part of it: 100 pixels around x
        // 400 at 0.3 cover 350..380, or 420..450 with fill origin 1. An empty bar is skipped.
        float x0 = p.x - iw / 2;
        if (img->fillOrigin == 1) x0 += iw * (1 - f);
        if (f > 0) roundRect(x0, p.y - ih / 2, iw * f, ih, std::min(ih, iw * f) * 0.3f, img->color);
    } else if (auto* sp = dynamic_cast<engine::Sprite*>(&g)) {
        float sw = std::clamp(ppu * std::fabs(ls.x) * sp->scale.x, 1.0f, width * 2);
        float sh = std::clamp(ppu * std::fabs(ls.y) * sp->scale.y, 1.0f, height * 2);
        if (auto* cs = dynamic_cast<engine::ClippedSprite*>(sp)) {
            // The clip fractions count from the lower left corner of the full-size sprite, so the
            // visible part keeps its place as the clip changes instead of being centred again.
            float x0 = p.x - sw / 2 + sw * cs->clipRect.x, y0 = p.y - sh / 2 + sh * cs->clipRect.y;
            roundRect(x0, y0, sw * cs->clipRect.width, sh * cs->clipRect.height, std::min(sh, sw) * 0.3f, cs->color);
        } else {
            icon(sp->spriteId, p.x - sw / 2, p.y - sh / 2, sw, sh, sp->color, rot);
        }
    }
    uiZ_ = 0;
    return true;
}

}  // namespace platform
