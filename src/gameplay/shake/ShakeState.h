#pragma once

#include <memory>
#include <vector>

#include "core/Shell.h"
#include "platform/render/Camera.h"

namespace Zarn {

/// How a shake oscillates. A running shake keeps its own copy.
struct ShakeTuning {
    int numberOfShakes = 2;                   ///< Periods.
    Vector3 shakeAmount = Vector3::one();     ///< Factors of `distance`, per axis.
    Vector3 rotationAmount = Vector3::one();  ///< In degrees.
    float distance = 0.1f;                    ///< In world units.
    float speed = 50;                         ///< Radians per second of game time.
    float decay = 0.2f;                       ///< The share of both amplitudes that each period loses.
    float guiShakeModifier = 1;
    bool multiplyByTimeScale = true;  ///< Scales the amplitudes by the time scale at the start.
};

/// One running shake of one camera: a decaying oscillation on game time.
class ShakeState {
public:
    Vector3 shakePosition;
    Quaternion shakeRotation;
    Vector2 guiShakePosition;

    /// `seed`, a point of the unit ball, decides the direction in which each axis starts.
    ShakeState(const ShakeTuning& tuning, Vector3 seed, float pixelsPerUnit);

    /// Its periods are used up, or it has become too weak to see.
    bool isSpent() const;
    /// Works out this frame's offsets.
    void Oscillate();

    /// What several shakes of one camera come to together; there is at least one.
    struct Average {
        Vector3 viewOffset;
        Quaternion viewRotation;
        Vector2 guiOffset;
    };
    static Average AverageOf(const std::vector<std::shared_ptr<ShakeState>>& states);

private:
    ShakeTuning m_tuning;
    Vector3 m_signs;
    float m_scale;
    float m_pixelScale;
    int m_periodsLeft;
    float m_distance;
    float m_rotationStrength = 1;
    double m_periodStart;
};

}  // namespace Zarn
