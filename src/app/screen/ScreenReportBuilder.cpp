/*
 * Walks the world once and writes down, in pixels, what the frame shows, then offers measures to
 * set against that report. Builder runs one pass per way of drawing, and its passes share the item
 * list and a map from objects to the backgrounds they drew; both depend on items being added in
 * drawing order. Underneath, add() drops what cannot be seen and links items to their panels. Text
 * sizes come from a TextMetrics, either the real font or an estimate. Apart from the report,
 * goalRect() finds where the current targets appear, and coveredShare() tells how much of such a
 * rectangle opaque items hide.
 */
#include "app/screen/ScreenReportBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"
#include "game/missions/ArrowHandler.h"
#include "game/missions/LevelGuide.h"
#include "game/missions/Pointers.h"
#include "game/missions/RoutePointer.h"
#include "game/missions/TargetMarkers.h"
#include "platform/TextLayout.h"
#ifdef TIDEWATER_HAVE_PLATFORM
#include "platform/Font.h"
#endif

namespace screen {

// An estimate for builds without the font, from the game's font's widths in sizes: capitals
// about 0.6, digits 0.55, lower case 0.48, a space 0.27, stops and colons 0.3; a line is one
// size high.
float TextMetrics::measure(const std::string& utf8, float size) const {
    // Widths are summed in units of the size and scaled at the end: "Go 5" at size 20 is 0.6 +
    // 0.48 + 0.27 + 0.55 = 1.9, so 38 pixels. Skipping continuation bytes makes an accented letter
    // count once, at 0.55.
    float w = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // UTF-8 continuation bytes
        w += c >= 'A' && c <= 'Z'                                       ? 0.6f
             : c >= '0' && c <= '9'                                     ? 0.55f
             : c >= 'a' && c <= 'z'                                     ? 0.48f
             : c == ' '                                                 ? 0.27f
             : c == ':' || c == '.' || c == ',' || c == '!' || c == 'I' ? 0.3f
                                                                        : 0.55f;
    }
    return w * size;
}

float TextMetrics::lineHeight(float size) const { return size; }

