#pragma once

#include "core/Shell.h"
#include "platform/base/Event.h"
#include "platform/canvas/pointer/PointerEvent.h"

namespace Zarn {

/// Passes its element's pointer events on to script code.
class UIDrag : public Component, public PressHandler, public ClickHandler, public DragHandler {
public:
    Event<PointerEventPtr> onBeginDrag;
    Event<PointerEventPtr> onDrag;
    Event<PointerEventPtr> onEndDrag;  ///< Without event data when a pause of the app has ended the drag.
    Event<PointerEventPtr> onPointerClick;
    Event<PointerEventPtr> onPointerDown;
    Event<PointerEventPtr> onPointerUp;

    void OnPress(const PointerEventPtr& event) override { onPointerDown(event); }
    void OnRelease(const PointerEventPtr& event) override { onPointerUp(event); }
    void OnClick(const PointerEventPtr& event) override { onPointerClick(event); }
    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override { onDrag(event); }
    void OnEndDrag(const PointerEventPtr& event) override;

    static void Describe(TypeBuilder<UIDrag>& type);

protected:
    void OnPause(bool paused) override;

private:
    bool m_inDrag = false;
};

}  // namespace Zarn
