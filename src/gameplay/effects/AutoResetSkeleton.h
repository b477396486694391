#pragma once

#include <cstdint>

#include "core/Shell.h"
#include "platform/motion/skeleton/SkeletonAnimation.h"

namespace Zarn {

/// Each time it is enabled, plays the starting animation of the skeleton on or below it once, and then hides it.
class AutoResetSkeleton : public Component {
public:
    /// After the animation's length in game time, whatever the skeleton's own speed; not for an interrupted replay.
    Action onPlayCompleted;

    static void Describe(TypeBuilder<AutoResetSkeleton>& type);

private:
    void OnEnabled() override;
    void OnDisabled() override;

    void FindParts();
    void Finish();

    std::uint32_t m_timer = 0;
    Ref<SkeletonAnimation> m_skeleton;
    Ref<MeshRenderer> m_render;
};

}  // namespace Zarn