namespace {

#ifdef TIDEWATER_HAVE_PLATFORM
// Measures with the real font. load() must have returned true before the other methods are used,
// as defaultMetrics() ensures.
class FontMetrics : public TextMetrics {
public:
    bool load() {
        std::string error, path = platform::Font::findDefault("");
        if (path.empty() || !font_.load(path, error)) return false;
        // The font is only measured here, so its pixels need not be kept.
        font_.releasePixels();
        return true;
    }
    float measure(const std::string& utf8, float size) const override { return font_.measure(utf8, size); }
    float lineHeight(float size) const override { return font_.lineHeight(size); }
    bool fromFont() const override { return true; }

private:
    platform::Font font_;
};
#endif

PixelRect toPixels(const engine::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// An object takes input when at least one of its pointer targets is live. A Selectable is judged
// by isInteractable(), any other behaviour by its enabled flag, and a dead target does not stop
// the search, since another component may still answer.
bool interactiveNow(const engine::GameObject& go) {
    for (auto& comp : go.components()) {
        if (!dynamic_cast<engine::PointerTarget*>(comp.get())) continue;
        if (auto* sel = dynamic_cast<engine::Selectable*>(comp.get())) {
            if (sel->isInteractable()) return true;
        } else if (auto* b = dynamic_cast<engine::Behaviour*>(comp.get())) {
            if (b->enabled()) return true;
        }
    }
    return false;
}

// The search starts at the object itself, so a canvas counts as being under a canvas. The world,
// HUD and toolkit passes use this to leave canvas pieces to canvases(), which would otherwise
// report them a second time.
bool underCanvas(const engine::GameObject& go) {
    for (auto* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<engine::Canvas>()) return true;
    return false;
}

// The cameras that draw the HUD: orthographic, over the picture drawn before them.
std::vector<engine::Camera*> hudCameras(engine::World& w) {
    std::vector<engine::Camera*> out;
    for (engine::Camera* c : engine::Camera::allCameras(w))
        if (c->orthographic &&
            (c->clearFlags == engine::CameraClear::Depth || c->clearFlags == engine::CameraClear::Nothing))
            out.push_back(c);
    return out;
}

// Good for one report: build() moves the result out, so a second call would start from a
// moved-from report. The world and the metrics are held by reference and must outlive the builder.
class Builder {
public:
    Builder(engine::World& w, const TextMetrics& m) : w_(w), m_(m) {
        engine::Vector2 s = engine::Canvas::screenSize();
        r_.width = static_cast<int>(s.x);
        r_.height = static_cast<int>(s.y);
        screen_ = {0, 0, s.x, s.y};
    }

    // The order of the passes becomes the order of the items, which stands for what is drawn over
    // what. coveredButtons() has to come last because it looks for panels later in the list than
    // each button.
    ScreenReport build() {
        views();
        worldTexts();
        hud();
        toolkitOnScreen();
        canvases();
        ads();
        pointers();
        coveredButtons();
        return std::move(r_);
    }

private:
    // Cameras drawing into a part of the screen: the picture-in-picture views.
    void views() {
        for (engine::Camera* c : engine::Camera::allCameras(w_)) {
            const engine::Rect& vr = c->rect;
            // The camera's rect is in fractions of the screen. A view at 0.7, 0.7 with size 0.3 by
            // 0.3 reaches the far edges but starts inside, so it is not full and gets reported.
            bool full = vr.x <= 0 && vr.y <= 0 && vr.x + vr.width >= 1 && vr.y + vr.height >= 1;
            if (full || c->clearFlags == engine::CameraClear::Depth || c->clearFlags == engine::CameraClear::Nothing)
                continue;
            Item it;
            it.kind = ItemKind::View;
            it.path = c->gameObject().path();
            it.rect = toPixels(c->pixelRect());
            it.opaque = true;
            add(it, &c->gameObject());
        }
    }

    // Texts standing in the world (signs, a "WELL PARKED!" over a berth) as the main view
    // shows them, big enough to read.
    void worldTexts() {
        engine::Camera* cam = engine::Camera::main(w_);
        // The size formula below divides by depth, which only holds for a perspective camera.
        if (!cam || cam->orthographic) return;
        engine::Rect pr = cam->pixelRect();
        for (engine::TextMesh* tm : w_.findObjectsOfType<engine::TextMesh>()) {
            engine::GameObject& go = tm->gameObject();
            // Texts with a screen rectangle or under a canvas belong to toolkitOnScreen() and
            // canvases(); taking them here too would list them twice.
            if (!tm->enabled() || tm->text.empty() || engine::EventSystem::screenRect(go) || underCanvas(go)) continue;
            engine::Vector3 p = cam->worldToScreenPoint(go.transform().position());
            if (p.z < cam->nearClipPlane || p.z > cam->farClipPlane) continue;
            engine::Vector3 ls = go.transform().lossyScale();
            if (std::fabs(ls.x) < 1e-4f || std::fabs(ls.y) < 1e-4f) continue;
            // Pixels per world unit at the text's depth. With a 1080 pixel high view, a 60 degree
            // field of view and depth 10 this is 1080 / (2 * 10 * 0.577), about 93.5. The lower
            // limit on depth keeps the division finite.
            float ppu = pr.height / (2 * std::max(0.1f, p.z) * std::tan(cam->fieldOfView * engine::Mathf::Deg2Rad / 2));
            float size = platform::toolkitTextSize(ppu, ls.y, tm->scale, pr.height);
            if (size < 6.5f) continue;
            Item it;
            it.kind = ItemKind::Text;
            it.path = go.path();
            it.text = platform::stripTags(tm->text);
            // The box is laid out from the tagged text, while the report keeps the text with its
            // tags stripped.
            it.rect = toPixels(platform::toolkitTextBox(m_, tm->text, size, p.x, p.y, static_cast<int>(tm->anchor)));
            it.alpha = tm->color.a;
            it.inWorld = true;
            add(it, &go);
        }
    }

    // The HUD: world-space quads, texts and sprites in front of the HUD cameras.
    void hud() {
        auto cams = hudCameras(w_);
        if (cams.empty()) return;
        // One thing to draw, with the camera that sees it and its depth there. All pieces are
        // gathered before any is reported, because the sort needs the whole set.
        struct Piece {
            engine::GameObject* go;
            engine::Component* c;
            engine::Camera* cam;
            float dist;
            bool opaque;
        };
        std::vector<Piece> pieces;
        // Picks the first HUD camera that has the object's origin between its clip planes and no
        // more than one viewport size outside its view. For a view from x 0 to 1920 that allows
        // -1920 to 3840, since a wide piece can reach the screen from an origin beside it; add()
        // later drops those that do not.
        auto seenBy = [&](engine::GameObject& go) -> std::pair<engine::Camera*, float> {
            for (engine::Camera* cam : cams) {
                engine::Vector3 p = cam->worldToScreenPoint(go.transform().position());
                engine::Rect pr = cam->pixelRect();
                if (p.z < cam->nearClipPlane || p.z > cam->farClipPlane) continue;
                if (p.x < pr.x - pr.width || p.x > pr.xMax() + pr.width || p.y < pr.y - pr.height ||
                    p.y > pr.yMax() + pr.height)
                    continue;
                return {cam, p.z};
            }
            return {nullptr, 0};
        };
        for (engine::MeshRenderer* mr : w_.findObjectsOfType<engine::MeshRenderer>()) {
            if (!mr->enabled() || skipped(mr->gameObject())) continue;
            auto [cam, z] = seenBy(mr->gameObject());
            // This 0.999 limit only decides the drawing order. Whether an item counts as hiding
            // what is behind it is decided in hudPiece(), from alpha 0.5.
            if (cam) pieces.push_back({&mr->gameObject(), mr, cam, z, mr->material().color.a >= 0.999f});
        }
        // Texts, sprites and images always join the blended group, whatever their alpha.
        auto addGraphic = [&](engine::Graphic* g) {
            engine::GameObject& go = g->gameObject();
            if (!g->enabled() || engine::EventSystem::screenRect(go) || underCanvas(go) || skipped(go)) return;
            auto [cam, z] = seenBy(go);
            if (cam) pieces.push_back({&go, g, cam, z, false});
        };
        for (auto* g : w_.findObjectsOfType<engine::TextMesh>()) addGraphic(g);
        for (auto* g : w_.findObjectsOfType<engine::Sprite>()) addGraphic(g);
        for (auto* g : w_.findObjectsOfType<engine::Image>()) addGraphic(g);
        // The renderer's order: opaque meshes, then the rest from far to near.
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
            // Two opaque pieces compare as equal, so the stable sort leaves them as gathered. An
            // opaque piece at depth 9 and blended ones at 2 and 5 come out as 9, 5, 2.
            if (a.opaque != b.opaque) return a.opaque;
            return !a.opaque && a.dist > b.dist;
        });
        for (const Piece& p : pieces) hudPiece(p.go, p.c, *p.cam);
        // Markers go in after all the pieces, so they count as drawn over them. Without a HUD
        // camera this call is not reached and no marker is reported.
        markers(cams.front());
    }

