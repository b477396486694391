#include "platform/runtime/lua/HostTypes.h"

#include "platform/base/text/Format.h"
#include "platform/runtime/lua/Failures.h"
#include "platform/runtime/lua/HostCalls.h"
#include "platform/runtime/lua/HostContainers.h"
#include "platform/runtime/lua/HostOperators.h"
#include "platform/runtime/lua/ThreadRules.h"
#include "platform/scene/RectNode.h"
#include "platform/scene/loop/Engine.h"

// `__index` and `__newindex` share a table of members by name: a function for a method, a pointer for a field, the
// value itself for an enumerator or a nested type. An object's metatable gives both the table as their upvalue, and a
// type's metatable holds it. Script code cannot reach a metatable, so their first argument is always a `Value`.

namespace Zarn::Platform::Lua {
namespace {

constexpr int kMembers = lua_upvalueindex(1);

/// A node gains the members of a `RectNode` only when a canvas component joins its object, which is easy to miss.
std::string HintFor(const Type& type, const std::string& name) {
    if (&type != &TypeOf<Node>()) return {};
    const Type& rect = TypeOf<RectNode>();
    const bool rectHasIt = rect.FindField(name) || std::ranges::any_of(rect.methods(), [&](const Method* method) {
                               return method->name == name;
                           });
    return rectHasIt
               ? " A RectNode has it: a canvas component on the object, such as a CanvasImage, makes its node one."
               : "";
}

[[noreturn]] void ThrowNoMember(lua_State* lua, const Type& type) {
    const std::string name = ReadAny(lua, 2).ToString();
    throw KeyNotFoundError(Format("{0} has no member {1}.", type.name(), name) + HintFor(type, name));
}

/// What the value given to a field or property is read as, with a mistake that names the member.
Value ReadForField(lua_State* lua, const Value& self, const Field& field) {
    const auto named = [&](const Error& error) {
        const Type& owner = self.type() == &TypeOf<Type>() ? self.Get<Type>() : *self.type();
        return Format("{0}.{1}: {2}", owner.name(), field.name, error.what());
    };
    try {
        return Read(lua, 3, field.type);
    } catch (const InvalidCastError& error) {
        throw InvalidCastError(named(error));
    } catch (const NullReferenceError& error) {
        throw NullReferenceError(named(error));
    }
}

int LookUpMember(lua_State* lua) {
    lua_pushvalue(lua, 2);
    return lua_rawget(lua, kMembers);
}

int GetField(lua_State* lua, const Value& self) {
    const auto& field = *static_cast<const Field*>(lua_touserdata(lua, -1));
    RequireThreadFor(field, self);
    Push(lua, field.Get(self));
    return 1;
}

int SetField(lua_State* lua, const Value& self) {
    const auto& field = *static_cast<const Field*>(lua_touserdata(lua, -1));
    RequireThreadFor(field, self);
    field.Set(self, field.canWrite() ? ReadForField(lua, self, field) : Value());
    return 0;
}

/// Calls `accessor` with the key, and the value if there is one, that lie below the failed look-up.
int CallIndexer(lua_State* lua, const Value& self, const char* accessor) {
    lua_pop(lua, 1);
    if (!self.type()) throw NullReferenceError("The object has been collected.");
    const bool isName = lua_type(lua, 2) == LUA_TSTRING;
    if ((isName && self.Is(TypeKind::List)) || lua_getfield(lua, kMembers, accessor) != LUA_TFUNCTION)
        ThrowNoMember(lua, *self.type());
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, 1);
    return 1;
}

int IndexObject(lua_State* lua) {
    switch (LookUpMember(lua)) {
        case LUA_TLIGHTUSERDATA: return GetField(lua, *HeldAt(lua, 1));
        case LUA_TNIL: break;
        default: return 1;
    }
    return IsContainerCount(lua) ? PushContainerCount(lua) : CallIndexer(lua, *HeldAt(lua, 1), "get_Item");
}

int AssignToObject(lua_State* lua) {
    if (LookUpMember(lua) == LUA_TLIGHTUSERDATA) return SetField(lua, *HeldAt(lua, 1));
    return CallIndexer(lua, *HeldAt(lua, 1), "set_Item");
}

/// The members table is on top of the stack. Later entries of a name replace earlier ones, so the most derived wins.
void AddMembers(lua_State* lua, const Type& type, bool ofTypeItself) {
    for (const Method* method : type.methods()) {
        const Overloads* statics = ofTypeItself ? Overloads::Find(type.methods(), method->name, true) : nullptr;
        statics ? statics->PushAsFunction(lua)
                : Overloads::Find(type.methods(), method->name, false)->PushAsMethod(lua);
        lua_setfield(lua, -2, method->name.c_str());
    }
    for (const Field* field : type.fields()) {
        if (ofTypeItself && !field->isStatic) continue;
        lua_pushlightuserdata(lua, const_cast<Field*>(field));
        lua_setfield(lua, -2, field->name.c_str());
    }
}

/// Where a type's metatable keeps the type's members, once they are made.
char s_typeMembersKey;

void AddTypeMembers(lua_State* lua, const Type& type) {
    for (const Field* field : TypeOf<Type>().fields()) {
        lua_pushlightuserdata(lua, const_cast<Field*>(field));
        lua_setfield(lua, -2, field->name.c_str());
    }
    AddMembers(lua, type, true);
    for (const Type::Enumerator& enumerator : type.enumerators()) {
        lua_pushinteger(lua, enumerator.number);
        lua_setfield(lua, -2, enumerator.name.c_str());
    }
}

/// Pushes the members of the type that is the first argument. They are made at the first look-up that needs them:
/// each of the hundreds of types is a global, most of which a module never uses, and their members would otherwise be
/// most of what every garbage collection walks.
int PushTypeMembers(lua_State* lua, const Type& type) {
    lua_getmetatable(lua, 1);
    if (lua_rawgetp(lua, -1, &s_typeMembersKey) != LUA_TTABLE) {
        lua_pop(lua, 1);
        lua_newtable(lua);
        AddTypeMembers(lua, type);
        lua_pushvalue(lua, -1);
        lua_rawsetp(lua, -3, &s_typeMembersKey);
    }
    lua_remove(lua, -2);
    return lua_gettop(lua);
}

int IndexType(lua_State* lua) {
    const Value& self = *HeldAt(lua, 1);
    const Type& type = self.Get<Type>();
    const int members = PushTypeMembers(lua, type);
    lua_pushvalue(lua, 2);
    const int found = lua_rawget(lua, members);
    if (found != LUA_TNIL) return found == LUA_TLIGHTUSERDATA ? GetField(lua, self) : 1;

    const Type* nested = TypeRegistry::Find(type.name() + "." + ReadAny(lua, 2).ToString());
    if (!nested) ThrowNoMember(lua, type);
    Push(lua, *nested);
    // Kept among the members, so that the next look-up finds it there.
    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, members);
    return 1;
}

