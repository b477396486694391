/*
 * Flies an object to a target and back to its hang position in two tweened legs. StartMove builds
 * the return leg as a callback that the outward leg calls at its end, and Fly starts either leg
 * with the shared settings. SetData supplies the times, height and eases, so it belongs before
 * StartMove.
 */
#include "gameplay/flight/Boomerang.h"

#include "core/tools/Tools.h"
#include "gameplay/CallAndClear.h"
#include "platform/base/maths/Random.h"
#include "platform/motion/tweens/Tweens.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void Boomerang::SetData(float time1, float time2, float height, Ease inEase, Ease outEase) {
    m_time1 = time1;
    m_time2 = time2;
    m_height = height;
    m_inEase = inEase;
    m_outEase = outEase;
    // New data also puts the flight back on game time.
    m_isTimeScale = true;
}

void Boomerang::StartMove(Vector3 startPos, Vector3 hangPos, Vector3 targetPos, Action onTarget, Action onComplete,
                          bool isFirst, bool isRotate) {
    const Vector3 from = isFirst ? startPos : hangPos;
    // There is no way to fly, so both callbacks run at once, in their usual order.
    if (AreOnePlace(from, targetPos)) {
        CallAndClear(onTarget);
        return CallAndClear(onComplete);
    }
    Reset();
    node()->set_position(from);

    // A first throw picks the side by whether the target lies to the right of the start; later
    // ones pick it at random.
    const bool returnsOnLeft = isFirst ? targetPos.x > startPos.x : Random::Range(0, 2) == 1;
    const float side = returnsOnLeft ? 90 : -90;
    const Action turnBack = [=, this, control = ControlPoint(hangPos, targetPos, side)] {
        // The return leg starts before onTarget is called, so a callback that resets or restarts
        // the flight acts on this leg and is not overridden by it.
        Fly(CurveTo(hangPos, control, m_time2, isRotate), m_inEase, onComplete);
        if (onTarget) onTarget();
    };

    if (isFirst) {
        if (isRotate) Face(targetPos - startPos);
        Fly(Tweens::Move(node(), targetPos, m_time1), Ease::Linear, turnBack);
    } else {
        // The way out bends to the opposite side of the way back, so the two curves form a loop.
        Fly(CurveTo(targetPos, ControlPoint(hangPos, targetPos, -side), m_time1, isRotate), m_outEase, turnBack);
    }
}

// Lies `m_height` to the side of the line's midpoint. From (0, 0) to (4, 0) with 90 degrees and a
// height of 2 it is (2, 2), and the curve itself rises to half of that, 1. Only x and y are kept.
Vector3 Boomerang::ControlPoint(Vector3 hangPos, Vector3 targetPos, float degrees) const {
    const Vector3 line = targetPos - hangPos;
    const Vector3 aside = Tools::RotateRound(line, {}, Vector3::forward(), degrees).normalized();
    return Vector3::From((hangPos + line / 2 + aside * m_height).xy());
}

Tween Boomerang::CurveTo(Vector3 end, Vector3 control, float seconds, bool isRotate) {
    // The start is read when the curve is built, so the return leg begins where the outward one
    // ended.
    const auto place = [=, this, start = node()->position()](float progress) {
        const Vector3 next = Tools::GetBezierPoint(progress, start, control, end);
        // Must come before the move, since the direction is taken from the old position to the new
        // one.
        if (isRotate) Face(next - node()->position());
        node()->set_position(next);
    };
    return Tweens::To<float>([] { return 0.0f; }, place, 1, seconds);
}

void Boomerang::Face(Vector3 direction) {
    // Turns about z so that `m_forward`, the direction in which the unrotated object points, lies
    // along the flight.
    node()->set_eulerAngles({0, 0, Tools::Angle360(m_forward, direction)});
}

void Boomerang::Fly(const Tween& leg, Ease ease, Action onEnd) {
    // As its target, this component outlives every call that the leg makes.
    m_moveTween = leg.SetTarget(this).SetEase(ease).SetUnscaled(!m_isTimeScale).OnComplete(std::move(onEnd));
}

void Boomerang::Describe(TypeBuilder<Boomerang>& type) {
    type.Base<Component>()
        .Field("m_forward", &Boomerang::m_forward)
        .Property("isTimeScale", &Boomerang::isTimeScale)
        .Method("SetData", &Boomerang::SetData)
        .Method("StartMove", &Boomerang::StartMove)
        .Method("Pause", &Boomerang::Pause)
        .Method("Play", &Boomerang::Play)
        .Method("Reset", &Boomerang::Reset);
}

}  // namespace Zarn
