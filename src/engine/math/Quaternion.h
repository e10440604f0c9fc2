#pragma once
#include "engine/math/Vector.h"

namespace engine {

// Rotation as a unit quaternion. Euler angles are in degrees, applied z, then x, then y
// (roll, pitch, yaw), in a left-handed, y-up frame.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    static Quaternion euler(const Vector3& e) { return euler(e.x, e.y, e.z); }
    static Quaternion angleAxis(float deg, const Vector3& axis);
    static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion fromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg);
    static float dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float angle(const Quaternion& a, const Quaternion& b);
    static Quaternion inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

    // Euler angles in degrees, each wrapped into [0, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const;
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;
    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

}  // namespace engine
