#pragma once

#include <optional>

#include "platform/scene/RectNode.h"

namespace Zarn::Platform {

class Camera;

/// Conversions between the screen and the plane of a rectangle. Without a camera the rectangle is taken to lie on an
/// overlay canvas, whose world units are screen pixels.
class CanvasSpace {
public:
    /// Where the ray through `screenPoint` meets the node's plane, if it does.
    static std::optional<Vector3> ScreenToWorld(const Node& plane, Vector2 screenPoint, const Ref<Camera>& camera);
    static std::optional<Vector2> ScreenToLocal(const Node& plane, Vector2 screenPoint, const Ref<Camera>& camera);
    static Vector2 WorldToScreen(Vector3 worldPoint, const Ref<Camera>& camera);
    static bool Contains(const RectNode& rect, Vector2 screenPoint, const Ref<Camera>& camera);

    /// The upright box around the rectangle's corners, once `transform` has moved them out of the node's own space.
    static Rect Bounds(const Rect& rect, const Matrix4x4& transform);
    /// The rectangle's world edges, its rotation left aside.
    static Rect WorldEdges(const RectNode& rect);
    /// The part that two boxes share; a side is negative when they lie apart.
    static Rect Intersection(const Rect& a, const Rect& b);

    static void Describe(TypeBuilder<CanvasSpace>& type);
};

}  // namespace Zarn::Platform
