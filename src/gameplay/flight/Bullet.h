#pragma once

#include "gameplay/flight/Projectile.h"

namespace Zarn {

/// Flies a raised arc. The last moving step may pass the end point; the frame after it lands exactly there.
class Bullet : public Projectile {
public:
    /// `height` raises the curve's middle control point, halfway between up and towards the viewer.
    void InitBullet(float time, float height);
    void StartMove(Vector3 start, Vector3 end, Action call, bool isRotate);
    void SetActive(bool isA);

    static void Describe(TypeBuilder<Bullet>& type);

private:
    void B_Update() override;
    Vector3 PointAt(float seconds) const;

    float m_time = 0;
    float m_height = 0;
    Vector3 m_start;
    Vector3 m_center;
    Vector3 m_end;
    float m_timeSum = 0;
};

}  // namespace Zarn
