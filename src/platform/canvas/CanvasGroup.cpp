/*
 * Keeps the opacity and input settings that a group applies to its subtree. Changes to alpha or
 * ray blocking mark the canvas order dirty, while a change of interactability refreshes the tint
 * of the controls below. AllowsInteraction climbs the hierarchy afresh at each call.
 */
#include "platform/canvas/CanvasGroup.h"

#include "platform/base/maths/Maths.h"
#include "platform/canvas/controls/Selectable.h"
#include "platform/canvas/drawing/CanvasSystem.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void CanvasGroup::set_alpha(float alpha) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 counts as no change.
    alpha = Maths::Clamp01(alpha);
    if (std::exchange(m_alpha, alpha) != alpha) CanvasSystem::MarkOrderDirty();
}

void CanvasGroup::set_interactable(bool interactable) {
    if (std::exchange(m_interactable, interactable) != interactable) RefreshControls();
}

void CanvasGroup::set_blocksRaycasts(bool blocks) {
    if (std::exchange(m_blocksRaycasts, blocks) != blocks) CanvasSystem::MarkOrderDirty();
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* at = &node; at; at = at->parent().get()) {
        const auto* group = FindRunning<CanvasGroup>(*at);
        // A single refusing group on the way up is enough; an inner one cannot allow again what an
        // outer one forbids.
        if (group && !group->m_interactable) return false;
    }
    return true;
}

void CanvasGroup::OnSwitched() {
    CanvasSystem::MarkOrderDirty();
    // A group that allows interaction affects no control, so switching it needs no refresh.
    if (!m_interactable) RefreshControls();
}

void CanvasGroup::RefreshControls() {
    if (!sceneObject()->activeInHierarchy()) return;
    for (const Ref<Selectable>& control : sceneObject()->GetComponentsInChildren<Selectable>()) control->RefreshTint();
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Base<Component>()
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::set_interactable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::set_blocksRaycasts);
}

}  // namespace Zarn::Platform
