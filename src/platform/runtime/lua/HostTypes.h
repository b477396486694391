#pragma once

// The bindings: what script code can do with a host value, generated from its `Type`.

#include "platform/runtime/lua/Interpreter.h"

namespace Zarn::Platform::Lua {

/// The one for values like this, made at the first need.
void PushMetatable(lua_State* lua, const Value& value);
/// Makes a global of every registered type whose name is free and can be one.
void SetTypeGlobals(lua_State* lua);

}  // namespace Zarn::Platform::Lua
