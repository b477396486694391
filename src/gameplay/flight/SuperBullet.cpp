/*
 * Flies a cubic curve in the x-y plane with two randomly placed inner control points. StartMove
 * draws them and launches the flight, and B_Update then evaluates the curve and turns the image
 * along the step just made. The curve is built from repeated linear blends: Linear feeds
 * Quadratic, which feeds cubicBezier. The tangent methods take differences of the same blends and
 * share m_tangentAngle.
 */
#include "gameplay/flight/SuperBullet.h"

#include <algorithm>

#include "core/tools/Tools.h"
#include "gameplay/CallAndClear.h"
#include "platform/base/maths/Maths.h"
#include "platform/base/maths/Random.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

constexpr float kWidestRatioRange = 0.5f;
/// Not pi: scripts are tuned to the angles that this gives.
constexpr float kHalfTurn = 3.14f;

}  // namespace

void SuperBullet::InitBullet(float time, float xRatioRange, float yDisRange) {
    isTimeScale = true;
    m_duration = time;
    m_xRatioRange = std::min(xRatioRange, kWidestRatioRange);
    m_yDisRange = yDisRange;
}

void SuperBullet::StartMove(Vector2 start, Vector2 end, Action call, bool isRotate) {
    if (AreOnePlace(Vector3::From(start), Vector3::From(end))) return CallAndClear(call);
    // Both ends must be set before the inner points are drawn, because RandomPointNear reads them.
    m_lastPosition = startPos = Vector3::From(start);
    endPos = Vector3::From(end);
    const Vector2 nearEnd = CreateRandomEndPoint();  // First, which a seeded replay depends on.
    m_points = {start, CreateRandomMidPoint(), nearEnd, end};
    m_timer = 0;
    Launch(startPos, std::move(call), isRotate);
    Face(endPos - startPos);
}

void SuperBullet::B_Update() {
    m_timer += FrameTime();
    // Lands before the division, so a duration of 0 ends on the first step.
    if (!(m_timer < m_duration)) return Land();
    const Vector3 next = formula(m_timer / m_duration);
    node()->set_position(next);
    // The exchange returns the previous position and stores the new one, so the heading follows
    // the distance covered in this step.
    Face(next - std::exchange(m_lastPosition, next));
    CheckAheadTime(m_timer, m_duration);
}

Vector2 SuperBullet::RandomPointNear(float share) const {
    const Vector3 line = endPos - startPos;
    const Vector3 left = Tools::RotateRound(line, {}, Vector3::forward(), 90).normalized();
    // The shift is drawn before the sideways offset; swapping the two would change the curves that
    // a seed gives.
    const float shift = Random::Range(-m_xRatioRange / 2, m_xRatioRange / 2);
    const float aside = Random::Range(-m_yDisRange, m_yDisRange);
    // From (0, 0) to (10, 0) with share 0.25, shift 0.1 and aside 2, the point is 3.5 along the
    // line and 2 to its left.
    return (startPos + line * (share + shift) + left * aside).xy();
}

Vector2 SuperBullet::Linear(std::size_t first, float t) const {
    // `first` may be 0 to 2 here and 0 or 1 in Quadratic, as m_points holds four points. Outside 0
    // to 1, t extends the curve.
    return Maths::LerpUnclamped(m_points[first], m_points[first + 1], t);
}

Vector2 SuperBullet::Quadratic(std::size_t first, float t) const {
    return Maths::LerpUnclamped(Linear(first, t), Linear(first + 1, t), t);
}

Vector3 SuperBullet::quardaticBezier(float t) const {
    return Vector3::From(Quadratic(0, t));
}

Vector3 SuperBullet::cubicBezier(float t) const {
    return Vector3::From(Maths::LerpUnclamped(Quadratic(0, t), Quadratic(1, t), t));
}

Vector3 SuperBullet::quardaticBezierTangent(float t) {
    return AnglesOf(Linear(1, t) - Linear(0, t));
}

Vector3 SuperBullet::cubicBezierTangent(float t) {
    // The difference has the direction of the curve's derivative but not its length, which
    // AnglesOf normalizes away.
    return AnglesOf(Quadratic(1, t) - Quadratic(0, t));
}

Vector3 SuperBullet::AnglesOf(Vector2 tangent) {
    const auto [x, y] = tangent.normalized();
    // The arctangent covers only the right half, so a negative x adds half a turn. A tangent of
    // (1, 1) gives about 45 and returns about -45; (-1, 1) gives about 135 and returns about 45.
    if (x != 0) m_tangentAngle = std::atan(y / x) * 180 / kHalfTurn + (x < 0 ? 180.0f : 0.0f);
    return {0, 0, m_tangentAngle - 90};
}

Vector3 SuperBullet::GetVerticalDir(Vector3 dir) {
    if (dir.z == 0) return {0, 0, -1};
    // The dot product with `dir` is -z + z, which is 0: (1, 0, 2) gives (-2, 0, 1) before
    // normalizing. When x is 0 or tiny the ratio overflows, and only its sign is kept, as a unit
    // vector along x.
    const Vector3 across{-dir.z / dir.x, 0, 1};
    return std::isinf(across.sqrMagnitude()) ? Vector3{std::copysign(1.0f, across.x), 0, 0} : across.normalized();
}

void SuperBullet::Describe(TypeBuilder<SuperBullet>& type) {
    using T = SuperBullet;
    type.Base<Projectile>()
        .Field("startPos", &T::startPos)
        .Field("endPos", &T::endPos)
        .Field("m_xRatioRange", &T::m_xRatioRange)
        .Field("m_yDisRange", &T::m_yDisRange)
        .Method("InitBullet", &T::InitBullet)
        .Method("StartMove", &T::StartMove)
        .Method("CreateRandomMidPoint", &T::CreateRandomMidPoint)
        .Method("CreateRandomEndPoint", &T::CreateRandomEndPoint)
        .Method("formula", &T::formula)
        .Method("quardaticBezier", &T::quardaticBezier)
        .Method("cubicBezier", &T::cubicBezier)
        .Method("quardaticBezierTangent", &T::quardaticBezierTangent)
        .Method("cubicBezierTangent", &T::cubicBezierTangent)
        .StaticMethod("GetVerticalDir", &T::GetVerticalDir);
}

}  // namespace Zarn
