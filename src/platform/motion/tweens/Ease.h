#pragma once

#include <string_view>

namespace Zarn::Platform {

/// How a tween's progress follows its time. `Unset` is the default easing, `OutQuad`.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The progress at `time`, which runs from 0 to 1. It is exactly 0 and 1 at the ends, and may overshoot between them.
float Eased(Ease ease, float time);

/// Raises `FormatError`.
Ease EaseNamed(std::string_view name);

void RegisterEase();

}  // namespace Zarn::Platform
