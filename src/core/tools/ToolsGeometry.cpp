/*
 * Static vector helpers: points on a quadratic curve, an angle measured through the full circle,
 * rotation about a centre, and conversions between screen and world that go to the given camera.
 * The functions keep no state between calls. DescribeGeometry registers them, marking the pure
 * maths for any thread and leaving the two camera conversions without that mark.
 */
#include "core/tools/Tools.h"
#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"

namespace Zarn {

Vector3 Tools::GetBezierPoint(float t, Vector3 start, Vector3 center, Vector3 end) {
    const float u = 1 - t;
    return u * u * start + 2 * t * u * center + t * t * end;
}

// The same curve as GetBezierPoint, reached by interpolating twice. Neither clamps t, so values
// outside 0 to 1 run on past the end points.
Vector3 Tools::GetBezier2Point(float t, Vector3 start, Vector3 center, Vector3 end) {
    using Maths::LerpUnclamped;
    return LerpUnclamped(LerpUnclamped(start, center, t), LerpUnclamped(center, end, t), t);
}

// Counter-clockwise turn about z: from (1, 0) to (0, 1) gives 90, to (0, -1) gives 270. Equal
// directions give 360, not 0.
float Tools::Angle360(Vector3 from_, Vector3 to_) {
    const float angle = Vector3::Angle(from_, to_);
    return Vector3::Cross(from_, to_).z > 0 ? angle : 360 - angle;
}

Vector3 Tools::RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle) {
    return center + Quaternion::AngleAxis(angle, axis) * (position - center);
}

Vector3 Tools::ScreenToWorldPoint(const Ref<Camera>& camera, Vector3 screenPos) {
    return camera->ScreenToWorldPoint(screenPos);
}

Vector3 Tools::WorldToScreenPoint(const Ref<Camera>& camera, Vector3 worldPos) {
    return camera->WorldToScreenPoint(worldPos);
}

void Tools::DescribeGeometry(TypeBuilder<Tools>& type) {
    type.StaticMethod("GetBezierPoint", &GetBezierPoint).AnyThread();
    type.StaticMethod("GetBezier2Point", &GetBezier2Point).AnyThread();
    type.StaticMethod("Angle360", &Angle360).AnyThread();
    type.StaticMethod("RotateRound", &RotateRound).AnyThread();
    type.StaticMethod("ScreenToWorldPoint", &ScreenToWorldPoint)
        .StaticMethod("WorldToScreenPoint", &WorldToScreenPoint);
}

}  // namespace Zarn
