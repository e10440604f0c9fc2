/*
 * Each late update takes the craft's and target's positions, derives a smoothed speed from the
 * craft's movement since the previous frame and writes both figures as one line of text. The last
 * position and smoothed speed carry over between frames, and the text is blanked while the
 * countdown is off or no craft is found.
 */
#include "game/level/HudReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/ui/Toolkit.h"
#include "game/SceneOps.h"
#include "game/missions/ArrowHandler.h"
#include "game/state/GameManager.h"

std::string HudReadout::format(float speed, float distance) {
    char buf[64];
    // Metres per second times 3.6 gives km/h: 11.7 becomes 42.12 and shows as 42. The absolute
    // value drops any sign.
    int kmh = static_cast<int>(std::lround(std::fabs(speed) * 3.6f));
    if (distance < 0) std::snprintf(buf, sizeof buf, "%d km/h", kmh);
    else if (distance >= 1000) std::snprintf(buf, sizeof buf, "%d km/h   %.1f km", kmh, distance / 1000);
    else std::snprintf(buf, sizeof buf, "%d km/h   %d m", kmh, static_cast<int>(std::lround(distance)));
    return buf;
}

void HudReadout::lateUpdate() {
    engine::TextMesh* t = text.get();
    if (!t) return;
    const GameManager& g = GameManager::Instance();
    if (!g.b_IsTimeEnable) {
        t->setText("");
        return;
    }
    // The arrow rides on the player's craft and points at the target.
    ArrowHandler::Aim aim = ArrowHandler::aimFor(g.i_CurrentLevel, g.i, g.ARROW);
    engine::GameObject* pointer = aim.arrow ? game::findObject(aim.arrow) : nullptr;
    engine::GameObject* target = aim.target ? game::findObject(aim.target) : nullptr;
    engine::GameObject* craft = pointer;
    if (!craft) craft = world().findWithTag("Player");
    if (!craft) {
        t->setText("");
        return;
    }
    // Speed from how far the craft moved (physics or a kinematic drive alike), smoothed a little
    // so the digits do not flicker.
    engine::Vector3 p = craft->transform().position();
    float dt = world().time().deltaTime;
    // The first frame has no earlier position, and a zero dt would divide by zero, so both leave
    // speed_ as it was.
    if (hasLast_ && dt > 0) {
        float now = (p - last_).magnitude() / dt;
        // A 0.05 s frame closes a fifth of the gap, taking 0 to 2 when the craft moves at 10. The
        // cap at 1 stops frames longer than 0.25 s from overshooting.
        speed_ += (now - speed_) * std::min(1.0f, dt * 4);
    }
    last_ = p;
    hasLast_ = true;
    float speed = speed_;
    float distance = -1;
    if (target) distance = (target->transform().position() - craft->transform().position()).magnitude();
    t->setText(format(speed, distance));
}

void HudReadout::bind(engine::TypeBuilder<HudReadout>& t) { t.field("text", &HudReadout::text); }
