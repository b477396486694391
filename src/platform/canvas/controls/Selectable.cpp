/*
 * Keeps a control's pressed flag and its claim on the focus, and turns both into one tint.
 * Presses, releases, enabling, disabling and a change of interactability lead to RefreshTint,
 * which works the colour out from the present state and never from the former tint. The focus
 * itself is kept by PointerRouter, so hasFocus only compares pointers.
 */
#include "platform/canvas/controls/Selectable.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/graphics/Graphic.h"
#include "platform/canvas/pointer/PointerRouter.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void Selectable::set_interactable(bool interactable) {
    m_interactable = interactable;
    // A control that can no longer be used must not go on holding the focus.
    if (!interactable && hasFocus()) PointerRouter::SetFocus(nullptr);
    if (isActiveAndEnabled()) RefreshTint();
}

bool Selectable::IsUsable() const {
    return isActiveAndEnabled() && m_interactable && CanvasGroup::AllowsInteraction(*node());
}

bool Selectable::hasFocus() const {
    return PointerRouter::focus() == this;
}

void Selectable::RefreshTint() {
    const Ref<Graphic> graphic = targetGraphic ? targetGraphic : GetComponent<Graphic>();
    if (!graphic) return;

    // Later choices win: a focused control that is pressed shows pressedTint, and disabledTint
    // overrides both.
    Color tint = hasFocus() ? focusedTint : Color::white();
    if (m_isPressed) tint = pressedTint;
    // IsUsable is false for a control that is not running as well, so the first test keeps
    // disabledTint for those that run but are forbidden.
    if (isActiveAndEnabled() && !IsUsable()) tint = disabledTint;
    graphic->set_tint(tint);
}

void Selectable::OnPress(const PointerEventPtr& /*event*/) {
    if (!IsUsable()) return;
    m_isPressed = true;
    RefreshTint();
    if (navigation != NavigationMode::None) PointerRouter::SetFocus(this);
}

void Selectable::OnRelease(const PointerEventPtr& /*event*/) {
    m_isPressed = false;
    RefreshTint();
}

void Selectable::OnEnabled() {
    RefreshTint();
}

void Selectable::OnDisabled() {
    m_isPressed = false;
    RefreshTint();
    if (hasFocus()) PointerRouter::SetFocus(nullptr);
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Base<CanvasElement>()
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("pressedTint", &Selectable::pressedTint)
        .Field("focusedTint", &Selectable::focusedTint)
        .Field("disabledTint", &Selectable::disabledTint)
        .Field("navigation", &Selectable::navigation)
        .Property("interactable", &Selectable::interactable, &Selectable::set_interactable)
        .Property("hasFocus", &Selectable::hasFocus);
}

}  // namespace Zarn::Platform
