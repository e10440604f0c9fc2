#include "game/missions/TargetMarkers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kits/VehicleController.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdsSdk.h"
#include "engine/ui/Toolkit.h"
#include "game/missions/LevelGuide.h"
#include "game/state/GameManager.h"

namespace {
// In HUD units (the HUD camera's view is 7.2 units high): where the chevron and the label sit
// around the point the marker is about.
constexpr float kMarkerLift = 0.2f;    // an over-target chevron's tip above the target's point
constexpr float kLabelBeside = 0.62f;  // an over-target label, beside the chevron (towards the middle)
constexpr float kEdgeLabelIn = 0.55f;  // an edge pointer's label, towards the view's middle
constexpr float kChevronSize = 0.2f;   // the chevron's reach, for the rectangle it covers
constexpr float kLabelHalfW = 0.36f, kLabelHalfH = 0.14f;
constexpr float kHudCameraDistance = 10;  // the HUD plane in front of the HUD camera

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// How far above its origin a target's drawn top is, so its marker sits over it, not on it.
float drawnTop(engine::GameObject& target) {
    float top = 0;
    const float y = target.transform().position().y;
    for (engine::Renderer* r : target.getComponentsInChildren<engine::Renderer>())
        top = std::max(top, r->bounds().max().y - y);
    return std::min(top, 40.0f);
}
}  // namespace

void TargetMarkerItem::bind(engine::TypeBuilder<TargetMarkerItem>& t) {
    t.field("chevron", &TargetMarkerItem::chevron)
        .field("label", &TargetMarkerItem::label)
        .field("kind", &TargetMarkerItem::kind)
        .field("target", &TargetMarkerItem::target)
        .field("distance", &TargetMarkerItem::distance)
        .field("screen", &TargetMarkerItem::screen)
        .field("angle", &TargetMarkerItem::angle)
        .field("rect", &TargetMarkerItem::rect);
}

void TargetMarkers::bind(engine::TypeBuilder<TargetMarkers>& t) {
    t.field("camera", &TargetMarkers::camera)
        .field("timer", &TargetMarkers::timer)
        .field("show", &TargetMarkers::show)
        .field("hiddenLevel", &TargetMarkers::hiddenLevel)
        .field("left", &TargetMarkers::left)
        .field("right", &TargetMarkers::right)
        .field("bottom", &TargetMarkers::bottom)
        .field("top", &TargetMarkers::top)
        .field("craftBox", &TargetMarkers::craftBox);
    t.property<int>(
        "shown", [](const TargetMarkers& m) { return m.shown(); }, [](TargetMarkers&, const int&) {});
}

TargetMarkers::Placement TargetMarkers::place(const engine::Vector3& p, const engine::Vector2& screen,
                                              const engine::Rect& area, const engine::Rect& keepOut) {
    Placement out;
    const float cx = area.x + area.width / 2, cy = area.y + area.height / 2;
    const float rx = std::max(1.0f, area.width / 2), ry = std::max(1.0f, area.height / 2);
    const bool behind = p.z <= 0;
    float dx = p.x - cx, dy = p.y - cy;
    // Behind the camera the projection comes out mirrored through the screen's middle: the way
    // to the target is from the middle away from that point. Right behind: turn round (down).
    if (behind) {
        dx = screen.x / 2 - p.x;
        dy = screen.y / 2 - p.y;
        if (std::fabs(dx) < 1 && std::fabs(dy) < 1) dx = 0, dy = -1;
    }
    const float e = (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry);
    if (!behind && e <= 1) {
        const float x = p.x, y = p.y;
        out.point = {x, y};
        // A target seen right behind the craft would put its marker on the craft: lift it clear.
        if (keepOut.width > 0 && keepOut.height > 0 && keepOut.contains(x, y)) out.point.y = keepOut.yMax();
        return out;
    }
    out.edge = true;
    if (e <= 0) {
        dx = 0, dy = -1;
    }
    const float s = 1 / std::sqrt(std::max(e, 1e-12f));
    out.point = {cx + dx * s, cy + dy * s};
    out.angle = std::atan2(dy, dx) * engine::Mathf::Rad2Deg;
    return out;
}

