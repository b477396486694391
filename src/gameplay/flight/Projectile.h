#pragma once

#include <cstdint>

#include "gameplay/flight/Flight.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// What `Bullet` and `SuperBullet` share. The frame scheduler steps a flight, so it goes on while the object is hidden.
/// Main thread only.
class Projectile : public Component {
public:
    bool isTimeScale = false;  ///< Flies on game time instead of real time; `InitBullet` sets it.
    /// Runs once, `aheadTime` seconds before the end of a flight. It stays set from flight to flight until then.
    Action onAheadTime;
    float aheadTime = 0.1f;

    /// Stops where it is, without any callback.
    void Reset();

    static void Describe(TypeBuilder<Projectile>& type);

protected:
    /// Replaces a flight under way, whose callback is then never called.
    void Launch(Vector3 start, Action completed, bool isRotate);
    void Land();
    float FrameTime() const;
    /// The rotation about z at which the image points along `direction`.
    float HeadingFor(Vector3 direction) const;
    /// Unless this flight leaves the rotation alone.
    void Face(Vector3 direction);
    void CheckAheadTime(float elapsed, float duration);
    bool isRotating() const { return m_isRotate; }

private:
    virtual void B_Update() = 0;
    void OnDestroyed() override { Reset(); }

    Action m_completed;
    std::uint32_t m_moveFMCode = 0;
    bool m_isRotate = true;
    Vector3 m_forward = kDefaultForward;
};

}  // namespace Zarn
