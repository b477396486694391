#include "platform/runtime/ScriptObject.h"

#include <array>

#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/CrossBindingAdaptor.h"
#include "platform/runtime/lua/Failures.h"
#include "platform/runtime/lua/Library.h"
#include "platform/runtime/lua/Marshal.h"
#include "platform/runtime/lua/ObjectTable.h"

namespace Zarn::Platform {
namespace {

using namespace Lua;

[[noreturn, gnu::noinline]] void RaiseUntyped() {
    throw NullReferenceError("Expected an object of a script class, got a plain table or function.");
}

/// What a class of the object's, or the object itself for a plain table, is called in errors.
std::string NameOf(const ScriptObject& object) {
    return object.hasType() ? object.type().name() : "The object";
}

int GetMember(lua_State* lua) {
    lua_gettable(lua, 1);
    return 1;
}

/// Pushes what `object[name]` gives in Lua without running script code: the object's own field, else its class's
/// member, else what a plain table's `__index` gives, in protected mode. The object lies below it.
void PushMember(lua_State* lua, const ScriptObject& object, std::string_view name) {
    const int self = lua_gettop(lua);
    PushText(lua, name);
    if (lua_istable(lua, self)) {
        lua_pushvalue(lua, -1);
        lua_rawget(lua, self);
    } else {
        lua_pushnil(lua);
    }
    if (lua_isnil(lua, -1) && object.hasType()) {
        // The class's members are a plain table, and the class's metatable cannot be replaced.
        lua_settop(lua, -2);
        lua_rawgeti(lua, LUA_REGISTRYINDEX, object.type().membersValue);
        lua_pushvalue(lua, self + 1);
        lua_rawget(lua, -2);
    } else if (lua_isnil(lua, -1) && lua_getmetatable(lua, self)) {
        lua_settop(lua, -3);
        lua_pushcfunction(lua, &GetMember);
        lua_pushvalue(lua, self);
        lua_pushvalue(lua, self + 1);
        if (lua_pcall(lua, 2, 1, 0) != LUA_OK) std::rethrow_exception(FailureAt(lua, -1, lua));
    }
}

/// With the object at `self` (absolute, or relative to the top) and what its name gives on top, pushes that and then
/// the object if it can be called. When it is nil, the stack is left as it was before the object.
bool PushCallee(lua_State* lua, const ScriptObject& object, std::string_view name, int self) {
    if (lua_isnil(lua, -1)) {
        lua_settop(lua, self - 1);
        return false;
    }
    if (!lua_isfunction(lua, -1)) {
        if (luaL_getmetafield(lua, -1, "__call") == LUA_TNIL)
            throw InvalidOperationError(
                Format("{0}.{1} is a {2}, not a function.", NameOf(object), name, luaL_typename(lua, -1)));
        lua_settop(lua, -2);
    }
    lua_pushvalue(lua, self);
    return true;
}

/// Pushes, on a stack of the object's interpreter, what `object:name(...)` would call and then the object, maybe above
/// values of their own, as Lua's lookup finds it: the object's own field, else what its class holds, which the host's
/// record of the class knows. False, with the stack as it was, when the name holds nothing. A handle of the object's
/// own class that holds a function needs no look-up in the class. Part of every call of a script method, so it is
/// inlined.
[[gnu::always_inline]] inline bool PushMethod(lua_State* lua, const ScriptObject& object, std::string_view name,
                                              const ScriptMethod* handle = nullptr) {
    const ScriptType* type = object.hasType() ? &object.type() : nullptr;
    const ScriptMethod* method = handle && handle->owner == type && handle->function ? handle
                                 : type                                              ? type->FindMethod(name)
                                                                                     : nullptr;
    ObjectTable::PushOwn(lua, object);
    if (!method) {
        const int self = lua_gettop(lua);
        PushMember(lua, object, name);
        return PushCallee(lua, object, name, self);
    }
    lua_rawgeti(lua, LUA_REGISTRYINDEX, method->nameValue);
    if (lua_rawget(lua, -2) != LUA_TNIL) return PushCallee(lua, object, name, -2);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, method->function);
    lua_pushvalue(lua, -3);
    return true;
}

/// Calls the first of `names` that the object has; false when it has none.
template <class Names>
bool CallFirst(const Entry& entry, const ScriptObject& object, const Names& names, std::span<const Value> arguments,
               int results, std::string_view& called) {
    return entry.CallPushed(
        [&](lua_State* lua) {
            for (const auto& name : names) {
                if (PushMethod(lua, object, name)) {
                    called = name;
                    return true;
                }
            }
            return false;
        },
        results, [&](lua_State* lua) { return 1 + PushAll(lua, arguments); });
}

/// A result of the wrong kind is the script method's mistake, so the error says which method gave it.
[[gnu::noinline]] Value ReadConvertedResult(lua_State* lua, int index, const TypeUse& result,
                                            const ScriptObject& object, std::string_view method) {
    const auto where = [&] { return NameOf(object) + "." + std::string(method) + ": "; };
    try {
        return Read(lua, index, result);
    } catch (const NullReferenceError& error) {
        throw NullReferenceError(where() + error.what());
    } catch (const InvalidCastError& error) {
        throw InvalidCastError(where() + error.what());
    }
}

/// None when no result is wanted. A value taken as it comes cannot be of the wrong kind.
[[gnu::always_inline]] inline Value ReadResult(lua_State* lua, int index, const TypeUse& result,
                                               const ScriptObject& object, std::string_view method) {
    if (!result.type) return {};
    if (result.type->kind() == TypeKind::Any) return ReadAny(lua, index);
    return ReadConvertedResult(lua, index, result, object, method);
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
    if (!m_type) [[unlikely]]
        RaiseUntyped();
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

Value ScriptObject::Invoke(const ScriptMethod* method, std::span<const Value> arguments, const TypeUse& result) const {
    if (!method) return {};
    const Entry entry(*m_interpreter);
    const bool isCalled = entry.CallPushed([&](lua_State* lua) { return PushMethod(lua, *this, method->name, method); },
                                           1, [&](lua_State* lua) { return 1 + PushAll(lua, arguments); });
    if (!isCalled) return {};
    return ReadResult(entry.lua(), -1, result, *this, method->name);
}

Value ScriptObject::Invoke(std::string_view name, std::span<const Value> arguments, const TypeUse& result) const {
    const Entry entry(*m_interpreter);
    std::string_view called;
    if (!CallFirst(entry, *this, std::array{name}, arguments, 1, called)) return {};
    return ReadResult(entry.lua(), -1, result, *this, called);
}

std::optional<Value> ScriptObject::InvokeFirst(std::span<const std::string> names, std::span<const Value> arguments,
                                               const TypeUse& result) const {
    const Entry entry(*m_interpreter);
    std::string_view called;
    if (!CallFirst(entry, *this, names, arguments, 1, called)) return std::nullopt;
    return ReadResult(entry.lua(), -1, result, *this, called);
}

std::optional<std::pair<Value, Value>> ScriptObject::InvokeFirstWithOutValue(std::span<const std::string> names,
                                                                             std::span<const Value> arguments,
                                                                             const TypeUse& result,
                                                                             const Type& outValue) const {
    const Entry entry(*m_interpreter);
    std::string_view called;
    if (!CallFirst(entry, *this, names, arguments, 2, called)) return std::nullopt;
    return std::pair{ReadResult(entry.lua(), -2, result, *this, called),
                     ReadResult(entry.lua(), -1, {&outValue, true}, *this, called)};
}

bool ScriptObject::HasMethod(std::string_view name) const {
    const Entry entry(*m_interpreter);
    return PushMethod(entry.lua(), *this, name);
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
