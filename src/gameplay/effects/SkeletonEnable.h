#pragma once

#include "core/Shell.h"
#include "platform/motion/skeleton/SkeletonAnimation.h"

namespace Zarn {

/// Saves the work of animating the skeleton on its object while no camera sees it.
class SkeletonEnable : public Component, public IVisibilityListener {
public:
    static void Describe(TypeBuilder<SkeletonEnable>& type);

private:
    void OnCreate() override;
    void OnVisibilityChanged(bool isVisible) override;

    Ref<SkeletonAnimation> m_skeleton;
};

}  // namespace Zarn
