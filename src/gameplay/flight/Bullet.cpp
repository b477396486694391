/*
 * Steps a flight along a quadratic curve from start to end through a raised middle point.
 * StartMove fixes the curve and hands the callback to Launch; from then on B_Update advances
 * m_timeSum and moves the node until the time is used up, then lands. InitBullet has to come
 * first, since StartMove reads its time and height.
 */
#include "gameplay/flight/Bullet.h"

#include "core/tools/Tools.h"
#include "gameplay/CallAndClear.h"
#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

constexpr Vector3 kRise{0, 0.70710677f, -0.70710677f};
constexpr float kLookAheadSeconds = 0.02f;
constexpr float kTurnPerStep = 0.1f;

}  // namespace

void Bullet::InitBullet(float time, float height) {
    isTimeScale = true;
    m_time = time;
    m_height = height;
}

void Bullet::StartMove(Vector3 start, Vector3 end, Action call, bool isRotate) {
    if (AreOnePlace(start, end)) return CallAndClear(call);
    m_start = start;
    // A quadratic curve passes halfway between its chord and its control point, so a height of 2
    // lifts the middle of the flight by 1.
    m_center = (start + end) / 2 + m_height * kRise;
    m_end = end;
    m_timeSum = 0;
    Launch(start, std::move(call), isRotate);
    // Launch has stored isRotate by now, which Face reads. A time of 0 aims at the end instead of
    // dividing by zero.
    Face((m_time > 0 ? PointAt(kLookAheadSeconds) : end) - start);
}

void Bullet::SetActive(bool isA) {
    sceneObject()->SetActive(isA);
}

Vector3 Bullet::PointAt(float seconds) const {
    return Tools::GetBezierPoint(seconds / m_time, m_start, m_center, m_end);
}

void Bullet::B_Update() {
    Node& own = *node();
    // Tested before the time is added: with 0.3 seconds and frames of 0.2, the steps reach 0.2 and
    // 0.4, and the third frame lands.
    if (m_timeSum < m_time) {
        m_timeSum += FrameTime();
        const Vector3 next = PointAt(m_timeSum);
        // Plain numbers from 0 to 360, so a heading that crosses 0 turns the long way round.
        if (isRotating())
            own.set_eulerAngles(
                Maths::Lerp(own.eulerAngles(), {0, 0, HeadingFor(next - own.position())}, kTurnPerStep));
        own.set_position(next);
    } else {
        own.set_position(m_end);
        Land();
    }
    CheckAheadTime(m_timeSum, m_time);
}

void Bullet::Describe(TypeBuilder<Bullet>& type) {
    type.Base<Projectile>()
        .Method("InitBullet", &Bullet::InitBullet)
        .Method("StartMove", &Bullet::StartMove)
        .Method("SetActive", &Bullet::SetActive);
}

}  // namespace Zarn
