#pragma once

#include "core/Shell.h"
#include "platform/render/world/ParticleSystem.h"

namespace Zarn {

/// Keeps the particle system on its object running on real time while game time stands still.
class RealTimeParticle : public Component {
public:
    static void Describe(TypeBuilder<RealTimeParticle>& type);

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<ParticleSystem> m_particle;
    double m_timeAtLastFrame = 0;  ///< So a first frame without game time catches up with the app's whole run.
};

}  // namespace Zarn
