#pragma once

#include "platform/canvas/controls/Selectable.h"

namespace Zarn::Platform {

/// A switch that each click turns over.
class Toggle : public Selectable, public ClickHandler {
public:
    Ref<Graphic> checkMark;  ///< Drawn only while the toggle is on.
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void set_isOn(bool on);
    void SetIsOnSilently(bool on);

    void OnClick(const PointerEventPtr& /*event*/) override { OnSubmit(); }

    static void Describe(TypeBuilder<Toggle>& type);

protected:
    void OnEnabled() override;
    void OnSubmit() override;

private:
    bool m_isOn = false;
};

}  // namespace Zarn::Platform
