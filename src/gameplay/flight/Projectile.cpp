/*
 * Holds the part of a flight that does not depend on its path: the scheduler entry, the callbacks,
 * the clock and the heading. Launch registers B_Update to run frame by frame, and the derived
 * class moves the node there and calls Land to finish.
 */
#include "gameplay/flight/Projectile.h"

#include "core/scheduling/FrameCounterMgr.h"
#include "core/tools/Tools.h"
#include "gameplay/CallAndClear.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {

void Projectile::Reset() {
    // A code of 0 means that no flight is registered, so a repeated Reset does nothing.
    if (m_moveFMCode != 0) FrameCounterMgr::Inst().PopFarmeCounter(std::exchange(m_moveFMCode, 0));
}

void Projectile::Launch(Vector3 start, Action completed, bool isRotate) {
    m_completed = std::move(completed);
    m_isRotate = isRotate;
    // Removes the earlier flight's step; otherwise two steps would move the same object.
    Reset();
    m_moveFMCode = FrameCounterMgr::Inst().PushLoopFarmeCounter(0, {this, &Projectile::B_Update}, FCMUpdateType::Frame);
    node()->set_position(start);
}

void Projectile::Land() {
    // Before the callback, so that a flight which the callback launches is not cancelled here.
    Reset();
    CallAndClear(m_completed);
}

float Projectile::FrameTime() const {
    return isTimeScale ? Time::deltaTime() : Time::unscaledDeltaTime();
}

float Projectile::HeadingFor(Vector3 direction) const {
    return Tools::Angle360(m_forward, direction);
}

void Projectile::Face(Vector3 direction) {
    if (m_isRotate) node()->set_eulerAngles({0, 0, HeadingFor(direction)});
}

void Projectile::CheckAheadTime(float elapsed, float duration) {
    // With a duration of 0.5 and aheadTime 0.1, this fires on the first step at 0.4 or later.
    // Clearing the callback keeps the following steps from running it again.
    if (elapsed >= duration - aheadTime) CallAndClear(onAheadTime);
}

void Projectile::Describe(TypeBuilder<Projectile>& type) {
    type.Base<Component>()
        .Field("isTimeScale", &Projectile::isTimeScale)
        .Field("aheadTime", &Projectile::aheadTime)
        .Field("m_forward", &Projectile::m_forward)
        .Method("Reset", &Projectile::Reset);
    type.Field("onAheadTime", &Projectile::onAheadTime).Transient();
}

}  // namespace Zarn
