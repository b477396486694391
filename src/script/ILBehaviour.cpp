#include "script/ILBehaviour.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "script/HotScriptMgr.h"

namespace Zarn {

Value ILBehaviour::ScriptInstance() {
    Init();
    return m_scriptInstance;
}

void ILBehaviour::Init() {
    if (HotScriptMgr::appQuit || m_isInit) return;
    ScriptDomain& domain = *HotScriptMgr::Appdomain();
    // Set first: a constructor that reads `ScriptInstance`, or fails, must not lead to a second object.
    m_isInit = true;
    m_scriptInstance = domain.Instantiate(m_scriptName);
    Forward("WriteParam", {m_paramInt, m_paramString});
    Forward("Init", {node()});
}

void ILBehaviour::Forward(std::string_view method, std::initializer_list<Value> arguments) {
    if (HotScriptMgr::appQuit) return;
    const Value instance = ScriptInstance();
    if (!instance.IsNull()) HotScriptMgr::Appdomain()->Invoke(m_scriptName, method, instance, arguments);
}

void ILBehaviour::OnContact(const Ref<AnyCollider>& other, bool hasBegun) {
    if (other->isFlat()) return Forward(hasBegun ? "OnContactEnter2D" : "OnContactExit2D", {other});
    Forward(hasBegun ? "OnContactEnter" : "OnContactExit", {other});
}

void ILBehaviour::OnDestroyed() {
    Forward("OnClear");
    Forward("OnDestroyed");
    m_scriptInstance = {};
}

void ILBehaviour::Describe(TypeBuilder<ILBehaviour>& type) {
    type.Base<Component>()
        .Field("m_scriptName", &ILBehaviour::m_scriptName)
        .Field("m_paramInt", &ILBehaviour::m_paramInt)
        .Field("m_paramString", &ILBehaviour::m_paramString);
    type.Property("ScriptInstance", &ILBehaviour::ScriptInstance, &ILBehaviour::set_ScriptInstance).Transient();
}

}  // namespace Zarn
