/*
 * Turns a camera's settings and its node's pose into matrices and conversions between world and
 * screen, and keeps the render loop's list of enabled cameras. ViewHeightAt is the common base of
 * the projection matrix and the point conversions. Those conversions do not use the projection
 * matrix, so a change to the projection has to be made in both.
 */
#include "platform/render/Camera.h"

#include "platform/base/maths/Maths.h"
#include "platform/device/display/Screen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/RenderLoop.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

std::optional<Vector3> Ray::HitPlane(Vector3 point, Vector3 normal) const {
    constexpr float kLeastSlope = 1e-6f;
    const float slope = Vector3::Dot(direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero. For a ray from height 10
    // straight down to the plane at 0 with an upward normal, the slope is -1 and the distance -10
    // / -1 = 10. A negative distance means that the plane lies behind the origin.
    if (std::abs(slope) < kLeastSlope) return std::nullopt;
    const float distance = Vector3::Dot(point - origin, normal) / slope;
    return distance >= 0 ? std::optional(GetPoint(distance)) : std::nullopt;
}

Ref<Camera> Camera::main() {
    for (const Ref<Camera>& camera : all()) {
        if (camera->sceneObject()->tag() == kMainTag) return camera;
    }
    return nullptr;
}

// This is the live list: enabling or disabling a camera while looping over it invalidates the
// iterators.
const std::vector<Ref<Camera>>& Camera::all() {
    return Engine::Service<RenderLoop>().cameras;
}

void Camera::OnEnabled() {
    Engine::Service<RenderLoop>().cameras.emplace_back(this);
}

void Camera::OnDisabled() {
    std::erase(Engine::Service<RenderLoop>().cameras, this);
}

Vector2 Camera::pixelSize() const {
    if (!targetTexture) return Screen::size();
    return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
}

float Camera::aspect() const {
    const Vector2 size = pixelSize();
    return size.x / size.y;
}

float Camera::ViewHeightAt(float distance) const {
    // The orthographic size is half the height, and distance plays no part there. In perspective,
    // a field of view of 60 degrees at distance 10 gives 2 * 10 * tan(30°), about 11.55.
    return 2 * (orthographic ? orthographicSize : distance * std::tan(fieldOfView * Maths::kDegToRad / 2));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (m_viewOverride) return *m_viewOverride;
    // The node looks along +z but view space looks along -z, hence the flipped axis: a point 5
    // ahead gets z = -5. The node's scale is left out.
    return Matrix4x4::TRS(node()->position(), node()->rotation(), {1, 1, -1}).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float range = farClipPlane - nearClipPlane;
    Matrix4x4 projection;
    // Depth runs from -1 at the near plane to 1 at the far plane in both branches. In perspective
    // the last row puts the distance ahead into w, which the later division uses.
    projection(1, 1) = 2 / ViewHeightAt(1);
    projection(0, 0) = projection(1, 1) / aspect();
    if (orthographic) {
        projection(2, 2) = -2 / range;
        projection(2, 3) = -(farClipPlane + nearClipPlane) / range;
    } else {
        projection(2, 2) = -(farClipPlane + nearClipPlane) / range;
        projection(2, 3) = -2 * farClipPlane * nearClipPlane / range;
        projection(3, 2) = -1;
        projection(3, 3) = 0;
    }
    return projection;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 seen = worldToCameraMatrix().MultiplyAffine(world);
    const float viewHeight = ViewHeightAt(-seen.z);
    // In perspective the height is 0 in the camera's own plane, and the division below would fail.
    // With an orthographic size of 5 on 1080 pixels, one unit covers 108 pixels. The resulting z
    // is the distance ahead, negative behind the camera.
    if (viewHeight == 0) return {};
    const Vector2 size = pixelSize();
    return Vector3::From(size / 2 + seen.xy() * (size.y / viewHeight), -seen.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 size = pixelSize();
    // Here z is a distance in world units. In perspective, z = 0 gives the camera's position for
    // every pixel.
    const Vector2 seen = (screen.xy() - size / 2) * (ViewHeightAt(screen.z) / size.y);
    return worldToCameraMatrix().inverse().MultiplyAffine(Vector3::From(seen, -screen.z));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // Taking a point on each clip plane serves both projections: orthographic rays come out
    // parallel, perspective ones spread. The ray starts on the near plane, not at the camera, and
    // needs the two planes to differ.
    const Vector3 near = ScreenToWorldPoint(Vector3::From(screen, nearClipPlane));
    return {near, (ScreenToWorldPoint(Vector3::From(screen, farClipPlane)) - near).normalized()};
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Base<Component>()
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("clearMode", &Camera::clearMode)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetTexture", &Camera::targetTexture)
        .StaticProperty("main", &Camera::main)
        .Property("pixelSize", &Camera::pixelSize)
        .Property("aspect", &Camera::aspect)
        .Property("projectionMatrix", &Camera::projectionMatrix)
        .Method("ResetWorldToCameraMatrix", &Camera::ResetWorldToCameraMatrix)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay);
    type.Property("worldToCameraMatrix", &Camera::worldToCameraMatrix, &Camera::set_worldToCameraMatrix).Transient();
}

}  // namespace Zarn::Platform
