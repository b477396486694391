/*
 * Gives scripts static access to the front panel's masks, opening it on demand.
 */
#include "ui/dialogs/UIWait.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {

Ref<UIForward> UIWait::uiForward() {
    // Must come before `instance` is read, because the panel's `Init` is what sets it. `SetLayer`
    // skips this, as opening would reset the layer.
    UIMgr::Inst().OpenUIByName(UIForward::kName);
    return UIForward::instance;
}

void UIWait::SetLayer(UILayer layer) {
    UIMgr::Inst().SetUILayer(UIForward::kName, layer);
}

void UIWait::Describe(TypeBuilder<UIWait>& type) {
    type.StaticProperty("uiForward", &uiForward)
        .StaticMethod("AddMask", &AddMask)
        .StaticMethod("RemoveMask", &RemoveMask)
        .StaticMethod("ClearMask", &ClearMask)
        .StaticMethod("SetWaitMask", &SetWaitMask)
        .StaticMethod("ClearAllWaitMask", &ClearAllWaitMask)
        .StaticMethod("ClearEvent", &ClearEvent)
        .StaticMethod("SetLayer", &SetLayer);
}

}  // namespace Zarn
