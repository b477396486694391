#pragma once

#include "gameplay/flight/Flight.h"
#include "platform/motion/tweens/Tween.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Throws its object at a target and brings it back to the hang point. Main thread only.
class Boomerang : public Component {
public:
    /// The seconds out and back, how far the legs bow, and the easing back and out. From now on it flies on game time.
    void SetData(float time1, float time2, float height, Ease inEase, Ease outEase);
    /// A first throw flies straight out from `startPos`; a later one circles from `hangPos`, out on a random side and
    /// back on the other. The callbacks of a throw under way are never called.
    void StartMove(Vector3 startPos, Vector3 hangPos, Vector3 targetPos, Action onTarget, Action onComplete,
                   bool isFirst, bool isRotate);
    void Pause() { m_moveTween.Pause(); }
    void Play() { m_moveTween.Play(); }
    /// Stops where it is, without any callback.
    void Reset() { m_moveTween.Kill(); }

    bool isTimeScale() const { return m_isTimeScale; }

    static void Describe(TypeBuilder<Boomerang>& type);

private:
    /// The control point to the left (+90) or to the right (-90) of the line from the hang point to the target.
    Vector3 ControlPoint(Vector3 hangPos, Vector3 targetPos, float degrees) const;
    Tween CurveTo(Vector3 end, Vector3 control, float seconds, bool isRotate);
    void Face(Vector3 direction);
    void Fly(const Tween& leg, Ease ease, Action onEnd);

    float m_time1 = 0.3f;
    float m_time2 = 0.5f;
    float m_height = 0.1f;
    bool m_isTimeScale = false;
    Ease m_inEase = Ease::Unset;
    Ease m_outEase = Ease::Unset;
    Vector3 m_forward = kDefaultForward;
    Tween m_moveTween;
};

}  // namespace Zarn
