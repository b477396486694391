/*
 * Raises an event for each pointer callback and remembers whether a drag is open, so that a pause
 * of the app can close it.
 */
#include "ui/widgets/drag/UIDrag.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void UIDrag::OnBeginDrag(const PointerEventPtr& event) {
    m_inDrag = true;
    onBeginDrag(event);
}

void UIDrag::OnEndDrag(const PointerEventPtr& event) {
    m_inDrag = false;
    onEndDrag(event);
}

void UIDrag::OnPause(bool paused) {
    // `OnEndDrag` clears the flag before raising the event, so a repeated pause does not report
    // the end twice.
    if (paused && m_inDrag) OnEndDrag(nullptr);
}

void UIDrag::Describe(TypeBuilder<UIDrag>& type) {
    using T = UIDrag;
    type.Base<Component>()
        .Field("onBeginDrag", &T::onBeginDrag)
        .Field("onDrag", &T::onDrag)
        .Field("onEndDrag", &T::onEndDrag)
        .Field("onPointerClick", &T::onPointerClick)
        .Field("onPointerDown", &T::onPointerDown)
        .Field("onPointerUp", &T::onPointerUp);
}

}  // namespace Zarn
