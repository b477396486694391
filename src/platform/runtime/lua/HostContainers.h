#pragma once

// Lists, maps, events and callbacks have no described members. These are the ones that script code sees.

#include "platform/runtime/lua/Interpreter.h"

namespace Zarn::Platform::Lua {

/// Into the members table on top of the stack.
void AddContainerMembers(lua_State* lua, const Type& type);
/// Into the metatable on top of the stack: `#`, `pairs` and calling.
void AddContainerOperators(lua_State* lua, const Type& type);

/// Whether the arguments of `__index` ask for the `Count` of a list or map.
bool IsContainerCount(lua_State* lua);
int PushContainerCount(lua_State* lua);

}  // namespace Zarn::Platform::Lua
