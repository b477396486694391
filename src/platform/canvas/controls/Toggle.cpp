/*
 * Holds an on/off state and shows it through the check mark's tint; clicks and Enter both go
 * through OnSubmit, which leaves an unusable toggle as it is.
 */
#include "platform/canvas/controls/Toggle.h"

#include "platform/canvas/graphics/Graphic.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void Toggle::set_isOn(bool on) {
    if (on == m_isOn) return;
    SetIsOnSilently(on);
    onValueChanged(on);
}

void Toggle::SetIsOnSilently(bool on) {
    m_isOn = on;
    if (checkMark) checkMark->set_tint(on ? Color::white() : Color::clear());
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    // Puts the stored state on the check mark, which may have been assigned after the state was
    // set.
    SetIsOnSilently(m_isOn);
}

void Toggle::OnSubmit() {
    if (IsUsable()) set_isOn(!m_isOn);
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("checkMark", &Toggle::checkMark)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Property("isOn", &Toggle::isOn, &Toggle::set_isOn)
        .Method("SetIsOnSilently", &Toggle::SetIsOnSilently);
}

}  // namespace Zarn::Platform
