#pragma once

#include "platform/runtime/lua/Interpreter.h"

namespace Zarn::Platform::Lua {

/// Sets the global `Proto`, whose `Encode` and `Decode` go between plain tables and protobuf bytes.
void OpenMessages(lua_State* lua);

}  // namespace Zarn::Platform::Lua
