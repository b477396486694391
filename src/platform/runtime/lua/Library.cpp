/*
 * Sets up the Lua side of the runtime and gives the host its calls into it. OpenLibrary opens the
 * standard libraries and runs the prelude, a Lua chunk that receives a table of host functions and
 * returns a table, which is kept in the registry. AddScript stores loaded modules in that table's
 * `scripts`, and CallPrelude calls its functions by name, so both need OpenLibrary to have run
 * first. The functions given to the prelude record script classes, methods and fields in the
 * interpreter's ScriptType records.
 */
#include "platform/runtime/lua/Library.h"

#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/runtime/ScriptError.h"
#include "platform/runtime/lua/Failures.h"
#include "platform/runtime/lua/Marshal.h"
#include "platform/runtime/lua/Messages.h"
#include "platform/runtime/lua/ObjectTable.h"
#include "platform/runtime/lua/ScriptFunction.h"

namespace Zarn::Platform::Lua {
namespace {

constexpr std::string_view kPrelude =
#include "Prelude.inc"
    ;

// Only its address is used, as a registry key that no other code can hit by chance.
char s_preludeKey;

// What the prelude calls. Script code cannot reach these, so their arguments have the kinds that it passes.

ScriptType& Handle(lua_State* lua) {
    return HeldAt(lua, 1)->Get<ScriptType>();
}

/// (name, class value, members) -> handle
int NewClass(lua_State* lua) {
    Interpreter& interpreter = Interpreter::Of(lua);
    // The record may exist already, made when another class named this one as its base. The
    // interpreter's map owns it through a unique_ptr, so its address holds while the map grows.
    ScriptType& type = interpreter.TypeNamed(TextAt(lua, 1));
    type.classValue = interpreter.Keep(lua, 2);
    type.membersValue = interpreter.Keep(lua, 3);
    PushHeld(lua, Value::OfObject(TypeOf<ScriptType>(), &type, nullptr, Value::Holding::Shared));
    return 1;
}

/// (handle, base handles...)
int DeclareClass(lua_State* lua) {
    std::vector<const ScriptType*> bases;
    for (int index = 2; index <= lua_gettop(lua); ++index) bases.push_back(&HeldAt(lua, index)->Get<ScriptType>());
    Handle(lua).Declare(std::move(bases));
    return 0;
}

/// (handle, name, function, click paths or nil, parameter count or nil)
int DeclareMethod(lua_State* lua) {
    const lua_Debug info = InspectFunction(lua, 3);
    // Without a given count, the function's own parameters count, less the first, which is self:
    // function(self, a, b) has 2, and function() has 0 rather than -1. A given count also stops
    // the method from being treated as variadic.
    const std::optional<int> given = ReadAs<std::optional<int>>(lua, 5);
    ScriptMethod& method = Handle(lua).DeclareMethod(
        std::string(TextAt(lua, 2)), given.value_or(std::max(info.nparams - 1, 0)), !given && info.isvararg);
    // A patch that replaces a button's handler keeps it on its buttons.
    if (auto paths = ReadAs<std::optional<std::vector<std::string>>>(lua, 4)) method.clickPaths = std::move(*paths);
    // A method declared again still has its earlier function in the registry. Without this
    // release, that function could never be collected.
    if (method.function) luaL_unref(lua, LUA_REGISTRYINDEX, method.function);
    method.function = Interpreter::Of(lua).Keep(lua, 3);
    if (!method.nameValue) method.nameValue = Interpreter::Of(lua).Keep(lua, 2);
    return 0;
}

/// (handle, name, whether the name now holds another value than a function)
int ForgetMethod(lua_State* lua) {
    // Zero means that there is no function to release; luaL_ref never gives that number.
    if (const int function = Handle(lua).ForgetMethod(TextAt(lua, 2), lua_toboolean(lua, 3)))
        luaL_unref(lua, LUA_REGISTRYINDEX, function);
    return 0;
}

/// (handle, name, type name, is list, bind path or nil) -> the field's default
int DeclareField(lua_State* lua) {
    const ScriptField field{ReadAs<std::string>(lua, 2), ReadAs<std::string>(lua, 3), ReadAs<bool>(lua, 4),
                            ReadAs<std::optional<std::string>>(lua, 5)};
    Handle(lua).DeclareField(field);
    const Type* type = field.isList ? nullptr : TypeRegistry::Find(field.typeName);
    // Only simple value types start with their default. Lists, unknown type names, text, bytes and
    // value types of the Class kind start with an empty value.
    const bool hasZero = type && type->isValueType() && type->kind() != TypeKind::Class &&
                         type->kind() != TypeKind::Text && type->kind() != TypeKind::Bytes;
    Push(lua, hasZero ? type->DefaultValue(false) : Value());
    return 1;
}

int NameOfType(lua_State* lua) {
    PushText(lua, Read(lua, 1, {&TypeOf<Type>()}).Get<Type>().name());
    return 1;
}

int IsHostName(lua_State* lua) {
    lua_pushboolean(lua, Interpreter::Of(lua).adaptors.Knows(TextAt(lua, 1)));
    return 1;
}

/// (host object, type name)
int HostObjectIs(lua_State* lua) {
    const Type* actual = HeldAt(lua, 1)->type();
    const Type* wanted = TypeRegistry::Find(TextAt(lua, 2));
    // An object without a type and a name that is not registered both give false.
    lua_pushboolean(lua, actual && wanted && actual->IsA(*wanted));
    return 1;
}

int FindHostType(lua_State* lua) {
    // A host value gives its own type; anything else is read as the name of one.
    const Value* held = HeldAt(lua, 1);
    Push(lua, held ? held->type() : TypeRegistry::Find(ReadAs<std::string>(lua, 1)));
    return 1;
}

int Adopt(lua_State* lua) {
    // Hooks belong to a single Lua thread, and a coroutine starts with that of its creator. One
    // made on the main thread and resumed on another would otherwise run without the hook that
    // hands over the script lock and checks for an abort.
    if (lua_State* thread = lua_tothread(lua, 1)) PassHook(lua, thread);
    return 0;
}

template <LogKind kind>
int Write(lua_State* lua) {
    Log::Write(kind, std::string(TextAt(lua, 1)));
    return 0;
}

/// (failure caught by `captureFailure`, or a text): logged as an exception whose record is the script's stack.
int WriteFailure(lua_State* lua) {
    const Value failure = ReadAny(lua, 1);
    const auto* caught = failure.TryGet<CaughtError>();
    if (!caught) return Write<LogKind::Exception>(lua);
    try {
        // An exception_ptr cannot be looked into, so the error is thrown again just to catch it by
        // reference.
        std::rethrow_exception(caught->error);
    } catch (const std::exception& error) {
        Log::Failure(LogKind::Exception, error);
    }
    return 0;
}

// What script code calls.

template <class T>
int ExactNumber(lua_State* lua) {
    // Pushed as a held value, the number keeps its exact type until arithmetic: int32(5) + 1 is a
    // plain 6.
    PushHeld(lua, ReadAny(lua, 1).ConvertTo(UseOf<T>()));
    return 1;
}

int IsAlive(lua_State* lua) {
    const Value* held = HeldAt(lua, 1);
    // A destroyed host object is still a userdata, which Lua counts as true, so a bare `if` cannot
    // tell. Among plain values only nil or a missing argument is not alive; false and 0 are.
    lua_pushboolean(lua, held ? !held->IsNull() : !lua_isnoneornil(lua, 1));
    return 1;
}

int Traceback(lua_State* lua) {
    // luaL_tolstring accepts any value as the message. With nil, the result is the stack trace
    // alone.
    const std::string message = lua_isnoneornil(lua, 1) ? "" : luaL_tolstring(lua, 1, nullptr) + std::string("\n");
    PushText(lua, message + StackTraceOf(lua, lua));
    return 1;
}

constexpr luaL_Reg kForPrelude[] = {{"newClass", Protected<NewClass>},
                                    {"declareClass", Protected<DeclareClass>},
                                    {"declareMethod", Protected<DeclareMethod>},
                                    {"forgetMethod", Protected<ForgetMethod>},
                                    {"declareField", Protected<DeclareField>},
                                    {"nameOfType", Protected<NameOfType>},
                                    {"isHostName", Protected<IsHostName>},
                                    {"objectIs", Protected<HostObjectIs>},
                                    {"findType", Protected<FindHostType>},
                                    {"adopt", Adopt},
                                    {"traceback", Protected<Traceback>},
                                    {"captureFailure", CaptureFailure},
                                    {"noteWrappedFailure", Protected<NoteWrappedFailure>},
                                    {"failure", Protected<WriteFailure>},
                                    {"info", Protected<Write<LogKind::Log>>},
                                    {"warning", Protected<Write<LogKind::Warning>>},
                                    {"error", Protected<Write<LogKind::Exception>>},
                                    {}};

constexpr luaL_Reg kGlobals[] = {{"int32", Protected<ExactNumber<std::int32_t>>},
                                 {"int64", Protected<ExactNumber<std::int64_t>>},
                                 {"uint32", Protected<ExactNumber<std::uint32_t>>},
                                 {"uint64", Protected<ExactNumber<std::uint64_t>>},
                                 {"float", Protected<ExactNumber<float>>},
                                 {"isAlive", Protected<IsAlive>},
                                 {}};

// The os library is not among these, since Open hands it to the prelude as an argument instead of
// making it a global.
constexpr luaL_Reg kStandardLibraries[] = {{LUA_GNAME, luaopen_base},       {LUA_COLIBNAME, luaopen_coroutine},
                                           {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},
                                           {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8}};

int Open(lua_State* lua) {
    ObjectTable::Open(lua);
    for (const luaL_Reg& library : kStandardLibraries) luaL_requiref(lua, library.name, library.func, 1);
    // Each luaL_requiref leaves its library on the stack as well as in a global.
    lua_settop(lua, 0);
    lua_pushglobaltable(lua);
    luaL_setfuncs(lua, kGlobals, 0);
    OpenErrorTypes(lua);
    OpenMessages(lua);

    if (luaL_loadbufferx(lua, kPrelude.data(), kPrelude.size(), "=[runtime]", "t") != LUA_OK) return lua_error(lua);
    lua_newtable(lua);
    luaL_setfuncs(lua, kForPrelude, 0);
    // Called directly, it leaves its table on top of the stack, where it becomes the prelude's
    // second argument after the host functions.
    luaopen_os(lua);
    lua_call(lua, 2, 1);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, &s_preludeKey);
    return 0;
}

/// Keeps the value on top of the stack while it exists.
class KeptForCall {
public:
    // luaL_ref takes the value off the stack. As a temporary inside a call expression, this object
    // lives until that call has returned or thrown; reading `slot` into a variable first would
    // release the function before its call.
    explicit KeptForCall(lua_State* lua) : slot(luaL_ref(lua, LUA_REGISTRYINDEX)), m_lua(lua) {}
    ~KeptForCall() { luaL_unref(m_lua, LUA_REGISTRYINDEX, slot); }

