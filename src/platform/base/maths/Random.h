#pragma once

#include <cstdint>

#include "platform/base/maths/Vectors.h"

namespace Zarn::Platform {

/// The game's random source. The same seed gives the same numbers on every device. Any thread; not for secrets.
class Random {
public:
    static void Seed(std::uint64_t seed);

    /// Both ends included.
    static float Range(float least, float most);
    /// `end` is excluded; an empty range gives `first`.
    static int Range(int first, int end);
    /// From 0 to 1, both included.
    static float value();
    static Vector3 insideUnitSphere();
};

}  // namespace Zarn::Platform
