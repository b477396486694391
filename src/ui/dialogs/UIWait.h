#pragma once

#include "ui/dialogs/UIForward.h"
#include "ui/panels/UILayer.h"

namespace Zarn {

/// The masks of `UIForward`, for script code. Every member but `SetLayer` opens that panel first, which also moves it
/// back to its own layer.
class UIWait {
public:
    static Ref<UIForward> uiForward();

    static void AddMask() { uiForward()->AddMask(); }
    static void RemoveMask() { uiForward()->RemoveMask(); }
    static void ClearMask() { uiForward()->ClearMask(); }
    static void SetWaitMask(bool isA) { uiForward()->SetWaitMask(isA); }
    static void ClearAllWaitMask() { uiForward()->ClearAllWaitMask(); }
    static void ClearEvent() { uiForward()->ClearEvent(); }
    static void SetLayer(UILayer layer);

    static void Describe(TypeBuilder<UIWait>& type);
};

}  // namespace Zarn
