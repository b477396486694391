#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/ScriptObject.h"

namespace Zarn::Platform {

class CrossBindingAdaptor;
class DelegateManager;
class Method;

/// One loaded script module with its interpreter. It is set up by one thread (the module, the registrations, then the
/// bindings) and may be used by any afterwards. Its scripts run when a class is first looked for.
///
/// When it is destroyed, callbacks into its scripts expire. No thread may be running them at that time.
class ScriptDomain : public Tracked {
public:
    /// Runs instead of a host method when script code calls that, with the arguments as they were given.
    using Redirection = Callback<Value(ScriptDomain& domain, std::span<const Value> arguments)>;

    ScriptDomain();
    ~ScriptDomain() override;

    /// Raises `ModuleError` unless the bytes are a module that was signed for `publicKey`. Runs no script code.
    void LoadModule(std::string_view bytes, std::string_view publicKey);
    DelegateManager& delegateManager();
    void RegisterCrossBindingAdaptor(std::unique_ptr<CrossBindingAdaptor> record);
    /// In the order of their registration.
    std::span<const std::unique_ptr<CrossBindingAdaptor>> crossBindingAdaptors() const;
    void RegisterRedirection(const Method& method, Redirection redirection);
    /// Makes every type of the registry reachable from script code, under its name.
    void InitializeBindings();

    /// Null when no script declares such a class.
    const ScriptType* FindType(std::string_view name);
    /// None when there is no such class. What the constructor raises reaches the caller.
    std::shared_ptr<ScriptObject> Instantiate(std::string_view typeName, std::span<const Value> arguments = {});
    /// Calls what `target:methodName(...)` runs in Lua, with these arguments (`ScriptObject::Invoke`); when there is no
    /// class of that name or no such function, nothing is called and the result is none. An object of an earlier
    /// domain runs that domain's code.
    Value Invoke(std::string_view typeName, std::string_view methodName, const Value& target,
                 std::span<const Value> arguments = {});
    Value Invoke(const ScriptMethod* method, const ScriptObject& target, std::span<const Value> arguments = {}) {
        return target.Invoke(method, arguments);
    }

    /// The script calls that are in progress on this thread, innermost first, one to a line. The host call that asks,
    /// when script code made it, is not one of them.
    std::string GetStackTrace();
    /// Collects what nobody holds any more, and gives the bytes that scripts still use.
    std::size_t CollectGarbage();

    Lua::Interpreter& interpreter() const { return *m_interpreter; }

    static void Describe(TypeBuilder<ScriptDomain>& type);

private:
    std::shared_ptr<Lua::Interpreter> m_interpreter;
};

}  // namespace Zarn::Platform
