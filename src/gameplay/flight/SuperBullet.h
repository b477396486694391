#pragma once

#include <array>

#include "gameplay/flight/Projectile.h"

namespace Zarn {

/// Flies a flat cubic curve whose inner control points are drawn anew for each flight. It comes to rest where its last
/// step left it, short of the end point, and that last frame does not run the early callback.
class SuperBullet : public Projectile {
public:
    Vector3 startPos;
    Vector3 endPos;
    float m_xRatioRange = 0.3f;  ///< How far an inner point may shift along the line, as a share of its length.
    float m_yDisRange = 3;       ///< How far it may lie to either side, in world units.

    /// `xRatioRange` is capped at 0.5.
    void InitBullet(float time, float xRatioRange, float yDisRange);
    void StartMove(Vector2 start, Vector2 end, Action call, bool isRotate);

    Vector2 CreateRandomMidPoint() const { return RandomPointNear(0.25f); }
    Vector2 CreateRandomEndPoint() const { return RandomPointNear(0.75f); }

    // Points of the present flight's curve, and of the quadratic one through its first three control points.
    Vector3 formula(float t) const { return cubicBezier(t); }
    Vector3 quardaticBezier(float t) const;
    Vector3 cubicBezier(float t) const;
    /// Euler angles that turn +y along the tangent. A tangent without an x repeats the last answer.
    Vector3 quardaticBezierTangent(float t);
    Vector3 cubicBezierTangent(float t);

    /// At right angles to `dir`, in the x-z plane.
    static Vector3 GetVerticalDir(Vector3 dir);

    static void Describe(TypeBuilder<SuperBullet>& type);

private:
    void B_Update() override;
    Vector2 RandomPointNear(float share) const;
    /// On the line, or the quadratic curve, through the control points from `first` on.
    Vector2 Linear(std::size_t first, float t) const;
    Vector2 Quadratic(std::size_t first, float t) const;
    Vector3 AnglesOf(Vector2 tangent);

    std::array<Vector2, 4> m_points;
    float m_duration = 1;
    float m_timer = 0;
    Vector3 m_lastPosition;
    float m_tangentAngle = 0;
};

}  // namespace Zarn
