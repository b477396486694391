/*
 * Replays a skeleton's starting animation on each enabling and hides its renderer when a timer of
 * the same length runs out. OnEnabled starts the timer and OnDisabled stops it, so Finish runs for
 * a replay that was not cut short.
 */
#include "gameplay/effects/AutoResetSkeleton.h"

#include "core/scheduling/TimerMgr.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {
namespace {

template <class T>
Ref<T> FirstBelow(const SceneObject& object) {
    const std::vector<Ref<T>> all = object.GetComponentsInChildren<T>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace

void AutoResetSkeleton::OnEnabled() {
    // Looked up on first use, and again if either part has gone since.
    if (!m_skeleton || !m_render) FindParts();
    if (!m_skeleton || !m_skeleton->state()) return;

    m_render->set_enabled(true);
    // The pose and the tracks are reset first, so that nothing of an interrupted run shows in the
    // new one.
    m_skeleton->skeleton()->SetBonesToSetupPose();
    m_skeleton->state()->ClearTracks();
    const float end = m_skeleton->state()->SetAnimation(0, m_skeleton->startingAnimation, false)->animationEnd();
    m_timer = TimerMgr::Inst().PushOnceTimer(end, {this, &AutoResetSkeleton::Finish}, true);
}

void AutoResetSkeleton::OnDisabled() {
    if (m_timer != 0) TimerMgr::Inst().PopTimer(std::exchange(m_timer, 0));
}

void AutoResetSkeleton::FindParts() {
    m_skeleton = FirstBelow<SkeletonAnimation>(*sceneObject());
    // Initialised at once, because OnEnabled asks for the state right after this.
    if (m_skeleton) m_skeleton->Initialize();
    m_render = FirstBelow<MeshRenderer>(*sceneObject());
}

void AutoResetSkeleton::Finish() {
    // Hidden before the callback runs, so that a replay started by the callback keeps its renderer
    // on.
    if (m_render) m_render->set_enabled(false);
    if (onPlayCompleted) onPlayCompleted();
}

void AutoResetSkeleton::Describe(TypeBuilder<AutoResetSkeleton>& type) {
    type.Base<Component>().Field("onPlayCompleted", &AutoResetSkeleton::onPlayCompleted).Transient();
}

}  // namespace Zarn