    // Works out one piece's rectangle by its component type and hands it to add(). A piece that
    // shows nothing, such as an empty text or an image filled to zero, returns early without an
    // item.
    void hudPiece(engine::GameObject* go, engine::Component* c, engine::Camera& cam) {
        engine::Rect pr = cam.pixelRect();
        // The orthographic size is half the view's height in world units: 1080 pixels at size 5
        // give 108 pixels per unit. The lower limit avoids a division by zero.
        float ppu = pr.height / (2 * std::max(0.01f, cam.orthographicSize));
        engine::Vector3 p = cam.worldToScreenPoint(go->transform().position());
        engine::Vector3 ls = go->transform().lossyScale();
        Item it;
        it.path = go->path();
        bool fill = false;
        if (auto* mr = dynamic_cast<engine::MeshRenderer*>(c)) {
            engine::Vector3 e = engine::MeshRenderer::meshExtents(mr->mesh);
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            // The three low bits of i choose the sign on each axis, which gives all eight corners.
            // Taking the extremes of their projections yields an upright box even for a rotated
            // mesh.
            for (int i = 0; i < 8; ++i) {
                engine::Vector3 q{(i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z};
                engine::Vector3 s = cam.worldToScreenPoint(go->transform().transformPoint(q));
                x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
            }
            // A mesh seen with no width or height gets an empty rectangle here, and add() drops
            // it.
            it.rect = {x0, y0, x1 - x0, y1 - y0};
            it.alpha = mr->material().color.a;
            it.opaque = it.alpha >= 0.5f;
            it.interactive = interactiveNow(*go);
            // Being interactive outranks the mesh's shape, so a quad that takes touches is a
            // button. It still sets `fill` below, so its caption is checked against it as a panel.
            it.kind = it.interactive                            ? ItemKind::Button
                      : mr->mesh == "quad" || mr->mesh == "box" ? ItemKind::Panel
                                                                : ItemKind::Sprite;
            if (it.interactive) it.text = labelOf(*go);
            fill = mr->mesh == "quad" || mr->mesh == "box";
        } else if (std::fabs(ls.x) < 1e-4f || std::fabs(ls.y) < 1e-4f) {
            return;  // scaled to nothing: hidden
        } else if (auto* tm = dynamic_cast<engine::TextMesh*>(c)) {
            if (tm->text.empty() || tm->color.a <= 0.002f) return;
            float size = platform::toolkitTextSize(ppu, ls.y, tm->scale, pr.height);
            it.kind = ItemKind::Text;
            it.text = platform::stripTags(tm->text);
            it.rect = toPixels(platform::toolkitTextBox(m_, tm->text, size, p.x, p.y, static_cast<int>(tm->anchor)));
            it.alpha = tm->color.a;
        } else if (auto* img = dynamic_cast<engine::Image*>(c)) {
            float iw = ppu * std::fabs(ls.x), ih = ppu * std::fabs(ls.y), f = img->fillAmount();
            if (f <= 0) return;
            // With fill origin 1 the right end stays put. An image 200 wide centred on x 500 and
            // filled to 0.25 runs from 550 to 600; with another origin it runs from 400 to 450.
            float x0 = p.x - iw / 2 + (img->fillOrigin == 1 ? iw * (1 - f) : 0);
            it.kind = ItemKind::Sprite;
            it.rect = {x0, p.y - ih / 2, iw * f, ih};
            it.alpha = img->color.a;
            it.opaque = it.alpha >= 0.5f;
        } else if (auto* sp = dynamic_cast<engine::Sprite*>(c)) {
            float sw = ppu * std::fabs(ls.x) * sp->scale.x, sh = ppu * std::fabs(ls.y) * sp->scale.y;
            it.kind = ItemKind::Sprite;
            it.rect = {p.x - sw / 2, p.y - sh / 2, sw, sh};
            // The clip rectangle is in fractions of the full sprite: x 0.25 and width 0.5 on a
            // sprite 100 pixels wide leave 50 pixels, starting 25 in.
            if (auto* cs = dynamic_cast<engine::ClippedSprite*>(sp))
                it.rect = {it.rect.x + sw * cs->clipRect.x, it.rect.y + sh * cs->clipRect.y, sw * cs->clipRect.width,
                           sh * cs->clipRect.height};
            it.alpha = sp->color.a;
            it.opaque = it.alpha >= 0.5f;
        } else {
            return;
        }
        add(it, go, fill);
    }

    // The target markers say themselves what they show and where.
    void markers(engine::Camera*) {
        for (TargetMarkerItem* m : w_.findObjectsOfType<TargetMarkerItem>()) {
            // An enabled marker with an empty kind gets no item, yet skipped() still keeps its
            // pieces out of the HUD and toolkit passes.
            if (!m->enabled() || m->kind.empty()) continue;
            Item it;
            it.kind = ItemKind::Marker;
            it.path = m->gameObject().path();
            it.rect = toPixels(m->rect);
            // The kind "marker" is reported as "target"; other kinds pass through unchanged.
            it.markerKind = m->kind == "marker" ? "target" : m->kind;
            if (m->label) it.distance = m->label->text;
            it.text = it.distance;
            add(it, &m->gameObject());
        }
    }

    // Toolkit pieces outside any canvas with a screen rectangle of their own.
    void toolkitOnScreen() {
        auto visit = [&](engine::Graphic* g) {
            engine::GameObject& go = g->gameObject();
            if (!g->enabled() || underCanvas(go) || skipped(go)) return;
            auto rect = engine::EventSystem::screenRect(go);
            // Without a screen rectangle the piece is placed by its transform, which is the work
            // of worldTexts() and hud().
            if (!rect) return;
            Item it;
            it.path = go.path();
            it.alpha = g->color.a;
            if (auto* tm = dynamic_cast<engine::TextMesh*>(g)) {
                if (tm->text.empty()) return;
                it.kind = ItemKind::Text;
                it.text = platform::stripTags(tm->text);
                auto b = platform::layoutText(m_, tm->text, rect->x, rect->yMax(), rect->width, rect->height,
                                              platform::boxedToolkitTextSize(rect->height, 1),
                                              static_cast<int>(tm->anchor), false, true);
                // The rectangle is the ink of the laid-out text, not the box it was given, so a
                // text too long for its box shows up as such in the layout rules.
                it.rect = toPixels(b.ink);
            } else {
                it.kind = ItemKind::Sprite;
                it.rect = toPixels(*rect);
                it.opaque = it.alpha >= 0.5f;
            }
            add(it, &go);
        };
        for (auto* g : w_.findObjectsOfType<engine::TextMesh>()) visit(g);
        for (auto* g : w_.findObjectsOfType<engine::Sprite>()) visit(g);
    }

    void canvases() {
        for (engine::Canvas* c : engine::Canvas::rootsInDrawOrder(w_)) uiObject(c->gameObject());
    }

    // Reports an object before its children, so a panel is in the background map by the time its
    // texts look for it and sits below them in the list. An inactive object ends the walk for its
    // whole subtree.
    void uiObject(engine::GameObject& go) {
        if (!go.activeInHierarchy()) return;
        auto rect = engine::EventSystem::screenRect(go);
        // An object without a usable rectangle gets no item of its own, but its children are still
        // visited.
        if (rect && rect->width > 0 && rect->height > 0) {
            // Turns font sizes from canvas units into pixels: size 20 on a canvas scaled by 1.5 is
            // laid out at 30. It stays 1 when no canvas is found.
            float scale = 1;
            if (auto* rt = go.getComponent<engine::RectTransform>())
                if (auto* cv = rt->canvas()) scale = cv->scaleFactor();
            bool interactive = interactiveNow(go);
            bool addedButton = false;
            for (auto& comp : go.components()) {
                Item it;
                bool fill = false;
                it.path = go.path();
                if (auto* img = dynamic_cast<engine::Image*>(comp.get())) {
                    if (!img->enabled() || img->color.a <= 0.002f) continue;
                    it.kind = img->sprite.empty() || img->sprite == "panel" ? ItemKind::Panel : ItemKind::Sprite;
                    fill = it.kind == ItemKind::Panel;
                    it.rect = toPixels(*rect);
                    // Only the filled part is reported: a bar 300 pixels wide at 0.4 becomes 120.
                    if (img->type == engine::ImageType::Filled && img->fillMethod == engine::FillMethod::Horizontal)
                        it.rect.w *= img->fillAmount();
                    it.alpha = img->color.a;
                    it.opaque = it.alpha >= 0.5f;
                } else if (auto* t = dynamic_cast<engine::Text*>(comp.get())) {
                    if (!t->enabled() || t->text().empty()) continue;
                    auto b =
                        platform::layoutText(m_, t->text(), rect->x, rect->yMax(), rect->width, rect->height,
                                             t->fontSize * scale, static_cast<int>(t->alignment), true, t->bestFit);
                    it.kind = ItemKind::Text;
                    it.text = platform::stripTags(t->text());
                    it.rect = toPixels(b.ink);
                    it.alpha = t->color.a;
                } else if (auto* tm = dynamic_cast<engine::TextMesh*>(comp.get())) {
                    if (!tm->enabled() || tm->text.empty()) continue;
                    auto b = platform::layoutText(m_, tm->text, rect->x, rect->yMax(), rect->width, rect->height,
                                                  platform::boxedToolkitTextSize(rect->height, tm->scale),
                                                  static_cast<int>(tm->anchor), false, true);
                    it.kind = ItemKind::Text;
                    it.text = platform::stripTags(tm->text);
                    it.rect = toPixels(b.ink);
                    it.alpha = tm->color.a;
                } else {
                    continue;
                }
                // Only the first graphic that is not a text becomes the button, so an object with
                // several images is not listed as several touch targets overlapping each other.
                // `fill` was set before the kind changes, so a plain panel turned button still
                // serves as its caption's background.
                if (interactive && !addedButton && it.kind != ItemKind::Text) {
                    it.kind = ItemKind::Button;
                    it.interactive = true;
                    it.text = labelOf(go);
                    addedButton = true;
                }
                add(it, &go, fill);
            }
            if (interactive && !addedButton) {
                // A button drawn only by its children still takes touches over its rectangle.
                Item it;
                it.kind = ItemKind::Button;
                it.path = go.path();
                it.rect = toPixels(*rect);
                // Alpha 0, with `opaque` left false, keeps this touch area from counting as
                // something that hides the view.
                it.alpha = 0;
                it.interactive = true;
                it.text = labelOf(go);
                add(it, &go, false);
            }
        }
        for (engine::Transform* ch : go.transform().children()) uiObject(ch->gameObject());
    }

    void ads() {
        auto* ads = engine::AdsSdk::current();
        // With no ads service, or no visible banner, the report keeps its default of no banner.
        if (!ads) return;
        if (const engine::BannerView* b = ads->visibleBanner()) {
            engine::Rect br = engine::AdsSdk::bannerRect(b->size(), b->position(), screen_.w, screen_.h);
            r_.banner = true;
            r_.bannerRect = toPixels(br);
        }
    }

    // The guidance arrows' directions as the main view shows them.
    void pointers() {
        engine::Camera* cam = engine::Camera::main(w_);
        if (!cam) return;
        // Projects the object's position and a point one unit along its forward axis; the step
        // between them on the screen is the direction. An arrow behind the camera is left out.
        auto add = [&](const char* kind, engine::GameObject& go) {
            if (!go.activeInHierarchy()) return;
            engine::Vector3 a = cam->worldToScreenPoint(go.transform().position());
            engine::Vector3 b = cam->worldToScreenPoint(go.transform().position() + go.transform().forward());
            if (a.z <= 0) return;
            Pointer p;
            p.kind = kind;
            p.path = go.path();
            p.x = a.x, p.y = a.y;
            float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
            // Points (100, 100) and (103, 104) are 5 apart and give (0.6, 0.8). A step under a
            // thousandth of a pixel has no usable direction, so it stays (0, 0) rather than
            // dividing by almost nothing.
            if (len > 1e-3f) p.dx = dx / len, p.dy = dy / len;
            r_.pointers.push_back(p);
        };
        for (ArrowHandler* h : w_.findObjectsOfType<ArrowHandler>())
            if (h->enabled())
                if (engine::GameObject* a = h->arrow.get()) add("arrow", *a);
        for (ArrowLookAt* a : w_.findObjectsOfType<ArrowLookAt>())
            if (a->enabled()) add("arrow", a->gameObject());
        for (RingPointer* a : w_.findObjectsOfType<RingPointer>())
            if (a->enabled()) add("arrow", a->gameObject());
        // The route pointer: its first chevron on the water shows the way from here.
        for (RoutePointer* rp : w_.findObjectsOfType<RoutePointer>())
            if (rp->enabled() && rp->shown && !rp->chevrons.empty())
                if (engine::GameObject* first = rp->chevrons.front().get()) add("route", *first);
    }

    // A button under an opaque panel drawn later (a dialog over the HUD, a card over a menu)
    // cannot be reached by the player's touch: it is not interactive on this screen.
    void coveredButtons() {
        auto within = [](const std::string& child, const std::string& parent) {
            return child.size() > parent.size() && child.compare(0, parent.size(), parent) == 0 &&
                   child[parent.size()] == '/';
        };
        for (size_t i = 0; i < r_.items.size(); ++i) {
            Item& b = r_.items[i];
            if (!b.interactive) continue;
            for (size_t j = i + 1; j < r_.items.size(); ++j) {
                const Item& p = r_.items[j];
                // The button's own object and its ancestors are excluded: the panel a button sits
                // on is its background, not a cover.
                if (p.kind != ItemKind::Panel || !p.opaque || within(b.path, p.path) || p.path == b.path) continue;
                // One panel has to contain the whole button, with no slack. A button that is
                // partly covered, or hidden only by two panels together, stays interactive.
                if (b.rect.inside(p.rect)) {
                    b.interactive = false;
                    break;
                }
            }
        }
    }

    // A marker's own pieces are reported as the marker.
    bool skipped(const engine::GameObject& go) const {
        // Climbs from the object itself, so the marker's own object is skipped as well as its
        // descendants. A disabled marker does not count, and its pieces are then reported like any
        // others.
        for (auto* t = &go.transform(); t; t = t->parent())
            if (auto* m = t->gameObject().getComponent<TargetMarkerItem>(); m && m->enabled()) return true;
        return false;
    }

    // Takes the first active child with a text: a text mesh on the child itself, or else a Text
    // anywhere in its subtree. That child ends the search even if its text is empty. The object's
    // own text mesh is only a fallback.
    static std::string labelOf(const engine::GameObject& go) {
        for (engine::Transform* ch : go.transform().children()) {
            if (!ch->gameObject().activeInHierarchy()) continue;
            if (auto* tm = ch->gameObject().getComponent<engine::TextMesh>()) return platform::stripTags(tm->text);
            if (auto* t = ch->gameObject().getComponentInChildren<engine::Text>())
                return platform::stripTags(t->text());
        }
        if (auto* tm = go.getComponent<engine::TextMesh>()) return platform::stripTags(tm->text);
        return {};
    }

    // `fill`: the item draws a plain background (a panel its children's texts must stay in);
    // a picture (an icon button) is no panel for the caption beside it.
    void add(Item it, engine::GameObject* go, bool fill = false) {
        if (it.rect.empty()) return;
        // The rectangle is tested but not clipped, so a text hanging over the edge keeps its full
        // size and checkLayout() can see that it leaves the screen.
        if (it.rect.intersect(screen_).empty()) return;  // not on the screen: not drawn
        // The nearest ancestor (or the object itself) that has drawn a background.
        for (auto* t = &go->transform(); t; t = t->parent()) {
            auto f = backgrounds_.find(&t->gameObject());
            // Only a text may take its own object's background as its panel; an image on the same
            // object looks further up. A background added later than this item is not found, which
            // is why parents must come first.
            if (f != backgrounds_.end() && !(t == &go->transform() && it.kind != ItemKind::Text)) {
                it.panel = f->second;
                break;
            }
        }
        int index = static_cast<int>(r_.items.size());
        // The first background an object draws stays its panel. The index remains valid because
        // items are only ever appended, so nothing may be removed or reordered before the report
        // is handed over.
        if (fill && it.alpha > 0.002f && !backgrounds_.count(go)) backgrounds_[go] = index;
        r_.items.push_back(std::move(it));
    }

    engine::World& w_;
    const TextMetrics& m_;
    ScreenReport r_;
    // The whole screen as a rectangle from the origin, used to drop items and to place the banner.
    PixelRect screen_;
    // For each object that drew a background, the index of that item in the report.
    std::map<const engine::GameObject*, int> backgrounds_;
};

}  // namespace

