#include "platform/runtime/lua/Failures.h"

#include <algorithm>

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

/// What Lua's own handler shows of an error value that is no text: its `__tostring`, or what kind of value it is.
std::string TextOfValue(lua_State* lua, int index) {
    if (luaL_getmetafield(lua, index, "__tostring") != LUA_TNIL) {
        lua_pop(lua, 1);
        std::size_t size = 0;
        const char* text = luaL_tolstring(lua, index, &size);
        std::string shown(text, size);
        lua_pop(lua, 1);
        return shown;
    }
    return std::string("(error object is a ") + luaL_typename(lua, index) + " value)";
}

/// Of an error value other than a text, which `CaughtAt` makes into an error with its stack trace.
CaughtError ErrorOfValue(lua_State* lua, int index) {
    const Value raised = ReadAny(lua, index);
    if (const auto* caught = raised.TryGet<CaughtError>()) return *caught;
    if (FitOf(lua, index, {&TypeOf<Exception>()}) != Fit::None)
        return Holding(Read(lua, index, {&TypeOf<Exception>()}).Get<Exception>().ToThrowable());
    return Holding(ScriptError(TextOfValue(lua, index), raised));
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
                // Most fields are not functions: the globals are mostly types.
                while (lua_next(lua, -2)) {
                    if (isUnnamed() && lua_type(lua, -2) == LUA_TSTRING) name(keyAt(-4) + "." + keyAt(-2));
                    lua_pop(lua, 1);
                }
            }
        }
        lua_pop(lua, 1);
    }
    lua_pop(lua, 1);
}

/// A frame as Lua's traceback shows it, or a line that stands for those skipped in the middle of a long trace.
struct TracedFrame {
    std::string source;
    int line = 0;
    int definedAt = 0;
    char what = 'C';
    std::string namewhat;  ///< How the function is known, as in "method 'Add'"; empty when it has no name.
    std::string name;
    bool isTailCall = false;
    int skipped = 0;
};

/// The frames of `thread` from `level` outwards, with their functions named as Lua's traceback names them.
std::vector<TracedFrame> TraceFrames(lua_State* lua, lua_State* thread, int level) {
    luaL_checkstack(lua, 8, "not enough stack");
    const int top = lua_gettop(lua);
    const int deepest = DeepestLevel(thread);
    int shownBeforeSkip = deepest - level > kFirstFrames + kLastFrames ? kFirstFrames : -1;

    std::vector<lua_Debug> debugs;
    std::vector<TracedFrame> frames;
    lua_newtable(lua);
    const int names = lua_gettop(lua);
    lua_Debug debug{};
    while (lua_getstack(thread, level++, &debug)) {
        TracedFrame& frame = frames.emplace_back();
        if (shownBeforeSkip-- == 0) {
            frame.skipped = deepest - level - kLastFrames + 1;
            level += frame.skipped;
            continue;
        }
        lua_getinfo(thread, "Slnt", &debug);
        lua_getinfo(lua, "f", &debug);
        lua_pushboolean(lua, 1);
        lua_rawset(lua, names);
        debugs.push_back(debug);
    }
    NameLoadedFunctions(lua, names);

    auto shown = debugs.begin();
    for (TracedFrame& frame : frames) {
        if (frame.skipped) continue;
        lua_Debug& each = *shown++;
        frame.source = each.short_src;
        frame.line = each.currentline;
        frame.definedAt = each.linedefined;
        frame.what = *each.what;
        frame.isTailCall = each.istailcall;
        lua_getinfo(lua, "f", &each);
        if (lua_rawget(lua, names) == LUA_TSTRING) {
            frame.namewhat = "function";
            frame.name = lua_tostring(lua, -1);
        } else if (*each.namewhat != '\0') {
            frame.namewhat = each.namewhat;
            frame.name = each.name;
        }
        lua_pop(lua, 1);
    }
    lua_settop(lua, top);
    return frames;
}

/// The lines of Lua's traceback for `frame`, each after a line feed.
std::string LinesOf(const TracedFrame& frame) {
    if (frame.skipped) return "\n\t...\t(skipping " + std::to_string(frame.skipped) + " levels)";
    std::string lines = "\n\t" + frame.source;
    if (frame.line > 0) lines += ":" + std::to_string(frame.line);
    lines += ": in ";
    if (!frame.namewhat.empty()) {
        lines += frame.namewhat + " '" + frame.name + "'";
    } else if (frame.what == 'm') {
        lines += "main chunk";
    } else if (frame.what != 'C') {
        lines += "function <" + frame.source + ":" + std::to_string(frame.definedAt) + ">";
    } else {
        lines += "?";
    }
    if (frame.isTailCall) lines += "\n\t(...tail calls...)";
    return lines;
}

