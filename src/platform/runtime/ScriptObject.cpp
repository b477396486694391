#include "platform/runtime/ScriptObject.h"

#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/CrossBindingAdaptor.h"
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

/// The script object that a value is or stands for, or null.
const ScriptObject* ScriptObjectIn(const Value& value) {
    if (const auto* object = value.TryGet<ScriptObject>()) return object;
    const auto* adaptor = value.TryGet<IAdaptorObject>();
    return adaptor ? adaptor->WrappedScriptObject().get() : nullptr;
}

std::string ClassNameOf(const Value& value) {
    const ScriptObject* object = ScriptObjectIn(value);
    if (object && object->hasType()) return object->type().name();
    return value.type() ? value.type()->name() : "null";
}

bool IsTrue(const Value& value) {
    return value.type() && (!value.Is(TypeKind::Bool) || value.As<bool>());
}

/// A class that defines `Equals` without `GetHashCode` still finds its equals, one by one.
constexpr std::size_t kHashOfEquatables = 0x5eed;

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

const ScriptMethod* ScriptObject::FindEquals() const {
    if (!m_type) return nullptr;
    const ScriptMethod* method = m_type->FindMethod("Equals", 1);
    return method ? method : m_type->FindMethod("System.IEquatable.Equals", 1);
}

const ScriptMethod* ScriptObject::FindCompareTo() const {
    if (!m_type) return nullptr;
    const ScriptMethod* method = m_type->FindMethod("CompareTo", 1);
    return method ? method : m_type->FindMethod("System.IComparable.CompareTo", 1);
}

bool ScriptObject::HasOperator(const char* metamethod) const {
    return m_type && m_type->FindMethod(metamethod, 2);
}

bool ScriptObject::EqualsValue(const Value& other) const {
    const ScriptObject* that = ScriptObjectIn(other);
    if (that == this) return true;
    if (!that) return false;
    if (const ScriptMethod* equals = FindEquals()) return IsTrue(Invoke(equals, {&other, 1}));
    if (!HasOperator("__eq") && !that->HasOperator("__eq")) return false;
    return IsTrue(CallPrelude(*m_interpreter, "equals", Values{Share(), that->Share()}));
}

std::size_t ScriptObject::HashValue() const {
    // Only a number: a hash that were an object again would ask for its own hash without end.
    if (const ScriptMethod* hash = m_type ? m_type->FindMethod("GetHashCode", 0) : nullptr)
        return std::hash<int>()(Invoke(hash, {}, UseOf<int>()).As<int>());
    return FindEquals() || HasOperator("__eq") ? kHashOfEquatables : std::hash<const void*>()(this);
}

int ScriptObject::CompareValue(const Value& other) const {
    if (const ScriptMethod* compareTo = FindCompareTo()) {
        const auto order = Invoke(compareTo, {&other, 1}, UseOf<double>()).As<double>();
        return (order > 0) - (order < 0);
    }
    // As `table.sort` orders them: by `<` alone.
    const ScriptObject* that = ScriptObjectIn(other);
    if (that && (HasOperator("__lt") || that->HasOperator("__lt"))) {
        const auto precedes = [&](const ScriptObject& a, const ScriptObject& b) {
            return IsTrue(CallPrelude(*m_interpreter, "precedes", Values{a.Share(), b.Share()}));
        };
        if (precedes(*this, *that)) return -1;
        return precedes(*that, *this) ? 1 : 0;
    }
    throw InvalidOperationError(
        Format("There is no order between ({0}, {1}).", ClassNameOf(Value(Share())), ClassNameOf(other)));
}

void ScriptObject::Describe(TypeBuilder<ScriptObject>& type) {
    type.Base<Adaptable>().Base<Comparable>().Threads(ThreadUse::Anywhere).Method("ToString", &ScriptObject::ToString);
}

}  // namespace Zarn::Platform
