/*
 * Runs a panel's fixed creation sequence and hands destruction on to the panel's own hook.
 */
#include "ui/panels/UIBase.h"

#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "script/HotScriptMgr.h"
#include "ui/binding/BtnOnClickBind.h"
#include "ui/binding/ComponentBind.h"

namespace Zarn {

bool UIBase::IsOpen() const {
    // The object's own flag, so a panel under an inactive parent can still count as open.
    return sceneObject()->activeSelf();
}

void UIBase::OnCreate() {
    m_group = GetComponent<CanvasGroup>();
    m_uiName = Strings::Replace(name(), "(Clone)", "");
    ComponentBind::Bind(*this);
    BtnOnClickBind::Bind(*this);
    // Last, so that a derived panel finds its name, group and bindings ready.
    Init();
}

void UIBase::OnDestroyed() {
    if (!HotScriptMgr::appQuit) Destory();
}

void UIBase::Describe(TypeBuilder<UIBase>& type) {
    type.Base<Component>().Field("resident", &UIBase::resident).Property("IsOpen", &UIBase::IsOpen);
    type.Field("m_group", &UIBase::m_group).Transient();
    type.Field("m_openParmCache", &UIBase::m_openParmCache).Transient();
}

}  // namespace Zarn
