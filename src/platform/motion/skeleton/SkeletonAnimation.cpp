/*
 * Joins a rig asset to a skeleton, an animation state and a mesh renderer on the same object. The
 * frame step advances the state, which poses the skeleton, and the late step draws the pose as it
 * then stands, so changes made in between are shown.
 */
#include "platform/motion/skeleton/SkeletonAnimation.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {

void SkeletonAnimation::Initialize(bool overwrite) {
    // Tests the state, not whether it ran before: a call that found no data can be followed by a
    // plain one once data is set.
    if (m_state && !overwrite) return;
    // Runs before the data check, so overwriting without data leaves no skeleton.
    DropState();
    if (!skeletonData) return;
    m_skeleton = std::make_shared<Skeleton>(skeletonData->rig());
    m_state = std::make_shared<AnimationState>(skeletonData->rig());
    m_renderer = sceneObject()->GetOrAddComponent<MeshRenderer>();
    // At once, so that the cameras can see it even if it is disabled until they do.
    Draw();
    // Follows the drawing, which therefore shows the setup pose.
    if (!startingAnimation.empty()) m_state->SetAnimation(0, startingAnimation, loop);
}

void SkeletonAnimation::OnFrame() {
    Update(Time::deltaTime());
}

void SkeletonAnimation::Update(float seconds) {
    // Copies, because a listener may initialise it again.
    const auto [state, skeleton] = std::pair(m_state, m_skeleton);
    // The two are created and dropped together, so testing one suffices. This scale multiplies the
    // entry's own: 0.1 seconds at 2 and 0.5 advance the track by 0.1.
    if (state) state->Advance(seconds * timeScale, *skeleton);
}

void SkeletonAnimation::Draw() {
    if (m_skeleton && m_renderer) m_skeleton->Draw(m_renderer->Redraw());
}

void SkeletonAnimation::DropState() {
    m_skeleton = nullptr;
    if (const auto state = std::exchange(m_state, nullptr)) {
        // Others may still hold the state, so its listeners and those of its entries are removed
        // explicitly.
        state->ClearTracks();
        state->ClearListeners();
    }
}

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& type) {
    type.Base<Component>()
        .Field("skeletonData", &SkeletonAnimation::skeletonData)
        .Field("startingAnimation", &SkeletonAnimation::startingAnimation)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Property("skeleton", &SkeletonAnimation::skeleton)
        .Property("state", &SkeletonAnimation::state)
        .Method("Update", &SkeletonAnimation::Update);
    type.Method("Initialize", &SkeletonAnimation::Initialize).Defaults(false);
}

}  // namespace Zarn::Platform