    const int slot;

private:
    lua_State* m_lua;
};

// Leaves the prelude's table below the field. The caller's Entry removes both when it ends.
void PushFromPrelude(lua_State* lua, const char* name) {
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &s_preludeKey);
    lua_getfield(lua, -1, name);
}

}  // namespace

void OpenLibrary(Interpreter& interpreter) {
    const Entry entry(interpreter);
    // Open runs through a protected call, because a Lua error outside one would end the process.
    lua_pushcfunction(entry.lua(), Protected<Open>);
    CallKept(interpreter, KeptForCall(entry.lua()).slot, {});
}

void AddScript(Interpreter& interpreter, const std::string& path, std::string_view bytecode) {
    const Entry entry(interpreter);
    PushFromPrelude(entry.lua(), "scripts");
    // Mode "b" refuses source text. The chunk is only loaded here, not run, and a second one with
    // the same path replaces the first.
    if (luaL_loadbufferx(entry.lua(), bytecode.data(), bytecode.size(), path.c_str(), "b") != LUA_OK)
        throw ModuleError(Format("This is not a valid module: {0}", TextAt(entry.lua(), -1)));
    lua_setfield(entry.lua(), -2, path.c_str());
}

Value CallPrelude(Interpreter& interpreter, const char* name, std::span<const Value> arguments) {
    const Entry entry(interpreter);
    PushFromPrelude(entry.lua(), name);
    return CallKept(interpreter, KeptForCall(entry.lua()).slot, arguments);
}

Value CallKept(Interpreter& interpreter, int function, std::span<const Value> arguments) {
    // When called from CallPrelude or OpenLibrary, this entry is nested and goes on in the same
    // Lua thread, above what the outer one has pushed.
    const Entry entry(interpreter);
    // One result is asked for, so a function that returns nothing gives nil and further results
    // are dropped.
    entry.Call(function, 1, [&](lua_State* lua) { return PushAll(lua, arguments); });
    return ReadAny(entry.lua(), -1);
}

}  // namespace Zarn::Platform::Lua
