/*
 * Looks up a colour between timed keys and registers both value types for reflection. The lookup
 * relies on the keys being in rising order and does not sort them.
 */
#include "platform/canvas/graphics/Gradient.h"

#include <algorithm>

#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void GradientKey::Describe(TypeBuilder<GradientKey>& type) {
    type.ValueType()
        .Factory([](Color color, float time) { return GradientKey{color, time}; })
        .Field("color", &GradientKey::color)
        .Field("time", &GradientKey::time);
}

Color Gradient::Evaluate(float time) const {
    if (colorKeys.empty()) return Color::white();
    // The strict comparison means the key before this one is not later than `time`, so the divisor
    // below stays above zero. With keys at 0.2 and 0.6, a time of 0.3 blends by 0.1 / 0.4 = 0.25.
    const auto next = std::ranges::find_if(colorKeys, [&](const GradientKey& key) { return key.time > time; });
    if (next == colorKeys.begin()) return next->color;
    const GradientKey& last = *std::prev(next);
    if (next == colorKeys.end()) return last.color;
    return Maths::Lerp(last.color, next->color, (time - last.time) / (next->time - last.time));
}

void Gradient::Describe(TypeBuilder<Gradient>& type) {
    type.ValueType()
        .Factory([](Color from, Color to) { return Gradient{{{from, 0}, {to, 1}}}; })
        .Field("colorKeys", &Gradient::colorKeys)
        .Method("Evaluate", &Gradient::Evaluate);
}

}  // namespace Zarn::Platform
