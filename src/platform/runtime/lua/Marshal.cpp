#include "platform/runtime/lua/Marshal.h"

#include <limits>

#include "platform/base/text/Format.h"
#include "platform/reflect/Views.h"
#include "platform/runtime/lua/Failures.h"
#include "platform/runtime/lua/HostTypes.h"
#include "platform/runtime/lua/ObjectTable.h"
#include "platform/runtime/lua/ScriptFunction.h"
#include "platform/runtime/lua/ThreadRules.h"

namespace Zarn::Platform::Lua {
namespace {

// Where the metatables that the prelude makes hold their class.
constexpr int kClassOfObjectSlot = 1;
constexpr int kClassItselfSlot = 2;

const ScriptType* ClassInMetatable(lua_State* lua, int index, int slot) {
    if (!lua_istable(lua, index) || !lua_getmetatable(lua, index)) return nullptr;
    lua_rawgeti(lua, -1, slot);
    const Value* handle = HeldAt(lua, -1);
    lua_pop(lua, 2);
    return handle ? handle->TryGet<ScriptType>() : nullptr;
}

bool IsNumber(const Type& type) {
    return type.kind() == TypeKind::Integer || type.kind() == TypeKind::Real;
}

/// A number in a userdata was made as exactly its type, and takes no other.
bool IsOtherNumber(const Value& held, const Type& wanted) {
    return held.type() && held.type() != &wanted && IsNumber(*held.type()) && IsNumber(wanted);
}

/// The host gets its own copy of a value type, as it does of one that lies inside the `Value`.
Value Detached(const Value& value) {
    const bool isShared = value.holding() != Value::Holding::Inline && !value.IsNull() && value.type()->shape().copy;
    return isShared ? value.type()->shape().copy(value.data()) : value;
}

/// (table, count) -> a plain table with its elements from 1 to `count`, as `[]` gives them
int CopySequence(lua_State* lua) {
    const lua_Integer count = lua_tointeger(lua, 2);
    lua_createtable(lua, static_cast<int>(std::min<lua_Integer>(count, 1 << 16)), 0);
    for (lua_Integer position = 1; position <= count; ++position) {
        lua_geti(lua, 1, position);
        lua_rawseti(lua, -2, position);
    }
    return 1;
}

/// A proxy or a read-only view is read through its `__len` and `__index`, which may run script code. Without
/// `__len` its length is unknown, and taking it as empty would lose the elements without a word; a length that no list
/// can have is refused before any element is read.
void PushPlainSequence(lua_State* lua, int index, const Type& wanted) {
    const bool hasLength = luaL_getmetafield(lua, index, "__len") != LUA_TNIL;
    if (hasLength) lua_settop(lua, -2);
    if (!hasLength && lua_rawlen(lua, index) == 0 && luaL_getmetafield(lua, index, "__index") != LUA_TNIL) {
        lua_settop(lua, -2);
        throw InvalidCastError(
            Format("Expected {0}, got a table with __index and no __len, whose length is unknown.", wanted.name()));
    }
    const lua_Integer count = LengthOf(lua, index);
    if (count < 0 || count > std::numeric_limits<int>::max())
        throw InvalidCastError(Format("Expected {0}, got a table whose length is {1}.", wanted.name(), count));
    lua_pushcfunction(lua, &CopySequence);
    lua_pushvalue(lua, index);
    lua_pushinteger(lua, count);
    if (lua_pcall(lua, 2, 1, 0) != LUA_OK) std::rethrow_exception(FailureAt(lua, -1, lua));
}

Value ReadList(lua_State* lua, int index, const Type& wanted) {
    Reserve(lua, LUA_MINSTACK);
    const ListView list(wanted.shape().makeEmpty());
    if (lua_getmetatable(lua, index)) {
        lua_settop(lua, -2);
        PushPlainSequence(lua, index, wanted);
        index = lua_gettop(lua);
    }
    const auto count = static_cast<lua_Integer>(lua_rawlen(lua, index));
    for (lua_Integer position = 1; position <= count; ++position) {
        lua_rawgeti(lua, index, position);
        list.Add(Read(lua, -1, wanted.shape().element));
        lua_pop(lua, 1);
    }
    return list.value();
}

Value ReadMap(lua_State* lua, int index, const Type& wanted) {
    Reserve(lua, LUA_MINSTACK);
    const MapView map(wanted.shape().makeEmpty());
    for (lua_pushnil(lua); lua_next(lua, index); lua_pop(lua, 1))
        map.Set(Read(lua, -2, wanted.shape().key), Read(lua, -1, wanted.shape().element));
    return map.value();
}

Fit FitOfTable(lua_State* lua, int index, const Type& wanted) {
    if (ClassAt(lua, index)) return &wanted == &TypeOf<ScriptType>() ? Fit::Exact : Fit::None;
    if (&wanted == &TypeOf<ScriptObject>()) return Fit::Exact;
    const ScriptType* type = ClassOfObjectAt(lua, index);
    const bool fits = type ? Interpreter::Of(lua).adaptors.Find(*type, wanted) != nullptr
                           : wanted.kind() == TypeKind::List || wanted.kind() == TypeKind::Map;
    return fits ? Fit::Convertible : Fit::None;
}

Fit FitOfFunction(lua_State* lua, int index, const Type& wanted) {
    if (wanted.kind() != TypeKind::Callback) return IsWalkable(wanted) ? Fit::Convertible : Fit::None;
    const auto parameters = static_cast<std::size_t>(InspectFunction(lua, index).nparams);
    return parameters == wanted.shape().signature.parameters.size() ? Fit::Exact : Fit::Convertible;
}

std::string DescribeValue(lua_State* lua, int index) {
    if (const ScriptType* type = ClassOfObjectAt(lua, index)) return type->name();
    if (const ScriptType* type = ClassAt(lua, index)) return "the script class " + type->name();
    if (const Value* held = HeldAt(lua, index); held && held->type()) return held->type()->name();
    return luaL_typename(lua, index);
}

/// For a table or a function.
Value ReadScriptValue(lua_State* lua, int index, const Type& wanted) {
    const ScriptType* type = ClassOfObjectAt(lua, index);
    if (type && wanted.kind() == TypeKind::Class && &wanted != &TypeOf<ScriptObject>())
        return ObjectTable::AdaptorOf(lua, index, Interpreter::Of(lua).adaptors.Require(*type, wanted));
    if (FitOf(lua, index, {&wanted}) == Fit::None)
        throw InvalidCastError(Format("Expected {0}, got {1}.", wanted.name(), DescribeValue(lua, index)));

    switch (wanted.kind()) {
        case TypeKind::List: return ReadList(lua, index, wanted);
        case TypeKind::Map: return ReadMap(lua, index, wanted);
        case TypeKind::Callback: return ReadCallback(lua, index, wanted);
        default: return lua_isfunction(lua, index) ? ReadGenerator(lua, index, wanted) : ReadAny(lua, index);
    }
}

/// False when the value is not script code's own.
bool PushScriptValue(lua_State* lua, const Value& value) {
    if (const auto* object = value.TryGet<ScriptObject>()) return ObjectTable::Push(lua, *object);
    if (const auto* adaptor = value.TryGet<IAdaptorObject>()) {
        const std::shared_ptr<ScriptObject> object = adaptor->WrappedScriptObject();
        return object && ObjectTable::Push(lua, *object);
    }
    const auto* type = value.TryGet<ScriptType>();
    if (!type || &Interpreter::Of(lua).TypeNamed(type->name()) != type) return false;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, type->classValue);
    return true;
}

}  // namespace

