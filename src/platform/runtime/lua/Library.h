#pragma once

// The globals that every script has. The class system and `require` are written in Lua, in Prelude.lua.

#include "platform/runtime/lua/Interpreter.h"

namespace Zarn::Platform::Lua {

/// The parts of Lua's library that reach neither files nor the interpreter's insides, and our own.
void OpenLibrary(Interpreter& interpreter);
/// Makes a script known to `require`, without running it. The bytecode must come from a verified module.
void AddScript(Interpreter& interpreter, const std::string& path, std::string_view bytecode);

/// Calls one of the functions that the prelude returns.
Value CallPrelude(Interpreter& interpreter, const char* name, std::span<const Value> arguments);
Value CallKept(Interpreter& interpreter, int function, std::span<const Value> arguments);

}  // namespace Zarn::Platform::Lua
