#pragma once

#include <vector>

#include "platform/base/maths/Color.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

struct GradientKey {
    Color color = Color::white();
    float time = 0;

    bool operator==(const GradientKey&) const = default;
    static void Describe(TypeBuilder<GradientKey>& type);
};

/// Colours, alpha included, that blend into one another between their keys.
struct Gradient {
    std::vector<GradientKey> colorKeys;  ///< By rising time, as a rule from 0 to 1.

    /// Beyond the keys the nearest holds. White when there is none.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;
    static void Describe(TypeBuilder<Gradient>& type);
};

}  // namespace Zarn::Platform
