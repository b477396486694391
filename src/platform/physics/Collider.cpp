/*
 * Works out each collider's world-space `Shape` from its node's current transform whenever it is
 * asked, so nothing cached can go stale after a move. Enabling a collider adds it to the
 * `PhysicsWorld`. Solid colliders use the full transform, while flat ones are projected onto the
 * x-y plane.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

void AnyCollider::OnEnabled() {
    Engine::Service<PhysicsWorld>().Add(*this);
}

void AnyCollider::Describe(TypeBuilder<AnyCollider>& type) {
    type.Base<Component>().Field("isTrigger", &AnyCollider::isTrigger);
}

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Base<AnyCollider>().Field("center", &Collider::center);
}

Shape BoxCollider::shape() const {
    Shape box{.center = node()->TransformPoint(center)};
    const Quaternion rotation = node()->rotation();
    for (Vector3& axis : box.axes) axis = rotation * axis;
    const Vector3 half = Vector3::Scale(size, node()->lossyScale()) / 2;
    // A mirrored scale makes a half size negative: size 2 at scale -3 gives -3, stored as 3.
    box.halfSizes = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
    return box;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::size);
}

Shape SphereCollider::shape() const {
    const Vector3 reach = node()->lossyScale() * radius;
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
    // -4, 2) becomes 2.
    return {node()->TransformPoint(center), true, std::max({std::abs(reach.x), std::abs(reach.y), std::abs(reach.z)})};
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::radius);
}

Vector3 Collider2D::flatCenter() const {
    // Drops the depth, so flat shapes meet whatever their node's z.
    return Vector3::From(node()->TransformPoint(Vector3::From(offset)).xy());
}

void Collider2D::Describe(TypeBuilder<Collider2D>& type) {
    type.Base<AnyCollider>().Field("offset", &Collider2D::offset);
}

Shape BoxCollider2D::shape() const {
    const Matrix4x4& toWorld = node()->localToWorld();
    // The projected axes carry scale and tilt: a box turned 60 degrees about y is half as wide.
    const Vector2 across = toWorld.MultiplyVector(Vector3::right()).xy();
    const Vector2 upwards = toWorld.MultiplyVector(Vector3::up()).xy();
    Shape box{.center = flatCenter(),
              .halfSizes = {std::abs(size.x) * across.magnitude() / 2, std::abs(size.y) * upwards.magnitude() / 2, 1}};
    // The second axis is made perpendicular to the first, so the shape stays a rectangle even
    // under shear. If the first has no length, the default axes remain.
    if (const Vector2 x = across.normalized(); x != Vector2::zero())
        box.axes = {{{x.x, x.y, 0}, {-x.y, x.x, 0}, Vector3::forward()}};
    return box;
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
    type.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

Shape CircleCollider2D::shape() const {
    const Vector3 reach = node()->lossyScale() * radius;
    // The z scale is left out, as depth plays no part in a flat circle.
    return {flatCenter(), true, std::max(std::abs(reach.x), std::abs(reach.y))};
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type) {
    type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

}  // namespace Zarn::Platform
