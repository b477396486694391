#pragma once

#include "platform/base/Event.h"
#include "platform/base/maths/Color.h"
#include "platform/canvas/graphics/Graphic.h"
#include "platform/canvas/pointer/PointerEvent.h"
#include "platform/device/display/Input.h"

namespace Zarn::Platform {

/// Whether a control keeps the keyboard's focus after a press, so that Enter works it again.
enum class NavigationMode { None, Automatic };

/// Base of the controls: it follows the press, holds the focus, and shows its state as a tint on one graphic.
class Selectable : public CanvasElement, public PressHandler {
public:
    Ref<Graphic> targetGraphic;  ///< What is tinted; the graphic on the same object when there is none.
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color focusedTint = Color::white();
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    NavigationMode navigation = NavigationMode::Automatic;

    bool interactable() const { return m_interactable; }
    void set_interactable(bool interactable);
    /// Running, interactable, and under no canvas group that forbids it.
    bool IsUsable() const;
    bool hasFocus() const;

    /// Shows the present state. Canvas groups call it when they change.
    void RefreshTint();

    void OnPress(const PointerEventPtr& event) override;
    void OnRelease(const PointerEventPtr& event) override;

    static void Describe(TypeBuilder<Selectable>& type);

protected:
    friend class PointerRouter;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override { RefreshTint(); }

    virtual void OnFocusChanged() { RefreshTint(); }
    /// Enter was pressed while it has the focus.
    virtual void OnSubmit() {}
    /// So was another key, or something was typed.
    virtual void OnKey(Key /*key*/) {}
    virtual void OnText(const std::string& /*typed*/) {}

private:
    bool m_interactable = true;
    bool m_isPressed = false;
};

}  // namespace Zarn::Platform