std::string TargetMarkers::distanceText(int metres) {
    char buf[24];
    if (metres >= 1000)
        std::snprintf(buf, sizeof buf, "%.1f km", metres / 1000.0);
    else
        std::snprintf(buf, sizeof buf, "%d m", std::max(0, metres));
    return buf;
}

void TargetMarkers::start() {
    items_.clear();
    for (engine::Transform* ch : transform().children())
        if (auto* item = ch->gameObject().getComponent<TargetMarkerItem>()) items_.emplace_back(item);
    hideFrom(0);
}

bool TargetMarkers::wanted() const {
    const GameManager& g = GameManager::Instance();
    if (!show || (hiddenLevel > 0 && g.i_CurrentLevel == hiddenLevel)) return false;
    // With the HUD: only while the countdown runs (after the dive), never under a dialog, the
    // pause panel or a frozen game.
    if (!g.b_IsTimeEnable || g.gamewin || g.gameover || g.pause || g.time) return false;
    // The game hides the countdown with the rest of the HUD for its cut-scenes and finales.
    if (engine::TextMesh* t = timer.get(); t && !t->isActiveAndEnabled()) return false;
    return world().timeScale() > 0;
}

void TargetMarkers::hideFrom(std::size_t first) {
    for (std::size_t k = first; k < items_.size(); ++k) {
        TargetMarkerItem* item = items_[k].get();
        if (!item) continue;
        if (!item->kind.empty()) {
            item->kind.clear();
            item->target.reset();
            item->distance = -1;
        }
        if (item->gameObject().activeSelf()) item->gameObject().setActive(false);
    }
}

void TargetMarkers::lateUpdate() {
    shown_ = 0;
    LevelGuide* guide = wanted() ? LevelGuide::current() : nullptr;
    GuideStage* stage = guide ? guide->stage() : nullptr;
    engine::GameObject* hudObj = camera.get();
    engine::Camera* hud = hudObj ? hudObj->getComponent<engine::Camera>() : nullptr;
    engine::Camera* view = engine::Camera::active(world());
    if (!stage || !hud || !view || view == hud) {
        hideFrom(0);
        return;
    }
    const float W = static_cast<float>(engine::Camera::screenWidth());
    const float H = static_cast<float>(engine::Camera::screenHeight());
    // The HUD's top strip moves down under a banner; so does the area's top.
    float topPx = top * H;
    if (auto* ads = engine::AdsSdk::current()) topPx -= ads->topInset(W, H);
    const engine::Rect area{left * W, bottom * H, (right - left) * W, std::max(1.0f, topPx - bottom * H)};

    // The craft the view follows: distances are measured from it and markers keep off it.
    engine::GameObject* craft = nullptr;
    engine::Rect keepOut;
    if (auto* follow = view->gameObject().getComponent<engine::FollowCamera>()) {
        if (engine::Transform* t = follow->target.get()) {
            craft = &t->gameObject();
            engine::Vector3 c = view->worldToScreenPoint(t->position());
            if (c.z > 0) keepOut = {c.x - craftBox.x * W, c.y - craftBox.y * H, 2 * craftBox.x * W, 2 * craftBox.y * H};
        }
    }
    // The stage's targets still in play (as GuideStage::liveTargets, without a list per frame).
    std::size_t used = 0;
    for (const auto& ref : stage->targets) {
        engine::GameObject* target = ref.get();
        if (!target || !target->activeInHierarchy()) continue;
        if (used >= items_.size()) break;
        TargetMarkerItem* item = items_[used].get();
        if (!item) break;
        showItem(*item, *target, *view, *hud, area, keepOut, craft);
        // Targets close together on the screen (the gallery's bottles): one number is enough,
        // the later labels that would fall on an earlier marker stay off.
        bool clear = true;
        for (std::size_t k = 0; k < used && clear; ++k)
            if (TargetMarkerItem* other = items_[k].get()) clear = !overlaps(item->labelRect_, other->rect);
        if (engine::TextMesh* label = item->label.get())
            if (label->gameObject().activeSelf() != clear) label->gameObject().setActive(clear);
        item->rect = clear ? unite(item->chevronRect_, item->labelRect_) : item->chevronRect_;
        ++used;
    }
    shown_ = static_cast<int>(used);
    hideFrom(used);
}

