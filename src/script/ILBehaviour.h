#pragma once

#include <string>
#include <vector>

#include "core/Shell.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Value.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Lets a script object live on a scene object. It makes one object of the named class and passes the engine's
/// callbacks on to the methods of the same names, where the class has them. From the quit on it calls nothing.
class ILBehaviour : public Component, public IColliderListener {
public:
    std::string m_scriptName;
    /// Handed to the script's `WriteParam`.
    std::vector<int> m_paramInt;
    std::vector<std::string> m_paramString;

    /// Makes the script object first if that has not been tried yet. None when there is no such class.
    Value ScriptInstance();
    /// For a component that script code adds: that one is created before it can be given a name.
    void set_ScriptInstance(const Value& instance) { m_scriptInstance = instance; }

    static void Describe(TypeBuilder<ILBehaviour>& type);

protected:
    /// Once: makes the script object, then calls its `WriteParam` and its `Init`.
    virtual void Init();

    void OnCreate() override { Forward("OnCreate"); }
    void OnFirstFrame() override { Forward("OnFirstFrame"); }
    void OnEnabled() override { Forward("OnEnabled"); }
    void OnDisabled() override { Forward("OnDisabled"); }
    void OnDestroyed() override;
    void OnPause(bool paused) override { Forward("OnPause", {paused}); }
    void OnQuit() override { Forward("OnQuit"); }
    void OnPress(bool isDown) final { Forward(isDown ? "OnPressDown" : "OnPressUp"); }
    void OnContact(const Ref<AnyCollider>& other, bool hasBegun) final;

private:
    void Forward(std::string_view method, std::initializer_list<Value> arguments = {});

    Value m_scriptInstance;
    bool m_isInit = false;
};

}  // namespace Zarn
