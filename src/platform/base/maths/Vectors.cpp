#include "platform/base/maths/Vectors.h"

#include "platform/base/maths/Maths.h"
#include "platform/base/text/Format.h"

namespace Zarn::Platform {
namespace {

constexpr float kShortestDirection = 1e-5f;
constexpr float kSmallestLengthProduct = 1e-15f;

}  // namespace

Vector2 Vector2::normalized() const {
    return Vector3::From(*this).normalized().xy();
}

std::string Vector2::ToString() const {
    return Format("({0}, {1})", x, y);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float lengths = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (lengths < kSmallestLengthProduct) return 0;
    return std::acos(Maths::Clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * Maths::kRadToDeg;
}

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > kShortestDirection ? *this / length : zero();
}

std::string Vector3::ToString() const {
    return Format("({0}, {1}, {2})", x, y, z);
}

std::string Vector4::ToString() const {
    return Format("({0}, {1}, {2}, {3})", x, y, z, w);
}

}  // namespace Zarn::Platform
