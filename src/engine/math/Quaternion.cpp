/*
 * Builds rotations from angles, axes, directions or pairs of vectors, combines and blends them,
 * and turns them back into Euler angles. The constructors feed the two products, and those
 * formulas assume unit quaternions, so results that may drift in length pass through normalized().
 * q and -q are the same rotation, which is why the blends and angle() look at the sign of the dot
 * product first. euler() and eulerAngles() share one axis order and must change together.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

// The half angle is used because a rotation multiplies by q on both sides of the vector. For 90
// degrees about up, half is 45 degrees and the result is (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::angleAxis(float deg, const Vector3& axisIn) {
    Vector3 axis = axisIn.normalized();
    float half = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz
    return angleAxis(yDeg, Vector3::up()) * angleAxis(xDeg, Vector3::right()) * angleAxis(zDeg, Vector3::forward());
}

// Composes rotations right to left: (a * b) * v turns v by b first, then by a. The result is not
// renormalized here.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = q v q^-1, expanded
    Vector3 u{x, y, z};
    // Two cross products replace two quaternion products; this holds for unit length only. With 90
    // degrees about up and v = forward (0, 0, 1), t is (1.4142, 0, 0), t * w adds (1, 0, 0) and
    // the last cross adds (0, 0, -1), giving right (1, 0, 0).
    Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * w + Vector3::cross(u, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion of almost no length has no direction to keep, and dividing by m would give
    // infinities or NaN.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of euler(): R = Ry * Rx * Rz. Row/column terms of the rotation matrix.
    Quaternion q = normalized();
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // -sin(pitch)
    // Rounding can push the term just past 1, where asin would return NaN.
    float sx = Mathf::clamp(-m12, -1.0f, 1.0f);
    float pitch, yaw, roll;
    if (std::fabs(sx) > 0.99999f) {
        // Gimbal lock: fold roll into yaw.
        pitch = sx > 0 ? 90.0f : -90.0f;
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        yaw = std::atan2(-m20, m00) * Mathf::Rad2Deg;
        roll = 0;
    } else {
        pitch = std::asin(sx) * Mathf::Rad2Deg;
        // These four terms each carry a factor cos(pitch), which cancels inside atan2. Near 90
        // degrees of pitch it vanishes and both angles become noise, hence the separate branch
        // above, taken from about 89.74 degrees.
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        yaw = std::atan2(m02, m22) * Mathf::Rad2Deg;
        roll = std::atan2(m10, m11) * Mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        float r = Mathf::repeatAngle(a);
        // Values within 1e-4 of 0 or 360 become exactly 0, so rounding noise around zero does not
        // read as 359.9999.
        return std::fabs(r - 360.0f) < 1e-4f || std::fabs(r) < 1e-4f ? 0.0f : r;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quaternion Quaternion::lookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = forwardIn.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    // up x forward gives right in this frame. The result is zero when up is zero or parallel to
    // forward.
    Vector3 r = Vector3::cross(upIn, f).normalized();
    if (r.sqrMagnitude() < 1e-12f) {
        // forward parallel to up: pick any perpendicular right
        r = Vector3::cross(Vector3::forward(), f).normalized();
        if (r.sqrMagnitude() < 1e-12f) r = Vector3::right();
    }
    Vector3 u = Vector3::cross(f, r);
    // Rotation matrix columns r, u, f -> quaternion
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a quaternion component that is at least one half, so s is
    // never below 2 (up to rounding). For the identity matrix tr is 3, s is 4 and w is 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::dot(a, b);
    if (d > 0.999999f) return identity();
    if (d < -0.999999f) {
        // Opposite vectors have no unique axis, so any perpendicular one serves; up takes over
        // when a lies along right.
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::cross(a, b);
    // The cross product has length sin and w is 1 + cos, which normalizes to the half-angle form
    // without trigonometry. At 90 degrees both are 1 and become 0.7071. A zero input vector ends
    // here as identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::slerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosom = dot(a, b);
    // Flipping b keeps its rotation but makes the blend take the shorter arc.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // Close together, sinom nears zero and the division loses precision, so plain linear weights
    // are used and the final normalize restores the length.
    if (cosom > 0.9995f) {
        s0 = 1.0f - t;
        s1 = t;
    } else {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1}.normalized();
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
    return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::clamp01(t);
    Quaternion b = dot(a, bIn) < 0 ? Quaternion{-bIn.x, -bIn.y, -bIn.z, -bIn.w} : bIn;
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as zero degrees apart.
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    if (d > 1.0f) d = 1.0f;
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::rotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg) {
    float ang = angle(from, to);
    // Also keeps the division below away from zero. For 90 degrees apart and maxDeg 30, t is 1/3;
    // a negative maxDeg turns away from the target.
    if (ang < 1e-4f) return to;
    return slerpUnclamped(from, to, std::min(1.0f, maxDeg / ang));
}

}  // namespace engine
