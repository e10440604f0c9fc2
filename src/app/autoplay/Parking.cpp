#include "app/autoplay/Parking.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/kits/VehicleController.h"

namespace app {

namespace {

// Speed in km/h worth having this far from the spot: a crawl at the end.
float wanted(float distance) { return std::clamp(distance * 1.6f, 0.0f, 14.0f); }

}  // namespace

void parkOn(Autopilot& pilot, engine::GameObject& craft, const engine::Vector3& spot, const std::string& buttons) {
    const std::string gas = buttons + "Gas", brake = buttons + "Brake";
    const std::string left = buttons + "Left", right = buttons + "Right";
    const engine::Vector3 pos = craft.transform().position();
    const engine::Vector3 f = craft.transform().forward();
    const engine::Vector3 to = spot - pos;
    const float distance = flatDistance(spot, pos);
    const float side = f.z * to.x - f.x * to.z;
    const float ahead = f.x * to.x + f.z * to.z;
    const float angle = std::atan2(side, ahead) * 57.29578f;
    auto* vehicle = craft.getComponentInParent<engine::VehicleController>();
    const float speed = Autopilot::speedOf(craft);
    const bool backwards = vehicle && vehicle->reverseGear();

    if (distance < 1.0f) {
        // On the spot: stop and let the bar fill.
        pilot.hold(gas, false);
        pilot.hold(left, false);
        pilot.hold(right, false);
        pilot.hold(brake, speed > 1.0f && !backwards);
        return;
    }
    const bool overshot = ahead < 0 && distance < 6;
    if (overshot) {
        // Past the spot: back up gently; the steering works the other way round in reverse.
        pilot.hold(gas, false);
        pilot.hold(brake, speed < 6);
        pilot.hold(left, false);
        pilot.hold(right, false);
        return;
    }
    const float want = wanted(distance);
    pilot.hold(brake, speed > want + 3 && !backwards);
    pilot.hold(gas, speed < want || backwards);
    pilot.hold(right, angle > 3);
    pilot.hold(left, angle < -3);
}

}  // namespace app