int AssignToType(lua_State* lua) {
    const Type& type = HeldAt(lua, 1)->Get<Type>();
    const int members = PushTypeMembers(lua, type);
    lua_pushvalue(lua, 2);
    if (lua_rawget(lua, members) != LUA_TLIGHTUSERDATA) ThrowNoMember(lua, type);
    return SetField(lua, *HeldAt(lua, 1));
}

int Construct(lua_State* lua) {
    const Type& type = HeldAt(lua, 1)->Get<Type>();
    const auto* constructors = static_cast<const Overloads*>(lua_touserdata(lua, lua_upvalueindex(1)));
    const bool hasOwnDefault =
        std::ranges::any_of(type.constructors(), [](const Method* one) { return one->Accepts(0); });
    if (lua_gettop(lua) == 1 && !hasOwnDefault && type.shape().makeEmpty) {
        if (!type.isValueType() && type.shape().threadUse == ThreadUse::MainOnly)
            Thread::RequireMain(type.name().c_str());
        Push(lua, type.shape().makeEmpty());
        return 1;
    }
    if (!constructors)
        throw ArgumentError(Format("{0} has no constructor that takes {1}.", type.name(), DescribeValues(lua, 2)));
    return constructors->Call(lua, {}, 2);
}

/// It may run on any thread, but a host object's destructor belongs to the main one.
int Finalise(lua_State* lua) {
    Value held = std::exchange(*HeldAt(lua, 1), {});
    if (!Thread::IsMain() && held.owner() && held.holding() != Value::Holding::Tracked)
        Engine::Current().Post([last = std::move(held)] {});
    return 0;
}

