#pragma once

// How errors cross between C++ and Lua. A C++ exception must not fly through Lua; Lua's own are pointers, so they pass
// every `catch (const std::exception&)` untouched.

#include <exception>

#include "platform/runtime/lua/Interpreter.h"

namespace Zarn::Platform::Lua {

/// A C++ error as script code catches it.
struct CaughtError {
    std::exception_ptr error;
    /// The object that `error` holds, which lives as long as it does. Each rethrow costs a C++ throw, and one that
    /// merely reads the error would be wasted. Null for an error made from a script's text, which has its stack trace
    /// from the start and which only the host reads.
    Error* held = nullptr;

    /// For the error that is being handled, which is `error`.
    static CaughtError OfCurrent(Error& error) { return {std::current_exception(), &error}; }
    static void Describe(TypeBuilder<CaughtError>& type);
};

/// Pushes the Lua error value for the error that is being handled, which is `error`.
void PushCurrentError(lua_State* lua, Error& error);
/// The same for an exception of another kind, which becomes an `Error`.
void PushCurrentException(lua_State* lua, const std::exception& foreign);
/// The C++ error for the Lua error value at `index`, which was raised in the thread `raisedIn`.
std::exception_ptr FailureAt(lua_State* lua, int index, lua_State* raisedIn);
/// (coroutine, error value) -> the value: keeps the frames where a wrapped coroutine raised a text, for the handler
/// that later meets the text in the thread that resumed it.
int NoteWrappedFailure(lua_State* lua);
/// The message handler of calls from the host. It makes the C++ error while the stack can still be traced.
int CaptureFailure(lua_State* lua);
/// From `level` outwards; the noise of the runtime's own frames is left out.
std::string StackTraceOf(lua_State* lua, lua_State* thread, int level = 0);
/// Of the script code that called the host, without the frame of that call itself.
std::string CallerStackTraceOf(lua_State* lua);
/// Of the script code that the calling thread runs, or nothing outside it: the log's source of script stacks.
std::string RunningStackTrace();
/// Sets the globals that make typed errors, as in `error(ArgumentError("text"))`.
void OpenErrorTypes(lua_State* lua);

/// What every function that script code calls is wrapped in.
template <int (*function)(lua_State*)>
int Protected(lua_State* lua) {
    if (Interpreter::Of(lua).isClosed()) return 0;  // A script's finaliser, at the very end.
    try {
        const Running running(lua);
        return function(lua);
    } catch (Error& error) {
        PushCurrentError(lua, error);
    } catch (const std::exception& foreign) {
        PushCurrentException(lua, foreign);
    }
    return lua_error(lua);
}

}  // namespace Zarn::Platform::Lua
