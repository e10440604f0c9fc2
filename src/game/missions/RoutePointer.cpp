/*
 * Projects the craft onto the current stage's route in each late update, lays the pooled chevrons
 * at even steps from that point on, and gives the minimap a goal and the way that is left.
 * nearestOnRoute turns a position into a distance along the polyline, and pointOnRoute turns such
 * distances back into positions and yaws. feedMap runs before the test that hides the trail, so
 * the map stays current while no chevron shows. Lengths are measured on the x/z plane throughout,
 * which is what lets these distances be added and compared.
 */
#include "game/missions/RoutePointer.h"

#include <algorithm>
#include <cmath>

#include "engine/kits/Minimap.h"
#include "engine/math/Mathf.h"
#include "game/missions/LevelGuide.h"
#include "game/state/GameManager.h"

namespace {

float flatLength(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// x goes first into atan2, so 0 is +z and 90 is +x. A step of -5 in x alone gives -90, which is
// wrapped to 270.
float yawOf(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Mathf::repeatAngle(std::atan2(b.x - a.x, b.z - a.z) * engine::Mathf::Rad2Deg);
}

}  // namespace

float routeLength(const std::vector<engine::Vector3>& route) {
    float s = 0;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) s += flatLength(route[i], route[i + 1]);
    return s;
}

// Clamps the craft's projection to each segment and keeps the closest. For the x/z points (0,0),
// (0,10), (10,10) and a craft at (4,9), the first segment is 4 m off and the second 1 m, so the
// result is segment 1, point (4,10), along 10 + 4 = 14.
RoutePlace nearestOnRoute(const std::vector<engine::Vector3>& route, const engine::Vector3& at) {
    RoutePlace best;
    if (route.empty()) return best;
    best.point = route.front();
    best.off = flatLength(at, route.front());
    float start = 0;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const engine::Vector3 a = route[i], b = route[i + 1];
        const float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
        // Repeated points make a segment without length; t = 0 then avoids dividing by zero.
        float t = len2 > 1e-6f ? ((at.x - a.x) * dx + (at.z - a.z) * dz) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        const engine::Vector3 p = a + (b - a) * t;
        const float off = flatLength(at, p);
        // Ties go to the later segment: at a corner the way on is the one that counts.
        if (off <= best.off + 1e-3f) best = {i, p, start + std::sqrt(len2) * t, off};
        start += std::sqrt(len2);
    }
    return best;
}

engine::Vector3 pointOnRoute(const std::vector<engine::Vector3>& route, float along, float* yaw) {
    if (route.empty()) return {};
    if (route.size() == 1) {
        if (yaw) *yaw = 0;
        return route.front();
    }
    float start = 0;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const float len = flatLength(route[i], route[i + 1]);
        // The last segment takes whatever is left, so a distance past the end is clamped to the
        // last point. At a joint the earlier segment wins here, and with it its yaw.
        if (along <= start + len || i + 2 == route.size()) {
            if (yaw) *yaw = yawOf(route[i], route[i + 1]);
            const float t = len > 1e-4f ? std::clamp((along - start) / len, 0.0f, 1.0f) : 1.0f;
            return route[i] + (route[i + 1] - route[i]) * t;
        }
        start += len;
    }
    return route.back();
}

void RoutePointer::bind(engine::TypeBuilder<RoutePointer>& t) {
    t.field("chevrons", &RoutePointer::chevrons)
        .field("map", &RoutePointer::map)
        .field("lead", &RoutePointer::lead)
        .field("spacing", &RoutePointer::spacing)
        .field("height", &RoutePointer::height)
        .field("tilt", &RoutePointer::tilt)
        .field("kind", &RoutePointer::kind);
    t.field("shown", &RoutePointer::shown)
        .field("heading", &RoutePointer::heading)
        .field("remaining", &RoutePointer::remaining)
        .field("chevronsShown", &RoutePointer::chevronsShown);
}