/// Takes the members table from the top of the stack, for the metatable below it.
void SetAccessors(lua_State* lua, lua_CFunction index, lua_CFunction assign) {
    lua_pushvalue(lua, -1);
    lua_pushcclosure(lua, index, 1);
    lua_setfield(lua, -3, "__index");
    lua_pushcclosure(lua, assign, 1);
    lua_setfield(lua, -2, "__newindex");
}

void FillForObjects(lua_State* lua, const Type& type, bool needsFinaliser) {
    if (needsFinaliser) {
        lua_pushcfunction(lua, &Finalise);
        lua_setfield(lua, -2, "__gc");
    }
    AddContainerOperators(lua, type);
    lua_newtable(lua);
    AddContainerMembers(lua, type);
    AddMembers(lua, type, false);
    SetAccessors(lua, &Protected<&IndexObject>, &Protected<&AssignToObject>);
}

void FillForType(lua_State* lua, const Type& type) {
    lua_pushlightuserdata(lua, const_cast<Overloads*>(Overloads::Find(type.constructors(), type.name(), true)));
    lua_pushcclosure(lua, &Protected<&Construct>, 1);
    lua_setfield(lua, -2, "__call");

    lua_pushcfunction(lua, &Protected<&IndexType>);
    lua_setfield(lua, -2, "__index");
    lua_pushcfunction(lua, &Protected<&AssignToType>);
    lua_setfield(lua, -2, "__newindex");
}

}  // namespace

void PushMetatable(lua_State* lua, const Value& value) {
    // A type has up to three, under its address and the next two.
    enum Use { kOwningObjects, kInlineObjects, kTypeItself };
    const Type* named = value.type() == &TypeOf<Type>() ? &value.Get<Type>() : nullptr;
    const Type& type = named ? *named : *value.type();
    const Use use = named ? kTypeItself : value.holding() == Value::Holding::Inline ? kInlineObjects : kOwningObjects;
    const char* key = reinterpret_cast<const char*>(&type) + use;
    if (lua_rawgetp(lua, LUA_REGISTRYINDEX, key) == LUA_TTABLE) return;
    lua_pop(lua, 1);

    Reserve(lua, LUA_MINSTACK);
    lua_newtable(lua);
    for (const char* field : {"__name", "__metatable"}) {
        PushText(lua, value.type()->name());
        lua_setfield(lua, -2, field);
    }
    AddOperators(lua, *value.type());
    named ? FillForType(lua, type) : FillForObjects(lua, type, use == kOwningObjects);
    lua_pushvalue(lua, -1);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, key);
}

void SetTypeGlobals(lua_State* lua) {
    lua_pushglobaltable(lua);
    for (const Type* type : TypeRegistry::All()) {
        if (type->name().find_first_of("<.") != std::string::npos) continue;
        if (lua_getfield(lua, -1, type->name().c_str()) == LUA_TNIL) {
            Push(lua, *type);
            lua_setfield(lua, -3, type->name().c_str());
        }
        lua_pop(lua, 1);
    }
    lua_pop(lua, 1);
}

}  // namespace Zarn::Platform::Lua
