/*
 * Looks up the skeleton once at creation and switches it with each change of visibility. An object
 * without a skeleton is left alone.
 */
#include "gameplay/effects/SkeletonEnable.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

void SkeletonEnable::OnCreate() {
    m_skeleton = GetComponent<SkeletonAnimation>();
}

void SkeletonEnable::OnVisibilityChanged(bool isVisible) {
    if (m_skeleton) m_skeleton->set_enabled(isVisible);
}

void SkeletonEnable::Describe(TypeBuilder<SkeletonEnable>& type) {
    type.Base<Component>();
}

}  // namespace Zarn
