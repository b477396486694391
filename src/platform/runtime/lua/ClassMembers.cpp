/*
 * Searches a class and then its bases with raw table reads, leaving exactly one value on the Lua
 * stack whatever the outcome, so that callers can clean up by a fixed count.
 */
#include "platform/runtime/lua/ClassMembers.h"

namespace Zarn::Platform::Lua {

const ScriptType* PushClassMember(lua_State* lua, const ScriptType& type, int name) {
    if (!type.classValue) [[unlikely]] {
        lua_pushnil(lua);
        return nullptr;
    }
    lua_rawgeti(lua, LUA_REGISTRYINDEX, type.classValue);
    lua_pushvalue(lua, name);
    const bool isHeld = lua_rawget(lua, -2) != LUA_TNIL;
    lua_remove(lua, -2);
    if (isHeld) return &type;
    for (const ScriptType* base : type.bases()) {
        // Drops the nil of the previous miss, so the values do not pile up.
        lua_settop(lua, -2);
        if (const ScriptType* owner = PushClassMember(lua, *base, name)) return owner;
    }
    return nullptr;
}

bool HoldsFunction(lua_State* lua, const ScriptType& type, std::string_view name) {
    PushText(lua, name);
    PushClassMember(lua, type, lua_gettop(lua));
    const bool isFunction = lua_isfunction(lua, -1);
    lua_settop(lua, -3);
    return isFunction;
}

}  // namespace Zarn::Platform::Lua
