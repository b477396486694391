#pragma once

#include "platform/base/maths/Vectors.h"

namespace Zarn::Platform {

/// A rotation. A positive angle about z turns +x towards +y.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion identity() { return {}; }
    /// Turns about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Turns +z onto `forward`, with +y as near to `up` as it can be.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    /// Along the shorter arc; `t` is clamped.
    static Quaternion Slerp(Quaternion from, Quaternion to, float t);
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

    /// Each in [0, 360).
    Vector3 eulerAngles() const;
    std::string ToString() const;

    /// `b` first, then `a`.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(Quaternion q, Vector3 point) {
        const Vector3 axis{q.x, q.y, q.z};
        const Vector3 twice = 2 * Vector3::Cross(axis, point);
        return point + q.w * twice + Vector3::Cross(axis, twice);
    }
    bool operator==(const Quaternion&) const = default;
};

}  // namespace Zarn::Platform
