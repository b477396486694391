#pragma once

// How values cross between C++ and Lua. Nothing here runs script code or raises a Lua error, and each function needs
// a few free slots on the stack.

#include "platform/runtime/lua/Interpreter.h"

namespace Zarn::Platform::Lua {

/// Every full userdata is a `Value`: script code has no means to make another kind. Null for what is no userdata.
inline Value* HeldAt(lua_State* lua, int index) {
    return static_cast<Value*>(lua_touserdata(lua, index));
}

void PushObject(lua_State* lua, const Value& value);

inline void Push(lua_State* lua, const Value& value) {
    if (value.Is(TypeKind::Real)) return lua_pushnumber(lua, *static_cast<const double*>(value.data()));
    if (value.Is(TypeKind::Integer) && value.type()->shape().least < 0)
        return lua_pushinteger(lua, *static_cast<const std::int64_t*>(value.data()));
    PushObject(lua, value);
}

/// Says how many.
inline int PushAll(lua_State* lua, std::span<const Value> values) {
    constexpr std::size_t kAlwaysFree = 4;
    if (values.size() > kAlwaysFree) Reserve(lua, static_cast<int>(values.size()) + LUA_MINSTACK);
    for (const Value& value : values) Push(lua, value);
    return static_cast<int>(values.size());
}

/// As a new userdata, also when it is a number.
void PushHeld(lua_State* lua, Value value);

/// The general case of `Read`.
Value ReadConverted(lua_State* lua, int index, TypeUse declared);

/// The value as one of the declared type; raises `InvalidCastError` or `NullReferenceError`. A number that fits a
/// parameter or result of a number type, the usual case of a call, is read without a further call.
[[gnu::always_inline]] inline Value Read(lua_State* lua, int index, TypeUse declared) {
    const Type& wanted = *declared.type;
    if (wanted.kind() == TypeKind::Real && lua_type(lua, index) == LUA_TNUMBER) {
        const lua_Number number = lua_tonumberx(lua, index, nullptr);
        return Value::OfReal(wanted, &wanted == &TypeOf<float>() ? static_cast<float>(number) : number);
    }
    if (wanted.kind() == TypeKind::Integer && lua_isinteger(lua, index)) {
        const lua_Integer number = lua_tointegerx(lua, index, nullptr);
        if (number >= wanted.shape().least && std::cmp_less_equal(number, wanted.shape().most))
            return Value::OfInteger(wanted, number);
    }
    return ReadConverted(lua, index, declared);
}
/// The general case of `ReadAny`, for a value of that Lua type.
Value ReadAnyOther(lua_State* lua, int index, int luaType);

/// The value in the type that is natural to it. A table or function gives a `ScriptObject`, a class its `ScriptType`.
/// Nothing and numbers, what most calls give, are read without a further call: an integer, asked about first, and
/// nothing with two calls into Lua, a number of another kind with three.
[[gnu::always_inline]] inline Value ReadAny(lua_State* lua, int index) {
    // Made in place: a `Value` made from a number is a copy of one made in place.
    if (lua_isinteger(lua, index)) {
        const auto number = static_cast<std::int64_t>(lua_tointegerx(lua, index, nullptr));
        return Value::OfInteger(std::in_range<int>(number) ? TypeOf<int>() : TypeOf<std::int64_t>(), number);
    }
    const int type = lua_type(lua, index);
    if (type == LUA_TNIL || type == LUA_TNONE) return {};
    if (type != LUA_TNUMBER) return ReadAnyOther(lua, index, type);
    return Value::OfReal(TypeOf<double>(), lua_tonumberx(lua, index, nullptr));
}
Fit FitOf(lua_State* lua, int index, TypeUse declared);

template <class T>
T ReadAs(lua_State* lua, int index) {
    return Read(lua, index, UseOf<T>()).template As<T>();
}

/// The class of the object at `index`, or null.
const ScriptType* ClassOfObjectAt(lua_State* lua, int index);
/// `#value`, through its `__len`, in protected mode.
lua_Integer LengthOf(lua_State* lua, int index);
/// The class that the value at `index` is, or null.
const ScriptType* ClassAt(lua_State* lua, int index);
/// The types of the values from `first` on, for an error text.
std::string DescribeValues(lua_State* lua, int first);

}  // namespace Zarn::Platform::Lua
