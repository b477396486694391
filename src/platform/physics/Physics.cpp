/*
 * Casts a ray by testing the running colliders of the world service in turn and keeping the
 * nearest hit. The two public calls differ in whether they look at flat colliders or at the
 * others. Both normalise the direction, so distances come out in world units.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {
namespace {

std::optional<RaycastHit> Cast(const Ray& ray, float maxDistance, int layerMask, bool isFlat) {
    std::optional<RaycastHit> nearest;
    for (const Ref<AnyCollider>& collider : Engine::Service<PhysicsWorld>().runningColliders()) {
        if (collider->isFlat() != isFlat || !MaskHasLayer(layerMask, collider->sceneObject()->layer())) continue;
        const std::optional<float> distance = collider->shape().Hit(ray);
        // Of equally near colliders the first in the list stays. The default limit is infinite and
        // rules out no finite distance.
        if (distance && *distance <= maxDistance && (!nearest || *distance < nearest->distance))
            nearest = {collider, ray.GetPoint(*distance), *distance};
    }
    return nearest;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    return Cast({origin, direction.normalized()}, maxDistance, layerMask, false);
}

std::optional<RaycastHit> Physics::Raycast2D(Vector2 origin, Vector2 direction, float maxDistance, int layerMask) {
    return Cast({Vector3::From(origin), Vector3::From(direction.normalized())}, maxDistance, layerMask, true);
}

void Physics::Describe(TypeBuilder<Physics>& type) {
    // A function pointer carries no default arguments, so they are given again here.
    type.StaticMethod("Raycast", &Raycast).Defaults(kUnlimited, kAllLayers);
    type.StaticMethod("Raycast2D", &Raycast2D).Defaults(kUnlimited, kAllLayers);
}

}  // namespace Zarn::Platform
