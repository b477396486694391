#pragma once

// What a script class holds, read as Lua's lookup reads it, without running script code.

#include "platform/runtime/lua/Interpreter.h"

namespace Zarn::Platform::Lua {

/// Pushes what `type`'s table holds under the name at the absolute index `name`, else what its bases hold, nearest
/// first and depth first, as the class's metatable looks for it; nil when none does. Gives the class that holds it, or
/// null. Raw reads only, so it can neither fail nor run script code.
const ScriptType* PushClassMember(lua_State* lua, const ScriptType& type, int name);

/// Whether `type` or a base holds a function under the name.
bool HoldsFunction(lua_State* lua, const ScriptType& type, std::string_view name);

}  // namespace Zarn::Platform::Lua