lua_Integer LengthOf(lua_State* lua, int index) {
    index = lua_absindex(lua, index);
    lua_pushcfunction(lua, [](lua_State* state) {
        lua_pushinteger(state, luaL_len(state, 1));
        return 1;
    });
    lua_pushvalue(lua, index);
    if (lua_pcall(lua, 1, 1, 0) != LUA_OK) std::rethrow_exception(FailureAt(lua, -1, lua));
    const lua_Integer length = lua_tointeger(lua, -1);
    lua_settop(lua, -2);
    return length;
}

void PushObject(lua_State* lua, const Value& value) {
    if (!value.type()) return lua_pushnil(lua);
    const auto bits = [&] { return *static_cast<const std::int64_t*>(value.data()); };
    switch (value.type()->kind()) {
        case TypeKind::Bool: return lua_pushboolean(lua, bits() != 0);
        case TypeKind::Enum: return lua_pushinteger(lua, bits());
        // An unsigned number beyond Lua's integers keeps its type.
        case TypeKind::Integer: return bits() >= 0 ? lua_pushinteger(lua, bits()) : PushHeld(lua, value);
        case TypeKind::Text: return PushText(lua, value.Get<std::string>());
        case TypeKind::Bytes: return PushText(lua, AsText(value.Get<Bytes>()));
        case TypeKind::Callback: return PushCallback(lua, value);
        default: break;
    }
    if (value.holding() == Value::Holding::Inline) return PushHeld(lua, value);
    if (value.holding() == Value::Holding::Copy && value.type()->isValueType()) return PushHeld(lua, Detached(value));
    if (value.holding() == Value::Holding::Shared && PushScriptValue(lua, value)) return;
    ObjectTable::PushHostObject(lua, value);
}

