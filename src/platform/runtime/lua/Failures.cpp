#include "platform/runtime/lua/Failures.h"

#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/interfaces/Exception.h"
#include "platform/runtime/ScriptError.h"
#include "platform/runtime/lua/Marshal.h"

namespace Zarn::Platform::Lua {
namespace {

/// Whatever a `CaughtError` holds is an `Error`.
template <class F>
auto WithError(const std::exception_ptr& error, F use) {
    try {
        std::rethrow_exception(error);
    } catch (Error& held) {
        return use(held);
    }
}

std::exception_ptr ErrorOfValue(lua_State* lua, int index) {
    if (lua_isstring(lua, index)) return std::make_exception_ptr(ScriptError(std::string(TextAt(lua, index))));

    const Value raised = ReadAny(lua, index);
    if (const auto* caught = raised.TryGet<CaughtError>()) return caught->error;
    if (FitOf(lua, index, {&TypeOf<Exception>()}) != Fit::None)
        return Read(lua, index, {&TypeOf<Exception>()}).Get<Exception>().ToThrowable();
    return std::make_exception_ptr(ScriptError(raised.ToString(), raised));
}

/// What script code raised itself goes back to it as it was.
Value AsScriptSeesIt(Error& error) {
    if (const auto* adaptor = dynamic_cast<const IAdaptorObject*>(&error)) return adaptor->WrappedScriptObject();
    if (const auto* own = dynamic_cast<const ScriptError*>(&error); own && own->raised().type()) return own->raised();
    return CaughtError{std::current_exception()};
}

template <class E>
int MakeError(lua_State* lua) {
    Push(lua, CaughtError{std::make_exception_ptr(E(ReadAs<std::string>(lua, 1)))});
    return 1;
}

template <class... E>
void SetErrorMakers(lua_State* lua) {
    (lua_register(lua, E().TypeName().c_str(), Protected<MakeError<E>>), ...);
}

}  // namespace

void CaughtError::Describe(TypeBuilder<CaughtError>& type) {
    type.Threads(ThreadUse::Anywhere)
        .Property("type", [](const CaughtError& self) { return WithError(self.error, std::mem_fn(&Error::TypeName)); })
        .Property(
            "message",
            [](const CaughtError& self) { return WithError(self.error, [](Error& e) { return Value(e.what()); }); })
        .Property("stackTrace",
                  [](const CaughtError& self) { return WithError(self.error, std::mem_fn(&Error::StackTrace)); })
        .Method("ToString", [](const CaughtError& self) { return WithError(self.error, &ErrorText); });
    TypeEditor(TypeOf<CaughtError>()).shape().makeEmpty = nullptr;
}

std::string StackTraceOf(lua_State* lua, lua_State* thread, int level) {
    luaL_traceback(lua, thread, nullptr, level);
    std::string trace;
    for (const std::string_view line : Strings::Split(TextAt(lua, -1), '\n')) {
        const std::string_view frame = Strings::Trim(line);
        // The message gives the place of an `error` call already.
        const bool isNoise = frame.starts_with("stack traceback") || frame == "[C]: in ?" ||
                             frame == "[C]: in function 'error'" || frame.starts_with("(...tail") ||
                             frame.starts_with("[runtime]");
        if (!isNoise) trace += (trace.empty() ? "at " : "\nat ") + std::string(frame);
    }
    lua_pop(lua, 1);
    return trace;
}

std::string CallerStackTraceOf(lua_State* lua) {
    if (!lua_checkstack(lua, LUA_MINSTACK)) return {};
    lua_Debug frame{};
    const bool isInHostCall = lua_getstack(lua, 0, &frame) && lua_getinfo(lua, "S", &frame) && *frame.what == 'C';
    return StackTraceOf(lua, lua, isInHostCall ? 1 : 0);
}

std::string RunningStackTrace() {
    lua_State* lua = Running::current();
    if (!lua) return {};
    const ScriptLock lock;
    return Interpreter::Of(lua).isClosed() ? std::string() : CallerStackTraceOf(lua);
}

void PushCurrentException(lua_State* lua) {
    try {
        throw;
    } catch (Error& error) {
        if (!lua_checkstack(lua, LUA_MINSTACK)) lua_settop(lua, 0);
        if (error.StackTrace().empty()) error.NoteStackTrace(StackTraceOf(lua, lua));
        Push(lua, AsScriptSeesIt(error));
    } catch (const std::exception& foreign) {
        try {
            throw Error(ErrorText(foreign));
        } catch (const Error&) {
            PushCurrentException(lua);
        }
    }
}

std::exception_ptr FailureAt(lua_State* lua, int index, lua_State* raisedIn) {
    const std::exception_ptr error = ErrorOfValue(lua, lua_absindex(lua, index));
    WithError(error, [&](Error& held) {
        if (held.StackTrace().empty()) held.NoteStackTrace(StackTraceOf(lua, raisedIn));
    });
    return error;
}

int CaptureFailure(lua_State* lua) {
    const Running running(lua);
    try {
        Push(lua, CaughtError{FailureAt(lua, 1, lua)});
    } catch (const std::exception& unreadable) {
        PushText(lua, "An error was raised that cannot be shown. " + ErrorText(unreadable));
    }
    return 1;
}

void OpenErrorTypes(lua_State* lua) {
    SetErrorMakers<Error, NullReferenceError, InvalidCastError, InvalidOperationError, KeyNotFoundError, OverflowError,
                   FormatError, ArgumentError, ArgumentNullError, OutOfRangeError>(lua);
}

}  // namespace Zarn::Platform::Lua