// The metrics are built on the first call and shared from then on. When no font is found or it
// fails to load, the estimate takes its place, so callers always get something to measure with.
const TextMetrics& defaultMetrics() {
#ifdef TIDEWATER_HAVE_PLATFORM
    static std::unique_ptr<TextMetrics> metrics = [] {
        auto f = std::make_unique<FontMetrics>();
        // Both returns need the same type for the lambda's result to be deduced, hence the
        // explicit conversion to the base pointer.
        if (f->load()) return std::unique_ptr<TextMetrics>(std::move(f));
        return std::make_unique<TextMetrics>();
    }();
    return *metrics;
#else
    static TextMetrics estimate;
    return estimate;
#endif
}

ScreenReport buildScreenReport(engine::World& world, const TextMetrics& metrics) {
    return Builder(world, metrics).build();
}

// The smallest rectangle around all live targets in view. It is empty when there is no guide, no
// stage or no target on the screen.
PixelRect goalRect(engine::World& world) {
    LevelGuide* guide = LevelGuide::current();
    GuideStage* stage = guide ? guide->stage() : nullptr;
    PixelRect goal;
    if (!stage) return goal;
    for (engine::GameObject* t : stage->liveTargets()) {
        PixelRect b = projectedBounds(world, *t);
        // An empty rectangle sits at (0, 0) and would stretch the union to the screen's corner.
        if (b.empty()) continue;
        if (goal.empty()) {
            goal = b;
        } else {
            // Targets at (100, 100) sized 50 by 50 and at (200, 120) sized 40 by 60 join into x
            // 100, y 100, w 140, h 80.
            float x0 = std::min(goal.x, b.x), y0 = std::min(goal.y, b.y);
            goal = {x0, y0, std::max(goal.right(), b.right()) - x0, std::max(goal.top(), b.top()) - y0};
        }
    }
    return goal;
}

