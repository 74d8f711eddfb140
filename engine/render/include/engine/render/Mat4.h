#pragma once
// A 4x4 float matrix, column-major (as GL takes it). Only what a 2D renderer needs: orthographic
// projections and translate/rotate-about-z/scale transforms.
#include <array>

#include "engine/base/Math.h"

namespace engine {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // m[column * 4 + row]

    static Mat4 Identity() { return {}; }
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ = -1, float farZ = 1);
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    static Mat4 RotateZ(float radians);
    // Translate * RotateZ * Scale: the local-to-parent matrix of a 2D transform.
    static Mat4 TRS(Vec3 position, float zRadians, Vec3 scale);

    Mat4 operator*(const Mat4& o) const;
    // Point transform (w = 1), result divided by w.
    Vec3 TransformPoint(Vec3 p) const;
    // The x/y part of an affine transform, fast path for sprite corners (ignores z and w).
    Vec2 TransformPoint2D(Vec2 p) const {
        return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
    }
    // General inverse; the identity for a singular matrix.
    Mat4 Inverse() const;
    bool operator==(const Mat4&) const = default;
};

} // namespace engine
