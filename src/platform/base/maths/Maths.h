#pragma once

#include <cmath>
#include <limits>
#include <numbers>

namespace Zarn::Platform::Maths {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 57.29578f;

/// Unlike `std::clamp`, it accepts bounds in the wrong order.
template <class T>
constexpr T Clamp(T value, T least, T most) {
    return value < least ? least : value > most ? most : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// For numbers, vectors and colours alike.
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Truncates. Unlike a cast it is defined for every number: NaN gives 0, and what does not fit the nearest bound.
inline int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
}

inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

/// Halves go to the even neighbour.
inline int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

}  // namespace Zarn::Platform::Maths
