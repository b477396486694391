/*
 * Declares the widget's base to the type system, and no fields of its own.
 */
#include "ui/widgets/UIRaycast.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void UIRaycast::Describe(TypeBuilder<UIRaycast>& type) {
    type.Base<Graphic>();
}

}  // namespace Zarn
