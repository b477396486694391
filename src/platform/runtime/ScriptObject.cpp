#include "platform/runtime/ScriptObject.h"

#include <array>

#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/CrossBindingAdaptor.h"
#include "platform/runtime/lua/ClassMembers.h"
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

/// With the object at `self` and a name above it, pushes what `object[name]` gives through its metatable, in protected
/// mode.
void PushIndexed(lua_State* lua, int self) {
    lua_pushcfunction(lua, &GetMember);
    lua_pushvalue(lua, self);
    lua_pushvalue(lua, self + 1);
    if (lua_pcall(lua, 2, 1, 0) != LUA_OK) std::rethrow_exception(FailureAt(lua, -1, lua));
}

/// Whether the metatable of the object at `index` looks further with a function, which may run script code.
bool IndexesByFunction(lua_State* lua, int index) {
    if (!lua_getmetatable(lua, index)) return false;
    lua_pushliteral(lua, "__index");
    const bool isFunction = lua_rawget(lua, -2) == LUA_TFUNCTION;
    lua_settop(lua, -3);
    return isFunction;
}

/// The rest of `PushMember`, above what it pushed: the bases, then what the metatable's `__index` function gives.
[[gnu::noinline]] int PushInheritedMember(lua_State* lua, const ScriptObject& object, int self) {
    for (const ScriptType* base : object.type().bases()) {
        if (PushClassMember(lua, *base, self + 1)) return lua_type(lua, -1);
    }
    if (!IndexesByFunction(lua, self)) return LUA_TNIL;
    PushIndexed(lua, self);
    return lua_type(lua, -1);
}

/// For a plain table or function: what it holds, or what its metatable gives.
[[gnu::noinline]] int PushPlainMember(lua_State* lua, int self) {
    if (lua_istable(lua, self)) {
        lua_pushvalue(lua, self + 1);
        if (lua_rawget(lua, self) != LUA_TNIL) return lua_type(lua, -1);
    }
    if (!lua_getmetatable(lua, self)) {
        lua_pushnil(lua);
        return LUA_TNIL;
    }
    PushIndexed(lua, self);
    return lua_type(lua, -1);
}

/// With the object at `self` and a name above it, pushes what `object[name]` gives in Lua, as Lua looks for it, maybe
/// above values of its own: the object's own field, else what its class or the nearest base holds, else what its
/// metatable's `__index` function gives (properties, the class's own `__index`), in protected mode. Gives the value's
/// Lua type.
[[gnu::always_inline]] inline int PushMember(lua_State* lua, const ScriptObject& object, int self) {
    if (!object.hasType()) [[unlikely]]
        return PushPlainMember(lua, self);
    // Only tables all the way: Lua's own look-up, which can run no script code, is the cheapest.
    if (!object.type().lookupRunsCode) [[likely]]
        return lua_gettable(lua, self);
    lua_pushvalue(lua, self + 1);
    if (const int kind = lua_rawget(lua, self); kind != LUA_TNIL) return kind;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, object.type().classValue);
    lua_pushvalue(lua, self + 1);
    if (const int kind = lua_rawget(lua, -2); kind != LUA_TNIL) [[likely]]
        return kind;
    return PushInheritedMember(lua, object, self);
}

/// Whether the value on top can be called: a function, an object whose class holds `__call`, or a value whose
/// metatable does.
bool IsCallable(lua_State* lua) {
    if (lua_isfunction(lua, -1)) return true;
    if (const ScriptType* type = ClassOfObjectAt(lua, -1)) return HoldsFunction(lua, *type, "__call");
    if (luaL_getmetafield(lua, -1, "__call") == LUA_TNIL) return false;
    lua_settop(lua, -2);
    return true;
}

/// Pushes, on a stack of the object's interpreter that is `top` high, what `object:name(...)` would call and then the
/// object, above values of their own, as Lua's lookup finds it (`PushMember`). False, with the stack as it was, when
/// the name holds nothing. Part of every call of a script method, so it is inlined.
[[gnu::always_inline]] inline bool PushMethod(lua_State* lua, int top, const ScriptObject& object,
                                              std::string_view name, const ScriptMethod* handle = nullptr) {
    ObjectTable::PushOwn(lua, object);
    const int self = top + 1;
    if (handle)
        lua_rawgeti(lua, LUA_REGISTRYINDEX, handle->nameValue);
    else
        PushText(lua, name);
    const int kind = PushMember(lua, object, self);
    if (kind == LUA_TFUNCTION) [[likely]] {
        lua_pushvalue(lua, self);
        return true;
    }
    if (kind == LUA_TNIL) {
        lua_settop(lua, self - 1);
        return false;
    }
    if (!IsCallable(lua))
        throw InvalidOperationError(
            Format("{0}.{1} is a {2}, not a function.", NameOf(object), name, luaL_typename(lua, -1)));
    lua_pushvalue(lua, self);
    return true;
}

/// Calls the first of `names` that the object has; false when it has none.
template <class Names>
bool CallFirst(const Entry& entry, const ScriptObject& object, const Names& names, std::span<const Value> arguments,
               int results, std::string_view& called) {
    return entry.CallPushed(
        [&](lua_State* lua, int top) {
            for (const auto& name : names) {
                if (PushMethod(lua, top, object, name)) {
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

const std::string kEquals[] = {"Equals", "System.IEquatable.Equals"};
const std::string kGetHashCode[] = {"GetHashCode"};
const std::string kCompareTo[] = {"CompareTo", "System.IComparable.CompareTo"};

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
    const bool isCalled =
        entry.CallPushed([&](lua_State* lua, int top) { return PushMethod(lua, top, *this, method->name, method); }, 1,
                         [&](lua_State* lua) { return 1 + PushAll(lua, arguments); });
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
    return PushMethod(entry.lua(), entry.top(), *this, name);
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

bool ScriptObject::HasOperator(const char* metamethod) const {
    if (!m_type) return false;
    const Entry entry(*m_interpreter);
    return HoldsFunction(entry.lua(), *m_type, metamethod);
}

bool ScriptObject::EqualsValue(const Value& other) const {
    const ScriptObject* that = ScriptObjectIn(other);
    if (that == this) return true;
    if (!that) return false;
    if (const std::optional<Value> equal = InvokeFirst(kEquals, {&other, 1}, UseOf<Value>())) return IsTrue(*equal);
    // As Lua's `==` asks: the first operand's `__eq`, else the second's.
    if (!HasOperator("__eq") && !that->HasOperator("__eq")) return false;
    return IsTrue(CallPrelude(*m_interpreter, "equals", Values{Share(), that->Share()}));
}

std::size_t ScriptObject::HashValue() const {
    // Only a number: a hash that were an object again would ask for its own hash without end.
    if (const std::optional<Value> hash = InvokeFirst(kGetHashCode, {}, UseOf<int>()))
        return std::hash<int>()(hash->As<int>());
    const bool equatable = HasMethod(kEquals[0]) || HasMethod(kEquals[1]) || HasOperator("__eq");
    return equatable ? kHashOfEquatables : std::hash<const void*>()(this);
}

int ScriptObject::CompareValue(const Value& other) const {
    if (const std::optional<Value> order = InvokeFirst(kCompareTo, {&other, 1}, UseOf<double>())) {
        const auto number = order->As<double>();
        return (number > 0) - (number < 0);
    }
    // As `table.sort` orders them: by `<` alone, which asks the first operand's `__lt`, else the second's.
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
