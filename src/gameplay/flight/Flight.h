#pragma once

#include "core/Shell.h"
#include "platform/base/maths/Vectors.h"

namespace Zarn {

/// Where a projectile's image points at rotation zero, unless its template says otherwise.
inline constexpr Vector3 kDefaultForward{-1, 0, 0};

/// A move between such points is not run; its callbacks are called at once.
inline bool AreOnePlace(Vector3 start, Vector3 end) {
    return Vector3::Distance(start, end) < 1e-6f;
}

}  // namespace Zarn
