/*
 * Builds and applies the 4x4 transforms that take points from object space through world and view
 * space to clip space. The builders start from the identity that a default Matrix4 holds and
 * overwrite just the cells they need, so a cell not mentioned keeps its 0 or 1. Results combine
 * through operator*, where the right-hand matrix acts first, and points or directions then go
 * through one of the multiply functions, which differ in how they treat translation and w. Nothing
 * is shared between calls; each result is a new value.
 */
#include "engine/render/Matrix4.h"

#include <cmath>

namespace engine {

Matrix4 Matrix4::translate(const Vector3& t) {
    Matrix4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::scale(const Vector3& s) {
    Matrix4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

// Expects a unit quaternion; another length would bring scaling or skew into the matrix. A quarter
// turn about y has y = w = 0.707, so at(0, 2) becomes 1 and at(2, 0) becomes -1, and +z turns to
// +x.
Matrix4 Matrix4::rotate(const Quaternion& q) {
    Matrix4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - z * w);
    r.at(0, 2) = 2 * (x * z + y * w);
    r.at(1, 0) = 2 * (x * y + z * w);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - x * w);
    r.at(2, 0) = 2 * (x * z - y * w);
    r.at(2, 1) = 2 * (y * z + x * w);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

// Gives the same matrix as translate(t) * rotate(q) * scale(s) without two full multiplications.
// Scaling the columns of the rotation applies the scale along the object's own axes, before it is
// rotated; scaling rows would stretch along the parent's axes. The translation goes in last and
// stays unscaled.
Matrix4 Matrix4::trs(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4 r = rotate(q);
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::perspective(float fovYDeg, float aspect, float n, float f) {
    Matrix4 r;
    // Cotangent of half the vertical angle: 90 degrees gives 1, so a point as high as it is deep
    // lands on the top edge.
    float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    r.at(0, 0) = t / (aspect > 1e-6f ? aspect : 1.0f);
    r.at(1, 1) = t;
    // +z forward: w = z, depth maps near -> -1, far -> +1.
    r.at(2, 2) = (f + n) / (f - n);
    // With n = 1 and f = 3 the depth row is 2z - 3. After the division by w = z, z = 1 gives -1, z
    // = 2 gives 0.5 and z = 3 gives 1, so precision gathers near the camera. The planes must
    // differ, or this divides by zero.
    r.at(2, 3) = -2 * f * n / (f - n);
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
}

Matrix4 Matrix4::orthographic(float halfHeight, float aspect, float n, float f) {
    Matrix4 r;
    float hh = halfHeight > 1e-6f ? halfHeight : 1e-6f;
    r.at(0, 0) = 1.0f / (hh * aspect);
    r.at(1, 1) = 1.0f / hh;
    // Depth is linear here because w stays 1: with n = 1 and f = 3, z = 2 lands at 0, halfway.
    r.at(2, 2) = 2.0f / (f - n);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

// Maps l..rt and b..t to -1..1. Passing a bottom larger than the top flips y: b = 100 and t = 0
// put y = 0 at +1, the top edge.
Matrix4 Matrix4::ortho2D(float l, float rt, float b, float t) {
    Matrix4 r;
    r.at(0, 0) = 2.0f / (rt - l);
    r.at(1, 1) = 2.0f / (t - b);
    r.at(2, 2) = -1;
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    return r;
}

// Sums into a separate result, so an operand may also be the target, as in a = a * b.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
            r.at(rr, c) = s;
        }
    return r;
}

void Matrix4::multiplyPoint4(const Vector3& p, float out[4]) const {
    for (int rr = 0; rr < 4; ++rr) out[rr] = at(rr, 0) * p.x + at(rr, 1) * p.y + at(rr, 2) * p.z + at(rr, 3);
}

Vector3 Matrix4::multiplyPoint(const Vector3& p) const {
    float o[4];
    multiplyPoint4(p, o);
    // Keeps a w of about zero from dividing by zero. A clearly negative w keeps its sign, so
    // points behind a perspective camera come out mirrored.
    float w = std::fabs(o[3]) > 1e-12f ? o[3] : 1e-12f;
    return {o[0] / w, o[1] / w, o[2] / w};
}

Vector3 Matrix4::multiplyPoint3x4(const Vector3& p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, as a direction has no position. Scale still applies, so the
// result may need normalizing.
Vector3 Matrix4::multiplyVector(const Vector3& v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4 Matrix4::transposed() const {
    Matrix4 r;
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) r.at(a, b) = at(b, a);
    return r;
}

// Divides the adjugate by the determinant. The layout of inv matches m.
Matrix4 Matrix4::inverse() const {
    // Cofactor expansion; fine for the handful of matrices a frame needs.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses four cofactors already computed, so it must come after them.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 r;
    // A singular matrix yields the identity, with no error reported. Very small scales count as
    // singular too: 1e-7 on each axis gives a determinant of 1e-21.
    if (std::fabs(det) < 1e-20f) return r;
    float id = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
    return r;
}

}  // namespace engine