engine::GameObject* RoutePointer::firstChevron() const {
    if (!shown || chevrons.empty()) return nullptr;
    return chevrons.front().get();
}

// heading and remaining keep their last values, so they only mean something while shown is set.
void RoutePointer::hideAll() {
    for (auto& c : chevrons)
        if (engine::GameObject* go = c.get(); go && go->activeSelf()) go->setActive(false);
    shown = false;
    chevronsShown = 0;
}

void RoutePointer::feedMap(engine::MapSystem* m, const GuideStage* stage, const RoutePlace* place) {
    if (!m) return;
    if (!stage) {
        m->clearGoal();
        m->clearPath();
        return;
    }
    // The goal is the first target still in play (a rider moves), else where the route ends.
    const engine::GameObject* goal = nullptr;
    for (const auto& t : stage->targets)
        if (const engine::GameObject* go = t.get(); go && go->activeInHierarchy()) {
            goal = go;
            break;
        }
    if (goal)
        m->setGoal(goal->transform().position());
    else if (!stage->route.empty())
        m->setGoal(stage->route.back());
    else
        m->clearGoal();
    if (!place || stage->route.size() < 2) {
        m->clearPath();
        return;
    }
    rest_.clear();
    rest_.push_back(place->point);
    // The nearest point stands in for the start of its segment. On segment 1 of a four-point route
    // the path is that point, then points 2 and 3.
    for (std::size_t i = place->segment + 1; i < stage->route.size(); ++i) rest_.push_back(stage->route[i]);
    m->setPath(rest_);
}

void RoutePointer::lateUpdate() {
    const GameManager& g = GameManager::Instance();
    LevelGuide* guide = LevelGuide::current();
    const GuideStage* stage = guide ? guide->stage() : nullptr;
    engine::MapSystem* m = map.get();
    const engine::Transform* craft = m ? m->target.get() : nullptr;
    // The craft is known only through the map's target, so without a map there is no trail either.
    const bool routed = stage && stage->route.size() >= 2 && craft;
    RoutePlace place;
    if (routed) place = nearestOnRoute(stage->route, craft->position());
    feedMap(m, stage, routed ? &place : nullptr);

    // Only while the player steers: not before the dive lands, nor once the level is decided
    // or a dialog stops the countdown (the HUD is away then too).
    if (!routed || !g.b_IsTimeEnable || g.gamewin || g.gameover || g.pause) {
        hideAll();
        return;
    }
    const float total = routeLength(stage->route);
    remaining = std::max(0.0f, total - place.along);
    const float y = craft->position().y + height;
    int n = 0;
    for (std::size_t k = 0; k < chevrons.size(); ++k) {
        engine::GameObject* c = chevrons[k].get();
        if (!c) continue;
        // With the default lead and spacing and the craft at 14 m of a 35 m route, the chevrons
        // fall at 22, 32 and 42 m, and the third is off. At 30 m the first would fall at 38, but 5
        // m remain, so it is held at 35.
        const float along = place.along + lead + spacing * static_cast<float>(k);
        // Past the goal the trail stops; near the goal the first chevron sits on it.
        const bool on = along <= total || (k == 0 && remaining > 2);
        if (!on) {
            if (c->activeSelf()) c->setActive(false);
            continue;
        }
        float yaw = 0;
        engine::Vector3 p = pointOnRoute(stage->route, std::min(along, total), &yaw);
        // The route's own height is dropped, so the trail follows the craft's level.
        p.y = y;
        c->transform().setPosition(p);
        c->transform().setRotation(engine::Quaternion::euler(-tilt, yaw, 0));
        if (!c->activeSelf()) c->setActive(true);
        // Empty pool slots are skipped, so this is the first chevron really placed, not always
        // slot 0.
        if (n == 0) heading = yaw;
        ++n;
    }
    chevronsShown = n;
    shown = n > 0;
}