/// Appends to `trace` those of `lines` that say something, and says whether there are any; without a `trace`, it only
/// says that.
bool AppendShown(std::string* trace, std::string_view lines) {
    bool shows = false;
    const std::vector<std::string_view> split = Strings::Split(lines, '\n');
    for (auto line = split.begin() + 1; line != split.end(); ++line) {
        const std::string_view frame = Strings::Trim(*line);
        // The message gives the place of an `error` call already.
        const bool isNoise = frame.starts_with("stack traceback") || frame == "[C]: in ?" ||
                             frame == "[C]: in function 'error'" || frame.starts_with("(...tail") ||
                             frame.starts_with("[runtime]");
        if (isNoise) continue;
        if (!trace) return true;
        *trace += (trace->empty() ? "at " : "\nat ") + std::string(frame);
        shows = true;
    }
    return shows;
}

/// A host function that the runtime's own Lua called, such as the one that declares a class, is its noise too.
bool IsRuntimeCall(const std::vector<TracedFrame>& frames, std::size_t index) {
    return frames[index].what == 'C' && index + 1 < frames.size() && frames[index + 1].source == "[runtime]";
}

std::string TextOf(const std::vector<TracedFrame>& frames) {
    std::string trace;
    for (std::size_t index = 0; index < frames.size(); ++index)
        if (!IsRuntimeCall(frames, index)) AppendShown(&trace, LinesOf(frames[index]));
    return trace;
}

/// Whether the text of these frames would be empty, which the frame nearest the error tells as a rule.
bool ShowsNothing(const std::vector<TracedFrame>& frames) {
    for (std::size_t index = 0; index < frames.size(); ++index)
        if (!IsRuntimeCall(frames, index) && AppendShown(nullptr, LinesOf(frames[index]))) return false;
    return true;
}

// A text that a coroutine of `coroutine.wrap` raised, with the frames where it was raised, which are gone by the time
// the text is raised again in the thread that resumed it: the registry holds { text, trace } at this key.
char s_wrappedFailureKey;

/// The frames where the text at `index` was raised inside a wrapped coroutine, or nothing; either way it forgets them.
std::string TakeWrappedTrace(lua_State* lua, int index) {
    if (lua_rawgetp(lua, LUA_REGISTRYINDEX, &s_wrappedFailureKey) != LUA_TTABLE) {
        lua_pop(lua, 1);
        return {};
    }
    lua_rawgeti(lua, -1, 1);
    const bool isThisOne = lua_rawequal(lua, -1, index);
    lua_rawgeti(lua, -2, 2);
    std::string trace = isThisOne ? std::string(TextAt(lua, -1)) : std::string();
    lua_pop(lua, 3);
    lua_pushnil(lua);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &s_wrappedFailureKey);
    return trace;
}

/// Most errors are handled without anybody reading their trace, so its text is written when it is first read. An empty
/// one is no trace, and leaves the error to a later crossing.
void NoteStackTraceOf(Error& error, lua_State* lua, lua_State* thread) {
    if (error.HasStackTrace()) return;
    std::vector<TracedFrame> frames = TraceFrames(lua, thread, 0);
    if (ShowsNothing(frames)) return;
    error.NoteStackTrace([frames = std::move(frames)] { return TextOf(frames); });
}

}  // namespace

std::string StackTraceOf(lua_State* lua, lua_State* thread, int level) {
    return TextOf(TraceFrames(lua, thread, level));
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
    NoteStackTraceOf(error, lua, lua);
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
    index = lua_absindex(lua, index);
    if (lua_isstring(lua, index)) {
        // Traced before it is boxed, so that nothing needs to rethrow it to reach it.
        ScriptError error(std::string(TextAt(lua, index)));
        if (std::string inner = TakeWrappedTrace(lua, index); !inner.empty()) {
            std::string outer = StackTraceOf(lua, raisedIn);
            error.NoteStackTrace(outer.empty() ? std::move(inner) : inner + "\n" + outer);
        }
        NoteStackTraceOf(error, lua, raisedIn);
        return {std::make_exception_ptr(std::move(error))};
    }
    CaughtError caught = ErrorOfValue(lua, index);
    if (caught.held) NoteStackTraceOf(*caught.held, lua, raisedIn);
    return caught;
}

}  // namespace

std::exception_ptr FailureAt(lua_State* lua, int index, lua_State* raisedIn) {
    return CaughtAt(lua, index, raisedIn).error;
}

int NoteWrappedFailure(lua_State* lua) {
    lua_State* thread = lua_tothread(lua, 1);
    if (thread && lua_type(lua, 2) == LUA_TSTRING) {
        lua_createtable(lua, 2, 0);
        lua_pushvalue(lua, 2);
        lua_rawseti(lua, -2, 1);
        PushText(lua, StackTraceOf(lua, thread));
        lua_rawseti(lua, -2, 2);
        lua_rawsetp(lua, LUA_REGISTRYINDEX, &s_wrappedFailureKey);
    }
    lua_settop(lua, 2);
    return 1;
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