// Projects the boxes of the object's enabled, active renderers through the main camera and returns
// the rectangle around them, clipped to that camera's view. Off the view the result is empty,
// which goalRect() relies on to pass over a target.
PixelRect projectedBounds(engine::World& world, const engine::GameObject& object) {
    engine::Camera* cam = engine::Camera::main(world);
    if (!cam) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool any = false;
    auto corners = [&](const engine::Vector3& c, const engine::Vector3& size) {
        for (int i = 0; i < 8; ++i) {
            engine::Vector3 q{c.x + ((i & 1) ? 0.5f : -0.5f) * size.x, c.y + ((i & 2) ? 0.5f : -0.5f) * size.y,
                              c.z + ((i & 4) ? 0.5f : -0.5f) * size.z};
            engine::Vector3 s = cam->worldToScreenPoint(q);
            // A corner at or behind the near plane has no meaningful place on the screen. The
            // rectangle is built from the remaining corners, and with none left the result is
            // empty.
            if (s.z <= cam->nearClipPlane) continue;
            any = true;
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
    };
    bool rendered = false;
    for (engine::MeshRenderer* mr : object.getComponentsInChildren<engine::MeshRenderer>()) {
        if (!mr->enabled() || !mr->gameObject().activeInHierarchy()) continue;
        engine::Bounds b = mr->bounds();
        corners(b.center, b.size);
        rendered = true;
    }
    // A trigger with nothing drawn: a body-sized box at its place.
    if (!rendered) corners(object.transform().position(), {2, 2, 2});
    if (!any) return {};
    engine::Rect pr = cam->pixelRect();
    PixelRect r{x0, y0, x1 - x0, y1 - y0};
    return r.intersect(toPixels(pr));
}

// Returns a share from 0 to 1, and 0 for an empty goal. The goal must be in the same pixels as the
// report, as goalRect() gives it.
float coveredShare(const ScreenReport& report, const PixelRect& goal) {
    if (goal.empty()) return 0;
    // The union of the opaque items over the goal, on a coarse grid of the goal's area.
    constexpr int kGrid = 16;
    int covered = 0;
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            // Samples the middle of each cell. On a goal 160 pixels wide the cells are 10 wide and
            // the first sample is 5 in, so an item over the left half covers 128 of 256 samples,
            // or 0.5.
            float px = goal.x + (gx + 0.5f) * goal.w / kGrid, py = goal.y + (gy + 0.5f) * goal.h / kGrid;
            for (const Item& it : report.items)
                if (it.opaque && px >= it.rect.x && px < it.rect.right() && py >= it.rect.y && py < it.rect.top()) {
                    ++covered;
                    // Stopping at the first hit counts a sample once, however many items lie over
                    // it.
                    break;
                }
        }
    return static_cast<float>(covered) / (kGrid * kGrid);
}

}  // namespace screen
