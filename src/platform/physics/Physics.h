#pragma once

#include <limits>
#include <optional>

#include "platform/physics/Collider.h"

namespace Zarn::Platform {

struct RaycastHit {
    Ref<AnyCollider> collider;
    Vector3 point;
    float distance = 0;
};

/// Ray casts against the running colliders, triggers included. Each gives the nearest hit on a layer of the mask; a
/// collider around the origin is hit at distance 0. Main thread only.
class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = -1;

    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kUnlimited,
                                             int layerMask = kAllLayers);
    /// Without a direction it finds what lies at the origin.
    static std::optional<RaycastHit> Raycast2D(Vector2 origin, Vector2 direction, float maxDistance = kUnlimited,
                                               int layerMask = kAllLayers);

    static void Describe(TypeBuilder<Physics>& type);
};

}  // namespace Zarn::Platform
