/*
 * Forwards the life cycle of a panel to a script object that is looked up by the panel's name.
 * `Init` fetches the object, and the later calls use the same one.
 */
#include "ui/panels/UIILBase.h"

#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/ScriptDomain.h"
#include "script/HotScriptMgr.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {
namespace {

bool ScriptsRun() {
    return !HotScriptMgr::appQuit && HotScriptMgr::Appdomain();
}

}  // namespace

void UIILBase::Init() {
    if (!ScriptsRun()) return;
    // Has to come before the call, which is dropped while the handle is null.
    m_hotUIHandle = UIMgr::Inst().GetHotUIHandle(m_uiName);
    CallScript("OnInit", {node()});
}

void UIILBase::Clear() {
    CallScript("Clear");
    CallScript("OnClear");
}

void UIILBase::CallScript(const char* method, std::initializer_list<Value> arguments) {
    // The handle stays null when no script class has the panel's name.
    if (!ScriptsRun() || m_hotUIHandle.IsNull()) return;
    try {
        HotScriptMgr::Appdomain()->Invoke(m_uiName, method, m_hotUIHandle, arguments);
    } catch (const std::exception& error) {
        Log::Failure(LogKind::Error, error, Format("Error:ZarnHotFix.{0}.{1}\n", m_uiName, method));
    }
}

void UIILBase::Describe(TypeBuilder<UIILBase>& type) {
    type.Base<UIBase>();
}

}  // namespace Zarn
