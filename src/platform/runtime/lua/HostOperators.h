#pragma once

#include "platform/runtime/lua/Interpreter.h"

namespace Zarn::Platform::Lua {

/// Gives the metatable on top of the stack equality, a text form, and the arithmetic that `type` has.
void AddOperators(lua_State* lua, const Type& type);

}  // namespace Zarn::Platform::Lua
