#pragma once
// Small helpers the kits share.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

namespace engine::kit {

constexpr float kKmh = 3.6f;  // m/s to km/h

// The heading on the ground plane (unit length; world forward when pointing straight up).
inline Vector3 flatForward(const Transform& t) {
    Vector3 f = t.forward();
    f.y = 0;
    Vector3 n = f.normalized();
    return n.sqrMagnitude() > 0.5f ? n : Vector3::forward();
}

inline float yawOf(const Transform& t) {
    Vector3 f = flatForward(t);
    return Mathf::repeatAngle(std::atan2(f.x, f.z) * Mathf::Rad2Deg);
}

// Angular velocity (rad/s) that turns `current` towards `target` within about 1 / rate s,
// leaving the yaw part to the caller.
inline Vector3 uprightCorrection(const Quaternion& current, const Quaternion& target, float rate) {
    Quaternion d = (target * Quaternion::inverse(current)).normalized();
    if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
    float s = std::sqrt(std::max(0.0f, 1 - d.w * d.w));
    if (s < 1e-5f) return {};
    float angle = 2 * std::acos(Mathf::clamp(d.w, -1.0f, 1.0f));
    Vector3 axis{d.x / s, d.y / s, d.z / s};
    return axis * (angle * rate);
}

// Sets the yaw rate and pulls pitch and roll towards the wanted ones: arcade vehicles stay on
// their wheels or keel.
inline void steerUpright(Rigidbody& rb, float yawRateDeg, float pitchDeg, float rollDeg, float rate) {
    Transform& t = rb.transform();
    Quaternion want = Quaternion::euler(pitchDeg, yawOf(t), rollDeg);
    Vector3 w = uprightCorrection(t.rotation(), want, rate);
    w.y = yawRateDeg * Mathf::Deg2Rad;
    rb.setAngularVelocity(w);
}

}  // namespace engine::kit