void PushHeld(lua_State* lua, Value value) {
    PushMetatable(lua, value);
    std::construct_at(static_cast<Value*>(lua_newuserdatauv(lua, sizeof(Value), 0)), std::move(value));
    lua_insert(lua, -2);
    lua_setmetatable(lua, -2);
}

Value ReadConverted(lua_State* lua, int index, TypeUse declared) {
    const Type& wanted = *declared.type;
    if (wanted.kind() == TypeKind::Any) return ReadAny(lua, index);
    switch (lua_type(lua, index)) {
        case LUA_TNUMBER:
            if (&wanted == &TypeOf<float>()) return Value::OfReal(wanted, static_cast<float>(lua_tonumber(lua, index)));
            if (wanted.kind() == TypeKind::Real) return Value::OfReal(wanted, lua_tonumber(lua, index));
            if (wanted.kind() == TypeKind::Integer) {
                int isWhole = 0;
                const lua_Integer number = lua_tointegerx(lua, index, &isWhole);
                if (isWhole && number >= wanted.shape().least && std::cmp_less_equal(number, wanted.shape().most))
                    return Value::OfInteger(wanted, number);
            }
            break;
        case LUA_TSTRING:
            if (wanted.kind() == TypeKind::Bytes) return ToBytes(TextAt(lua, index));
            break;
        case LUA_TUSERDATA:
            if (const Value& held = *HeldAt(lua, index); IsOtherNumber(held, wanted))
                throw InvalidCastError(Format("Expected {0}, got {1}.", wanted.name(), held.type()->name()));
            break;
        case LUA_TTABLE:
        case LUA_TFUNCTION: return ReadScriptValue(lua, lua_absindex(lua, index), wanted);
        default: break;
    }
    Value natural = ReadAny(lua, index);
    if (natural.type() == &wanted && !natural.IsNull()) return natural;
    return natural.ConvertTo(declared);
}

Value ReadAnyOther(lua_State* lua, int index, int luaType) {
    switch (luaType) {
        case LUA_TBOOLEAN: return lua_toboolean(lua, index) != 0;
        case LUA_TSTRING: return TextAt(lua, index);
        case LUA_TUSERDATA: RequireThreadFor(*HeldAt(lua, index)); return Detached(*HeldAt(lua, index));
        default:
            if (const ScriptType* type = ClassAt(lua, index))
                return std::shared_ptr<const ScriptType>(Interpreter::Of(lua).shared_from_this(), type);
            return ObjectTable::HandleOf(lua, index);
    }
}

Fit FitOf(lua_State* lua, int index, TypeUse declared) {
    const Type& wanted = *declared.type;
    if (wanted.kind() == TypeKind::Any) return Fit::Loose;
    switch (lua_type(lua, index)) {
        case LUA_TTABLE: return FitOfTable(lua, index, wanted);
        case LUA_TFUNCTION: return FitOfFunction(lua, index, wanted);
        case LUA_TUSERDATA: {
            const Value& held = *HeldAt(lua, index);
            return IsOtherNumber(held, wanted) ? Fit::None : held.FitFor(declared);
        }
        default: return ReadAny(lua, index).FitFor(declared);
    }
}

const ScriptType* ClassOfObjectAt(lua_State* lua, int index) {
    return ClassInMetatable(lua, index, kClassOfObjectSlot);
}

const ScriptType* ClassAt(lua_State* lua, int index) {
    return ClassInMetatable(lua, index, kClassItselfSlot);
}

std::string DescribeValues(lua_State* lua, int first) {
    std::string text;
    for (int index = first; index <= lua_gettop(lua); ++index)
        text += (text.empty() ? "" : ", ") + DescribeValue(lua, index);
    return "(" + text + ")";
}

}  // namespace Zarn::Platform::Lua
