#include "platform/runtime/lua/Failures.h"

#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/interfaces/Exception.h"
#include "platform/runtime/ScriptError.h"
#include "platform/runtime/lua/Marshal.h"

namespace Zarn::Platform::Lua {
namespace {

/// Whatever a `CaughtError` holds is an `Error`.
CaughtError Holding(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (Error& held) {
        return CaughtError::OfCurrent(held);
    }
}

template <class E>
CaughtError Holding(E error) {
    try {
        throw std::move(error);
    } catch (Error& held) {
        return CaughtError::OfCurrent(held);
    }
}

CaughtError ErrorOfValue(lua_State* lua, int index) {
    if (lua_isstring(lua, index)) return Holding(ScriptError(std::string(TextAt(lua, index))));

    const Value raised = ReadAny(lua, index);
    if (const auto* caught = raised.TryGet<CaughtError>()) return caught->held ? *caught : Holding(caught->error);
    if (FitOf(lua, index, {&TypeOf<Exception>()}) != Fit::None)
        return Holding(Read(lua, index, {&TypeOf<Exception>()}).Get<Exception>().ToThrowable());
    return Holding(ScriptError(raised.ToString(), raised));
}

/// What script code raised itself goes back to it as it was.
Value AsScriptSeesIt(Error& error) {
    if (const auto* adaptor = dynamic_cast<const IAdaptorObject*>(&error)) return adaptor->WrappedScriptObject();
    if (const auto* own = dynamic_cast<const ScriptError*>(&error); own && own->raised().type()) return own->raised();
    return CaughtError::OfCurrent(error);
}

template <class E>
int MakeError(lua_State* lua) {
    Push(lua, Holding(E(ReadAs<std::string>(lua, 1))));
    return 1;
}

template <class F>
auto WithError(const CaughtError& caught, F use) {
    return use(caught.held ? *caught.held : *Holding(caught.error).held);
}

template <class... E>
void SetErrorMakers(lua_State* lua) {
    (lua_register(lua, E().TypeName().c_str(), Protected<MakeError<E>>), ...);
}

}  // namespace

void CaughtError::Describe(TypeBuilder<CaughtError>& type) {
    type.Threads(ThreadUse::Anywhere)
        .Property("type", [](const CaughtError& self) { return WithError(self, std::mem_fn(&Error::TypeName)); })
        .Property("message",
                  [](const CaughtError& self) { return WithError(self, [](Error& e) { return Value(e.what()); }); })
        .Property("stackTrace",
                  [](const CaughtError& self) { return WithError(self, std::mem_fn(&Error::StackTrace)); })
        .Method("ToString", [](const CaughtError& self) { return WithError(self, &ErrorText); });
    TypeEditor(TypeOf<CaughtError>()).shape().makeEmpty = nullptr;
}

namespace {

// How many frames a long trace shows from its start and from its end, as Lua's own traceback does.
constexpr int kFirstFrames = 10;
constexpr int kLastFrames = 11;

int DeepestLevel(lua_State* thread) {
    lua_Debug frame{};
    int found = 1;
    int missing = 1;
    while (lua_getstack(thread, missing, &frame)) {
        found = missing;
        missing *= 2;
    }
    while (found < missing) {
        const int middle = (found + missing) / 2;
        if (lua_getstack(thread, middle, &frame)) {
            found = middle + 1;
        } else {
            missing = middle;
        }
    }
    return missing - 1;
}

/// Sets `names[f]` for every function `f` that is a key of the table `names` to the name by which the loaded modules
/// hold it: the first that a walk through the modules, and the fields of each, meets. One walk serves every frame of
/// a trace, where Lua's traceback walks them again for each frame.
void NameLoadedFunctions(lua_State* lua, int names) {
    const auto isUnnamed = [&] {
        if (lua_type(lua, -1) != LUA_TFUNCTION) return false;
        lua_pushvalue(lua, -1);
        const bool unnamed = lua_rawget(lua, names) == LUA_TBOOLEAN;
        lua_pop(lua, 1);
        return unnamed;
    };
    const auto keyAt = [&](int index) {
        std::size_t size = 0;
        const char* text = lua_tolstring(lua, index, &size);
        return std::string(text, size);
    };
    const auto name = [&](const std::string& full) {
        // Lua formats the name as a C string, and shows a global without its table.
        const std::string shown = full.c_str();
        lua_pushvalue(lua, -1);
        PushText(lua, shown.starts_with("_G.") ? shown.substr(3) : shown);
        lua_rawset(lua, names);
    };
    lua_getfield(lua, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_pushnil(lua);
    while (lua_next(lua, -2)) {
        if (lua_type(lua, -2) == LUA_TSTRING) {
            if (isUnnamed()) name(keyAt(-2));
            if (lua_istable(lua, -1)) {
                lua_pushnil(lua);
                while (lua_next(lua, -2)) {
                    if (lua_type(lua, -2) == LUA_TSTRING && isUnnamed()) name(keyAt(-4) + "." + keyAt(-2));
                    lua_pop(lua, 1);
                }
            }
        }
        lua_pop(lua, 1);
    }
    lua_pop(lua, 1);
}

/// The text of Lua's traceback of `thread` from `level` on, without a message.
std::string LuaTraceback(lua_State* lua, lua_State* thread, int level) {
    luaL_checkstack(lua, 8, "not enough stack");
    const int top = lua_gettop(lua);
    const int deepest = DeepestLevel(thread);
    int shownBeforeSkip = deepest - level > kFirstFrames + kLastFrames ? kFirstFrames : -1;

    struct Frame {
        lua_Debug debug{};
        int skipped = 0;
    };
    std::vector<Frame> frames;
    lua_newtable(lua);
    const int names = lua_gettop(lua);
    Frame frame;
    while (lua_getstack(thread, level++, &frame.debug)) {
        if (shownBeforeSkip-- == 0) {
            frame.skipped = deepest - level - kLastFrames + 1;
            level += frame.skipped;
        } else {
            lua_getinfo(thread, "Slnt", &frame.debug);
            lua_getinfo(lua, "f", &frame.debug);
            lua_pushboolean(lua, 1);
            lua_rawset(lua, names);
            frame.skipped = 0;
        }
        frames.push_back(frame);
    }
    NameLoadedFunctions(lua, names);

    std::string trace = "stack traceback:";
    for (Frame& each : frames) {
        lua_Debug& debug = each.debug;
        if (each.skipped) {
            trace += "\n\t...\t(skipping " + std::to_string(each.skipped) + " levels)";
            continue;
        }
        trace += "\n\t" + std::string(debug.short_src);
        if (debug.currentline > 0) trace += ":" + std::to_string(debug.currentline);
        trace += ": in ";
        lua_getinfo(lua, "f", &debug);
        if (lua_rawget(lua, names) == LUA_TSTRING) {
            trace += "function '" + std::string(lua_tostring(lua, -1)) + "'";
        } else if (*debug.namewhat != '\0') {
            trace += std::string(debug.namewhat) + " '" + std::string(debug.name) + "'";
        } else if (*debug.what == 'm') {
            trace += "main chunk";
        } else if (*debug.what != 'C') {
            trace += "function <" + std::string(debug.short_src) + ":" + std::to_string(debug.linedefined) + ">";
        } else {
            trace += "?";
        }
        lua_pop(lua, 1);
        if (debug.istailcall) trace += "\n\t(...tail calls...)";
    }
    lua_settop(lua, top);
    return trace;
}

}  // namespace

std::string StackTraceOf(lua_State* lua, lua_State* thread, int level) {
    const std::string lines = LuaTraceback(lua, thread, level);
    std::string trace;
    for (const std::string_view line : Strings::Split(lines, '\n')) {
        const std::string_view frame = Strings::Trim(line);
        // The message gives the place of an `error` call already.
        const bool isNoise = frame.starts_with("stack traceback") || frame == "[C]: in ?" ||
                             frame == "[C]: in function 'error'" || frame.starts_with("(...tail") ||
                             frame.starts_with("[runtime]");
        if (!isNoise) trace += (trace.empty() ? "at " : "\nat ") + std::string(frame);
    }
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

void PushCurrentError(lua_State* lua, Error& error) {
    if (!lua_checkstack(lua, LUA_MINSTACK)) lua_settop(lua, 0);
    if (error.StackTrace().empty()) error.NoteStackTrace(StackTraceOf(lua, lua));
    Push(lua, AsScriptSeesIt(error));
}

void PushCurrentException(lua_State* lua, const std::exception& foreign) {
    try {
        throw Error(ErrorText(foreign));
    } catch (Error& error) {
        PushCurrentError(lua, error);
    }
}

namespace {

CaughtError CaughtAt(lua_State* lua, int index, lua_State* raisedIn) {
    CaughtError caught = ErrorOfValue(lua, lua_absindex(lua, index));
    if (caught.held->StackTrace().empty()) caught.held->NoteStackTrace(StackTraceOf(lua, raisedIn));
    return caught;
}

}  // namespace

std::exception_ptr FailureAt(lua_State* lua, int index, lua_State* raisedIn) {
    return CaughtAt(lua, index, raisedIn).error;
}

int CaptureFailure(lua_State* lua) {
    const Running running(lua);
    try {
        Push(lua, CaughtAt(lua, 1, lua));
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
