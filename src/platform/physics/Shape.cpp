/*
 * Tests boxes and spheres against each other and against rays. Overlaps and Hit choose the test by
 * isRound, and the test of two boxes rests on ReachAlong. The box tests read a projection on an
 * axis as a distance, so the axes must have length 1.
 */
#include "platform/physics/Shape.h"

#include <algorithm>
#include <limits>

namespace Zarn::Platform {
namespace {

bool SphereOverlapsBox(const Shape& sphere, const Shape& box) {
    float squaredGap = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // How far the centre lies beyond the faces of this axis. Gaps of 3 and 4 on two axes put
        // it 5 from the box, so a radius of 5 still touches.
        const float gap = std::abs(Vector3::Dot(sphere.center - box.center, box.axes[axis])) - box.halfSizes[axis];
        if (gap > 0) squaredGap += gap * gap;
    }
    return squaredGap <= sphere.radius * sphere.radius;
}

// Two boxes that are apart have a gap along one of their axes, or along one at right angles to an axis of each.
bool BoxOverlapsBox(const Shape& a, const Shape& b) {
    constexpr float kNearlyParallel = 1e-8f;
    // Both sides grow with the length of direction, so the cross products need not be normalised.
    // Those of parallel axes are almost zero, where rounding would decide, and are skipped.
    const auto separates = [&](Vector3 direction) {
        return direction.sqrMagnitude() > kNearlyParallel && std::abs(Vector3::Dot(b.center - a.center, direction)) >
                                                                 a.ReachAlong(direction) + b.ReachAlong(direction);
    };
    if (std::ranges::any_of(a.axes, separates) || std::ranges::any_of(b.axes, separates)) return false;
    return std::ranges::none_of(a.axes, [&](Vector3 ofA) {
        return std::ranges::any_of(b.axes, [&](Vector3 ofB) { return separates(Vector3::Cross(ofA, ofB)); });
    });
}

std::optional<float> HitSphere(const Shape& sphere, const Ray& ray) {
    const Vector3 toCenter = sphere.center - ray.origin;
    const float squaredRadius = sphere.radius * sphere.radius;
    if (toCenter.sqrMagnitude() <= squaredRadius) return 0;
    const float nearest = Vector3::Dot(toCenter, ray.direction);
    const float squaredHalfChord = squaredRadius - (ray.GetPoint(nearest) - sphere.center).sqrMagnitude();
    // Written as a negation so that NaN counts as a miss. With the centre 10 along the ray and 3
    // beside it, a radius of 5 gives a half chord of 4 and a hit at 6.
    if (!(nearest > 0 && squaredHalfChord >= 0)) return std::nullopt;
    return nearest - std::sqrt(squaredHalfChord);
}

std::optional<float> HitBox(const Shape& box, const Ray& ray) {
    float enters = 0;
    float leaves = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = Vector3::Dot(box.center - ray.origin, box.axes[axis]);
        const float slope = Vector3::Dot(ray.direction, box.axes[axis]);
        // std::max and std::min keep their first argument against a NaN, so this axis would
        // otherwise set no limit.
        if (std::isnan(offset) || (slope == 0 && std::abs(offset) > box.halfSizes[axis])) return std::nullopt;
        if (slope == 0) continue;
        // With an offset of 5, a slope of 0.5 and a half size of 2, the ray is between the two
        // faces from 6 to 14. As enters starts at 0, a box behind the ray is left before it is
        // entered.
        const float reach = box.halfSizes[axis] / std::abs(slope);
        enters = std::max(enters, offset / slope - reach);
        leaves = std::min(leaves, offset / slope + reach);
    }
    return enters <= leaves ? std::optional(enters) : std::nullopt;
}

}  // namespace

float Shape::ReachAlong(Vector3 direction) const {
    if (isRound) return radius * direction.magnitude();
    float reach = 0;
    // A square box of half size 1 turned by 45 degrees reaches about 0.71 + 0.71 = 1.41 to the
    // right.
    for (int axis = 0; axis < 3; ++axis) reach += halfSizes[axis] * std::abs(Vector3::Dot(axes[axis], direction));
    return reach;
}

bool Shape::Overlaps(const Shape& other) const {
    if (isRound && other.isRound) return Vector3::Distance(center, other.center) <= radius + other.radius;
    if (isRound) return SphereOverlapsBox(*this, other);
    return other.isRound ? SphereOverlapsBox(other, *this) : BoxOverlapsBox(*this, other);
}

std::optional<float> Shape::Hit(const Ray& ray) const {
    return isRound ? HitSphere(*this, ray) : HitBox(*this, ray);
}

}  // namespace Zarn::Platform
