#include "platform/canvas/controls/Button.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void Button::OnSubmit() {
    if (IsUsable()) onClick();
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::onClick);
}

}  // namespace Zarn::Platform
