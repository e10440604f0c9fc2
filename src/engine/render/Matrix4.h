#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// A 4x4 matrix, column-major (m[col * 4 + row]) so it can be handed to OpenGL as is. Points are
// column vectors: p' = M * p.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    static Matrix4 translate(const Vector3& t);
    static Matrix4 scale(const Vector3& s);
    static Matrix4 rotate(const Quaternion& q);
    static Matrix4 trs(const Vector3& t, const Quaternion& r, const Vector3& s);
    // View space is left-handed like the world: x right, y up, +z into the screen. Both
    // projections map it to OpenGL clip space (depth -1 at near, +1 at far).
    static Matrix4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4 orthographic(float halfHeight, float aspect, float zNear, float zFar);
    static Matrix4 ortho2D(float left, float right, float bottom, float top);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Matrix4 operator*(const Matrix4& o) const;
    // Full projective transform (divides by w).
    Vector3 multiplyPoint(const Vector3& p) const;
    // Affine transform (ignores the last row).
    Vector3 multiplyPoint3x4(const Vector3& p) const;
    Vector3 multiplyVector(const Vector3& v) const;
    // Returns the clip-space w of a point as well.
    void multiplyPoint4(const Vector3& p, float out[4]) const;
    Matrix4 inverse() const;
    Matrix4 transposed() const;
};

}  // namespace engine
