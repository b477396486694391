#pragma once

#include "platform/motion/skeleton/AnimationState.h"
#include "platform/render/world/MeshRenderer.h"

namespace Zarn::Platform {

/// Plays a skeleton's animations on game time, and shows it through the `MeshRenderer` on its object, which it adds if
/// there is none. Main thread only.
class SkeletonAnimation : public Component {
public:
    Ref<SkeletonData> skeletonData;
    std::string startingAnimation;  ///< Set on track 0 by `Initialize`, unless it is empty.
    bool loop = false;              ///< Of the starting animation.
    float timeScale = 1;

    /// Runs at creation. Without `overwrite` it leaves an existing skeleton alone; without data it makes none.
    void Initialize(bool overwrite = false);
    /// Both are null until it is initialised.
    const std::shared_ptr<Skeleton>& skeleton() const { return m_skeleton; }
    const std::shared_ptr<AnimationState>& state() const { return m_state; }
    void Update(float seconds);

    static void Describe(TypeBuilder<SkeletonAnimation>& type);

private:
    void OnCreate() override { Initialize(); }
    void OnFrame() override;
    void OnLateStep() override { Draw(); }
    void OnDestroyed() override { DropState(); }

    void Draw();
    void DropState();

    std::shared_ptr<Skeleton> m_skeleton;
    std::shared_ptr<AnimationState> m_state;
    Ref<MeshRenderer> m_renderer;
};

}  // namespace Zarn::Platform
