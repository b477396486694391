/*
 * Ties a signed script module to a Lua interpreter and lets host code create and call script
 * objects by class name. LoadModule only adds messages and bytecode; the first FindType runs the
 * prelude's `start`, so Instantiate or Invoke by name may be what sets the scripts going.
 * Registrations take no lock here and so belong to the set-up, before other threads use the
 * domain.
 */
#include "platform/runtime/ScriptDomain.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/ScriptModule.h"
#include "platform/runtime/lua/Failures.h"
#include "platform/runtime/lua/HostTypes.h"
#include "platform/runtime/lua/Library.h"

namespace Zarn::Platform {

using namespace Lua;

ScriptDomain::ScriptDomain() : m_interpreter(std::make_shared<Interpreter>(*this)) {
    OpenLibrary(*m_interpreter);
}

ScriptDomain::~ScriptDomain() {
    // Callbacks expire before the interpreter closes, so none can enter a closed one. Close is
    // called outright because the interpreter is shared and may outlive this domain.
    lifetime()->End();
    m_interpreter->Close();
}

void ScriptDomain::LoadModule(std::string_view bytes, std::string_view publicKey) {
    // Opened before the lock is taken: checking and unpacking touch no interpreter, and a module
    // that is refused leaves this one as it was.
    const ScriptModule module = ScriptModule::Open(bytes, publicKey);
    const ScriptLock lock;
    m_interpreter->messages.Add(module.messageDescriptors);
    for (const auto& [path, bytecode] : module.bytecode) AddScript(*m_interpreter, path, bytecode);
}

DelegateManager& ScriptDomain::delegateManager() {
    return m_interpreter->delegates;
}

void ScriptDomain::RegisterCrossBindingAdaptor(std::unique_ptr<CrossBindingAdaptor> record) {
    m_interpreter->adaptors.Add(std::move(record));
}

std::span<const std::unique_ptr<CrossBindingAdaptor>> ScriptDomain::crossBindingAdaptors() const {
    return m_interpreter->adaptors.records();
}

void ScriptDomain::RegisterRedirection(const Method& method, Redirection redirection) {
    // The key is the method's address, so this must be the very Method that calls are dispatched
    // with. A second registration for it replaces the first.
    m_interpreter->redirections[&method] = std::move(redirection);
}

void ScriptDomain::InitializeBindings() {
    const Entry entry(*m_interpreter);
    SetTypeGlobals(entry.lua());
}

const ScriptType* ScriptDomain::FindType(std::string_view name) {
    const ScriptLock lock;
    // The flag is set before the call, so a FindType made while `start` is running goes straight
    // to the look-up instead of starting again.
    if (!std::exchange(m_interpreter->hasStarted, true)) CallPrelude(*m_interpreter, "start", {});
    return m_interpreter->FindDeclaredType(name);
}

std::shared_ptr<ScriptObject> ScriptDomain::Instantiate(std::string_view typeName, std::span<const Value> arguments) {
    const ScriptType* type = FindType(typeName);
    if (!type) return nullptr;
    return CallKept(*m_interpreter, type->classValue, arguments).As<std::shared_ptr<ScriptObject>>();
}

Value ScriptDomain::Invoke(std::string_view typeName, std::string_view methodName, const Value& target,
                           std::span<const Value> arguments) {
    const ScriptLock lock;
    const ScriptObject* object = target.TryGet<ScriptObject>();
    const ScriptType* type = object && object->hasType() ? &object->type() : nullptr;
    // The name only has to exist where the object lives; the function is then looked up from the
    // object itself. With B derived from A, Invoke("A", "Run", b) finds A in b's interpreter and
    // still runs B's own Run.
    if (!type || type->name() != typeName)
        type = object ? object->interpreter().FindDeclaredType(typeName) : FindType(typeName);

    if (!type) return {};
    return (object ? *object : target.Get<ScriptObject>()).Invoke(methodName, arguments);
}

std::string ScriptDomain::GetStackTrace() {
    const Entry entry(*m_interpreter);
    return CallerStackTraceOf(entry.lua());
}

std::size_t ScriptDomain::CollectGarbage() {
    // A collected handle lets go of script values that only the next round can collect. What a finaliser ran on is
    // freed in the round after it, so a round that frees nothing follows one that finalised nothing: no further round
    // would free anything.
    constexpr int kRounds = 3;
    std::size_t bytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Entry entry(*m_interpreter);
        lua_gc(entry.lua(), LUA_GCCOLLECT);
        // Lua gives the total as whole KiB and the bytes left over: 3 and 512 make 3584.
        const std::size_t left =
            std::size_t{1024} * lua_gc(entry.lua(), LUA_GCCOUNT) + lua_gc(entry.lua(), LUA_GCCOUNTB);
        if (round > 0 && left == bytes) break;
        bytes = left;
    }
    return bytes;
}

void ScriptDomain::Describe(TypeBuilder<ScriptDomain>& type) {
    type.Method("Instantiate", [](ScriptDomain& self, std::string_view name, const Values& arguments) {
        return self.Instantiate(name, arguments);
    });
    type.Variadic();
    // Invoke is overloaded, so a lambda picks the version that goes by names.
    type.Method("Invoke", [](ScriptDomain& self, std::string_view name, std::string_view method, const Value& target,
                             const Values& arguments) { return self.Invoke(name, method, target, arguments); });
    type.Variadic();
    type.Method("GetStackTrace", &ScriptDomain::GetStackTrace).AnyThread();
    TypeEditor(TypeOf<ScriptDomain>()).shape().makeTracked = nullptr;
}

}  // namespace Zarn::Platform
