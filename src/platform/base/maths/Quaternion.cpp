#include "platform/base/maths/Quaternion.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/base/maths/Maths.h"

namespace Zarn::Platform {
namespace {

Quaternion FromLibrary(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

Quaternion AboutUnitAxis(float degrees, Vector3 axis) {
    const float half = degrees * Maths::kDegToRad / 2;
    const Vector3 part = axis * std::sin(half);
    return {part.x, part.y, part.z, std::cos(half)};
}

float ToPositiveDegrees(float radians) {
    constexpr float kRoundingSlack = 1e-4f;
    const float degrees = radians * Maths::kRadToDeg;
    return degrees < -kRoundingSlack ? degrees + 360 : degrees < 0 ? 0 : degrees;
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
    const Quaternion roll = AboutUnitAxis(degrees.z, Vector3::forward());
    if (degrees.x == 0 && degrees.y == 0) return roll;
    return AboutUnitAxis(degrees.y, Vector3::up()) * AboutUnitAxis(degrees.x, Vector3::right()) * roll;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    return unit == Vector3::zero() ? identity() : AboutUnitAxis(degrees, unit);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = forward.normalized();
    if (z == Vector3::zero()) return identity();

    Vector3 x = Vector3::Cross(up, z).normalized();
    if (x == Vector3::zero()) x = Vector3::Cross(Vector3::up(), z).normalized();
    if (x == Vector3::zero()) x = Vector3::right();
    const Vector3 y = Vector3::Cross(z, x);
    return FromLibrary(glm::quat_cast(glm::mat3(x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z)));
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
    const glm::quat a(from.w, from.x, from.y, from.z);
    const glm::quat b(to.w, to.x, to.y, to.z);
    return FromLibrary(glm::normalize(glm::slerp(a, b, Maths::Clamp01(t))));
}

Vector3 Quaternion::eulerAngles() const {
    constexpr float kGimbalLock = 0.999999f;
    const float sinPitch = Maths::Clamp(2 * (w * x - y * z), -1.0f, 1.0f);
    const float pitch = ToPositiveDegrees(std::asin(sinPitch));
    if (std::abs(sinPitch) > kGimbalLock) {
        return {pitch, ToPositiveDegrees(std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z))), 0};
    }
    return {pitch, ToPositiveDegrees(std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y))),
            ToPositiveDegrees(std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)))};
}

std::string Quaternion::ToString() const {
    return Vector4{x, y, z, w}.ToString();
}

}  // namespace Zarn::Platform
