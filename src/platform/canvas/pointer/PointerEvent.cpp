#include "platform/canvas/pointer/PointerEvent.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"

namespace Zarn::Platform {

void PointerEvent::Describe(TypeBuilder<PointerEvent>& type) {
    type.Field("pointerId", &PointerEvent::pointerId)
        .Field("position", &PointerEvent::position)
        .Field("delta", &PointerEvent::delta)
        .Field("pressPosition", &PointerEvent::pressPosition)
        .Field("pressedObject", &PointerEvent::pressedObject)
        .Field("camera", &PointerEvent::camera)
        .Field("dragging", &PointerEvent::dragging);
}

}  // namespace Zarn::Platform
