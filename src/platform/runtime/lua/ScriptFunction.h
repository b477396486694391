#pragma once

// Script functions as the host holds them: as callbacks, and as enumerators of what they yield.

#include "platform/runtime/lua/Interpreter.h"

namespace Zarn::Platform::Lua {

/// Its `nparams` and `isvararg` are filled.
lua_Debug InspectFunction(lua_State* lua, int index);

/// Callbacks made of one function are equal.
Value ReadCallback(lua_State* lua, int index, const Type& callback);
/// The script's own function when the callback was made of one; otherwise something that it can call.
void PushCallback(lua_State* lua, const Value& callback);

/// Whether `type` is an enumerator that a yielding function can serve as.
bool IsWalkable(const Type& type);
Value ReadGenerator(lua_State* lua, int index, const Type& enumerator);

}  // namespace Zarn::Platform::Lua
