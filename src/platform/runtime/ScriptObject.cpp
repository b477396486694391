#include "platform/runtime/ScriptObject.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/lua/Library.h"
#include "platform/runtime/lua/Marshal.h"
#include "platform/runtime/lua/ObjectTable.h"

namespace Zarn::Platform {
namespace {

using namespace Lua;

void CallOn(const Entry& entry, const ScriptObject& object, const ScriptMethod& method,
            std::span<const Value> arguments, int results) {
    entry.Call(method.function, results, [&](lua_State* lua) {
        ObjectTable::Push(lua, object);
        return 1 + PushAll(lua, arguments);
    });
}

/// A result of the wrong kind is the script method's mistake, so the error says which method gave it.
Value ReadResult(lua_State* lua, int index, TypeUse result, const ScriptObject& object, const ScriptMethod& method) {
    const auto where = [&] {
        return (object.hasType() ? object.type().name() : method.owner->name()) + "." + method.name + ": ";
    };
    try {
        return Read(lua, index, result);
    } catch (const NullReferenceError& error) {
        throw NullReferenceError(where() + error.what());
    } catch (const InvalidCastError& error) {
        throw InvalidCastError(where() + error.what());
    }
}

}  // namespace

const ScriptType& ScriptObject::type() const {
    if (!m_type) throw NullReferenceError("Expected an object of a script class, got a plain table or function.");
    return *m_type;
}

std::shared_ptr<ScriptObject> ScriptObject::Share() const {
    const ScriptLock lock;
    return m_shared.lock();
}

Value ScriptObject::GetField(std::string_view name) const {
    return CallPrelude(*m_interpreter, "get", Values{Share(), name});
}

void ScriptObject::SetField(std::string_view name, const Value& value) const {
    CallPrelude(*m_interpreter, "set", Values{Share(), name, value});
}

Value ScriptObject::Invoke(const ScriptMethod* method, std::span<const Value> arguments, TypeUse result) const {
    if (!method) return {};
    const Entry entry(*m_interpreter);
    CallOn(entry, *this, *method, arguments, 1);
    return result.type ? ReadResult(entry.lua(), -1, result, *this, *method) : Value();
}

std::pair<Value, Value> ScriptObject::InvokeWithOutValue(const ScriptMethod& method, std::span<const Value> arguments,
                                                         TypeUse result, const Type& outValue) const {
    const Entry entry(*m_interpreter);
    CallOn(entry, *this, method, arguments, 2);
    return {ReadResult(entry.lua(), -2, result, *this, method),
            ReadResult(entry.lua(), -1, {&outValue, true}, *this, method)};
}

Value ScriptObject::AdaptTo(TypeUse declared) const {
    const Entry entry(*m_interpreter);
    ObjectTable::Push(entry.lua(), *this);
    if (lua_isthread(entry.lua(), -1))
        throw InvalidCastError("Expected " + declared.type->name() + ", got a coroutine.");
    return Read(entry.lua(), -1, declared);
}

std::string ScriptObject::ToString() const {
    return CallPrelude(*m_interpreter, "tostring", Values{Share()}).ToString();
}

void ScriptObject::Describe(TypeBuilder<ScriptObject>& type) {
    type.Base<Adaptable>().Threads(ThreadUse::Anywhere).Method("ToString", &ScriptObject::ToString);
}

}  // namespace Zarn::Platform
