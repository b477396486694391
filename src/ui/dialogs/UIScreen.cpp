/*
 * Registers the screen's type under `UIBase`, adding no members.
 */
#include "ui/dialogs/UIScreen.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void UIScreen::Describe(TypeBuilder<UIScreen>& type) {
    type.Base<UIBase>();
}

}  // namespace Zarn
