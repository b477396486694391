/*
 * Fills a metatable with the handlers that Lua runs for operators on host values. Equality, text
 * and concatenation go in for any type, ordering and arithmetic for integer and real types.
 * Operator methods that the type describes go in last, so they replace a general handler of the
 * same event.
 */
#include "platform/runtime/lua/HostOperators.h"

#include "platform/runtime/lua/Failures.h"
#include "platform/runtime/lua/HostCalls.h"
#include "platform/runtime/lua/ThreadRules.h"

namespace Zarn::Platform::Lua {
namespace {

int Equal(lua_State* lua) {
    const Value* a = HeldAt(lua, 1);
    const Value* b = HeldAt(lua, 2);
    // A side that holds no host value makes the result false.
    lua_pushboolean(lua, a && b && a->Equals(*b));
    return 1;
}

int ToText(lua_State* lua) {
    const Value& self = *HeldAt(lua, 1);
    RequireThreadFor(self);
    // A value can keep its type after its object is gone, so a destroyed Node reads "destroyed
    // Node".
    PushText(lua, self.type() && self.IsNull() ? "destroyed " + self.type()->name() : self.ToString());
    return 1;
}

int Concatenate(lua_State* lua) {
    // Both sides become strings first, so nil joins as "nil" and lua_concat does not call this
    // handler again.
    luaL_tolstring(lua, 1, nullptr);
    luaL_tolstring(lua, 2, nullptr);
    lua_concat(lua, 2);
    return 1;
}

/// Lua passes the operand of a negation twice.
int Negate(lua_State* lua) {
    lua_settop(lua, 1);
    return static_cast<const Overloads*>(lua_touserdata(lua, lua_upvalueindex(1)))->Call(lua, {}, 1);
}

template <bool orEqual>
int Precede(lua_State* lua) {
    const int order = ReadAny(lua, 1).Compare(ReadAny(lua, 2));
    lua_pushboolean(lua, orEqual ? order <= 0 : order < 0);
    return 1;
}

/// Arithmetic on a number of an exact type gives a plain one.
template <int operation>
int Calculate(lua_State* lua) {
    // Plain numbers keep lua_arith from coming back here, and the result is not held to the
    // operand's width: int32 2147483647 plus 1 gives 2147483648. Negation arrives with its operand
    // twice, and lua_arith then uses only the upper copy.
    for (const int index : {1, 2}) {
        const Value operand = ReadAny(lua, index);
        if (operand.Is(TypeKind::Integer)) {
            lua_pushinteger(lua, operand.ToInteger(*operand.type()));
        } else {
            lua_pushnumber(lua, operand.ToReal());
        }
    }
    lua_arith(lua, operation);
    return 1;
}

constexpr luaL_Reg kOfEveryValue[] = {
    {"__eq", Protected<Equal>}, {"__tostring", Protected<ToText>}, {"__concat", Protected<Concatenate>}, {}};

constexpr luaL_Reg kOfNumbers[] = {
    {"__lt", Protected<Precede<false>>},          {"__le", Protected<Precede<true>>},
    {"__add", Protected<Calculate<LUA_OPADD>>},   {"__sub", Protected<Calculate<LUA_OPSUB>>},
    {"__mul", Protected<Calculate<LUA_OPMUL>>},   {"__div", Protected<Calculate<LUA_OPDIV>>},
    {"__idiv", Protected<Calculate<LUA_OPIDIV>>}, {"__mod", Protected<Calculate<LUA_OPMOD>>},
    {"__unm", Protected<Calculate<LUA_OPUNM>>},   {}};

constexpr std::pair<const char*, const char*> kDescribedOperators[] = {
    {"op_Add", "__add"}, {"op_Subtract", "__sub"}, {"op_Multiply", "__mul"}, {"op_Divide", "__div"}};

}  // namespace

void AddOperators(lua_State* lua, const Type& type) {
    luaL_setfuncs(lua, kOfEveryValue, 0);
    if (type.kind() == TypeKind::Integer || type.kind() == TypeKind::Real) luaL_setfuncs(lua, kOfNumbers, 0);

    for (const auto& [method, event] : kDescribedOperators) {
        if (const Overloads* overloads = Overloads::Find(type.methods(), method, true)) {
            overloads->PushAsFunction(lua);
            lua_setfield(lua, -2, event);
        }
    }
    if (const Overloads* overloads = Overloads::Find(type.methods(), "op_Negate", true)) {
        // Negate reads this pointer from its upvalue, so the overloads must outlive the closure.
        lua_pushlightuserdata(lua, const_cast<Overloads*>(overloads));
        lua_pushcclosure(lua, Protected<Negate>, 1);
        lua_setfield(lua, -2, "__unm");
    }
}

}  // namespace Zarn::Platform::Lua
