#include "platform/canvas/CanvasSpace.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"

namespace Zarn::Platform {

std::optional<Vector3> CanvasSpace::ScreenToWorld(const Node& plane, Vector2 screenPoint, const Ref<Camera>& camera) {
    const Vector3 origin = plane.position();
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{Vector3::From(screenPoint, origin.z - 1)};
    return ray.HitPlane(origin, plane.rotation() * Vector3::forward());
}

std::optional<Vector2> CanvasSpace::ScreenToLocal(const Node& plane, Vector2 screenPoint, const Ref<Camera>& camera) {
    const std::optional<Vector3> world = ScreenToWorld(plane, screenPoint, camera);
    const Matrix4x4& toWorld = plane.localToWorld();
    const Vector3 right = toWorld.MultiplyVector(Vector3::right());
    const Vector3 up = toWorld.MultiplyVector(Vector3::up());
    const Vector3 normal = Vector3::Cross(right, up);
    const float area = normal.sqrMagnitude();
    if (!world || !(area > 0)) return std::nullopt;

    // Solved within the plane, since a rectangle's scale along z may well be 0.
    const Vector3 offset = *world - plane.position();
    return Vector2{Vector3::Dot(Vector3::Cross(offset, up), normal),
                   Vector3::Dot(Vector3::Cross(right, offset), normal)} /
           area;
}

Vector2 CanvasSpace::WorldToScreen(Vector3 worldPoint, const Ref<Camera>& camera) {
    return (camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint).xy();
}

bool CanvasSpace::Contains(const RectNode& rect, Vector2 screenPoint, const Ref<Camera>& camera) {
    const std::optional<Vector2> local = ScreenToLocal(rect, screenPoint, camera);
    return local && rect.rect().Contains(*local);
}

Rect CanvasSpace::Bounds(const Rect& rect, const Matrix4x4& transform) {
    const Vector2 centre = transform.MultiplyAffine(Vector3::From(rect.center())).xy();
    const Vector3 across = transform.MultiplyVector({rect.width / 2, 0, 0});
    const Vector3 up = transform.MultiplyVector({0, rect.height / 2, 0});
    const Vector2 reach{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    return Rect::MinMax(centre - reach, centre + reach);
}

Rect CanvasSpace::WorldEdges(const RectNode& rect) {
    const Vector2 origin = rect.position().xy();
    const Vector2 scale = rect.lossyScale().xy();
    return Rect::MinMax(origin + Vector2::Scale(rect.rect().min(), scale),
                        origin + Vector2::Scale(rect.rect().max(), scale));
}

Rect CanvasSpace::Intersection(const Rect& a, const Rect& b) {
    return Rect::MinMax({std::max(a.x, b.x), std::max(a.y, b.y)},
                        {std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)});
}

void CanvasSpace::Describe(TypeBuilder<CanvasSpace>& type) {
    type.StaticMethod("WorldToScreen", &CanvasSpace::WorldToScreen)
        .StaticMethod("ScreenToLocal", [](const Ref<Node>& plane, Vector2 point, const Ref<Camera>& camera) {
            return ScreenToLocal(*plane, point, camera);
        });
}

}  // namespace Zarn::Platform
