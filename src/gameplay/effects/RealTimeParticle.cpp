/*
 * Advances the particle system by hand with real elapsed time while the time scale is practically
 * zero. At other scales it just keeps its clock up to date.
 */
#include "gameplay/effects/RealTimeParticle.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {

void RealTimeParticle::OnCreate() {
    m_particle = GetComponent<ParticleSystem>();
}

void RealTimeParticle::OnFrame() {
    constexpr double kStandstill = 1e-6;
    if (!m_particle) return;
    const double now = Time::realtimeSinceStartup();
    // Taken before the time scale is checked, so that a standstill begins with one frame's time
    // and not all the time since the last one. The subtraction is done in double, before the
    // narrowing to float.
    const double elapsed = now - std::exchange(m_timeAtLastFrame, now);
    if (std::abs(Time::timeScale()) >= kStandstill) return;
    m_particle->Simulate(static_cast<float>(elapsed), false, false);
    m_particle->Play();
}

void RealTimeParticle::Describe(TypeBuilder<RealTimeParticle>& type) {
    type.Base<Component>();
}

}  // namespace Zarn
