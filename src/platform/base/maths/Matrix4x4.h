#pragma once

#include <array>

#include "platform/base/maths/Quaternion.h"

namespace Zarn::Platform {

/// Transforms column vectors, and is stored column by column. The identity by default.
struct Matrix4x4 {
    std::array<float, 16> cells{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    /// Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);

    float& operator()(int row, int column) { return cells[column * 4 + row]; }
    float operator()(int row, int column) const { return cells[column * 4 + row]; }

    /// All zeros when there is none.
    Matrix4x4 inverse() const;

    /// Leaves the translation out.
    Vector3 MultiplyVector(Vector3 v) const {
        return {cells[0] * v.x + cells[4] * v.y + cells[8] * v.z, cells[1] * v.x + cells[5] * v.y + cells[9] * v.z,
                cells[2] * v.x + cells[6] * v.y + cells[10] * v.z};
    }
    /// For matrices without a projection.
    Vector3 MultiplyAffine(Vector3 point) const {
        return MultiplyVector(point) + Vector3{cells[12], cells[13], cells[14]};
    }
    /// Divides by w.
    Vector3 MultiplyPoint(Vector3 point) const;

    Matrix4x4 operator*(const Matrix4x4& other) const;
    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace Zarn::Platform