void TargetMarkers::showItem(TargetMarkerItem& item, engine::GameObject& target, engine::Camera& view,
                             engine::Camera& hud, const engine::Rect& area, const engine::Rect& keepOut,
                             engine::GameObject* craft) {
    const float W = static_cast<float>(engine::Camera::screenWidth());
    const float H = static_cast<float>(engine::Camera::screenHeight());
    const engine::Vector3 at = target.transform().position();
    if (item.target.get() != &target) {
        item.target.reset(&target);
        item.top_ = drawnTop(target);  // once per target: it lists the target's renderers
    }
    Placement pl = place(view.worldToScreenPoint(at), {W, H}, area, keepOut);
    // Over the target's top rather than its origin, as long as that stays inside the area.
    if (!pl.edge && item.top_ > 0) {
        engine::Vector3 up = view.worldToScreenPoint(at + engine::Vector3{0, item.top_, 0});
        if (up.z > 0) pl.point.y = std::clamp(up.y, pl.point.y, std::max(pl.point.y, area.yMax()));
    }

    if (!item.gameObject().activeSelf()) item.gameObject().setActive(true);
    engine::Vector3 origin = hud.screenToWorldPoint({pl.point.x, pl.point.y, kHudCameraDistance});
    item.transform().setPosition(origin);
    const float rad = pl.angle * engine::Mathf::Deg2Rad;
    engine::Vector3 chevronAt{0, 0, 0}, labelAt{0, 0, 0};
    if (pl.edge) {
        labelAt = {-std::cos(rad) * kEdgeLabelIn, -std::sin(rad) * kEdgeLabelIn, 0};
    } else {
        // The label beside the chevron, not above it, so a far target near the horizon keeps
        // its marker below the HUD's top strip.
        chevronAt = {0, kMarkerLift, 0};
        const float side = pl.point.x > W / 2 ? -1.0f : 1.0f;
        labelAt = {side * kLabelBeside, kMarkerLift + kChevronSize / 2, 0};
    }
    if (engine::GameObject* c = item.chevron.get()) {
        c->transform().setLocalPosition(chevronAt);
        c->transform().setLocalRotation(engine::Quaternion::euler(0, 0, pl.angle));
    }
    const engine::Vector3 from = craft ? craft->transform().position() : view.transform().position();
    const float metres = (at - from).magnitude();
    const int shownMetres =
        metres >= 1000 ? static_cast<int>(std::lround(metres / 100)) * 100 : static_cast<int>(std::lround(metres));
    if (engine::TextMesh* label = item.label.get()) {
        label->transform().setLocalPosition(labelAt);
        if (shownMetres != item.shownMetres_) label->setText(distanceText(shownMetres));
    }
    item.shownMetres_ = shownMetres;

    item.kind = pl.edge ? "edge" : "marker";
    item.distance = metres;
    item.screen = pl.point;
    item.angle = pl.angle;
    // What it covers, in pixels: the chevron (its strokes reach back from its tip) and the label.
    const float ppu = H / (2 * std::max(0.01f, hud.orthographicSize));
    const float cx = chevronAt.x - std::cos(rad) * kChevronSize / 2,
                cy = chevronAt.y - std::sin(rad) * kChevronSize / 2;
    item.chevronRect_ = {pl.point.x + (cx - kChevronSize / 2) * ppu, pl.point.y + (cy - kChevronSize / 2) * ppu,
                         kChevronSize * ppu, kChevronSize * ppu};
    item.labelRect_ = {pl.point.x + (labelAt.x - kLabelHalfW) * ppu, pl.point.y + (labelAt.y - kLabelHalfH) * ppu,
                       2 * kLabelHalfW * ppu, 2 * kLabelHalfH * ppu};
    item.rect = unite(item.chevronRect_, item.labelRect_);
}
