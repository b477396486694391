/*
 * Registers the collider types, RaycastHit and Physics with the reflection system under their
 * names, and lists the fields of RaycastHit, a value type, one by one.
 */
#include "platform/physics/Registration.h"

#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void RegisterPhysicsTypes() {
    Register<AnyCollider>("AnyCollider");
    Register<Collider>("Collider");
    Register<BoxCollider>("BoxCollider");
    Register<SphereCollider>("SphereCollider");
    Register<Collider2D>("Collider2D");
    Register<BoxCollider2D>("BoxCollider2D");
    Register<CircleCollider2D>("CircleCollider2D");
    Register<RaycastHit>("RaycastHit")
        .ValueType()
        .Field("collider", &RaycastHit::collider)
        .Field("point", &RaycastHit::point)
        .Field("distance", &RaycastHit::distance);
    Register<Physics>("Physics");
}

}  // namespace Zarn::Platform
