#pragma once

#include <array>
#include <optional>

#include "platform/render/Camera.h"

namespace Zarn::Platform {

/// A box or a sphere in the world. Flat colliders are these too, centred on z = 0.
struct Shape {
    Vector3 center;
    bool isRound = false;
    float radius = 0;
    std::array<Vector3, 3> axes{Vector3::right(), Vector3::up(), Vector3::forward()};  ///< A box's, of length 1.
    std::array<float, 3> halfSizes{};

    /// Half its extent along `direction`, times that direction's length.
    float ReachAlong(Vector3 direction) const;
    /// Touching counts.
    bool Overlaps(const Shape& other) const;
    /// How far along the ray, whose direction has length 1, it is entered; 0 when the ray starts inside.
    std::optional<float> Hit(const Ray& ray) const;
};

}  // namespace Zarn::Platform
