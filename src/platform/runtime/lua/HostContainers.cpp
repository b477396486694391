/*
 * Gives script code the members and operators of host lists, maps, events and callbacks. The
 * tables near the end pair Lua names with functions that find their object at index 1 and their
 * arguments from index 2 on. Most list and map members are small functions on a view, which
 * `OnView` turns into Lua functions, adding the member's name to errors about arguments. Values
 * are converted to the element, key or signature types that the container's own type declares.
 * `AddContainerMembers` and `AddContainerOperators` choose the tables by the kind of type.
 */
#include "platform/runtime/lua/HostContainers.h"

#include <span>

#include "platform/base/MergeSort.h"
#include "platform/base/text/Format.h"
#include "platform/reflect/Views.h"
#include "platform/runtime/lua/Failures.h"
#include "platform/runtime/lua/HostCalls.h"
#include "platform/runtime/lua/ThreadRules.h"

namespace Zarn::Platform::Lua {
namespace {

// Refuses a missing or empty object and checks the thread before the caller touches the container,
// so callers use the result without checks of their own.
const Value& Self(lua_State* lua) {
    const Value* self = HeldAt(lua, 1);
    if (!self || !self->type()) throw NullReferenceError("This method needs its object: call it with a colon.");
    RequireThreadFor(*self);
    return *self;
}

/// An argument of a container's member that does not fit. It goes no further than `OnView`, which names the member.
struct WrongArgument {
    // Decides which error `OnView` throws in its place: a `NullReferenceError` if set, otherwise
    // an `InvalidCastError`.
    bool isNull;
    std::string text;  ///< The parameter and the mistake.
};

/// What `read()` gives of the argument at `index` (the object is at 1), declared as `declared`.
template <class Reader>
auto ReadArgument(int index, const Type& declared, Reader read) {
    const auto wrong = [&](bool isNull, const Error& error) {
        // The object takes index 1, so the value at index 2 is reported as parameter 1.
        return WrongArgument{isNull, Format("parameter {0} ({1}): {2}", index - 1, declared.name(), error.what())};
    };
    try {
        return read();
    } catch (const InvalidCastError& error) {
        throw wrong(false, error);
    } catch (const NullReferenceError& error) {
        throw wrong(true, error);
    }
}

Value ReadArgument(lua_State* lua, int index, TypeUse declared) {
    return ReadArgument(index, *declared.type, [&] { return Read(lua, index, declared); });
}

// Declared ahead because `OnView` needs the names in the member tables, and those tables are built
// from `OnView`.
const char* MemberNameOf(lua_CFunction member);

/// Makes a Lua function of `use(lua, view)`, which gives its one result or nothing.
template <class View, auto use>
int OnView(lua_State* lua) {
    const View view(Self(lua));
    try {
        if constexpr (std::is_void_v<decltype(use(lua, view))>) {
            use(lua, view);
            return 0;
        } else {
            Push(lua, use(lua, view));
            return 1;
        }
    } catch (const WrongArgument& wrong) {
        const std::string text =
            Format("{0}.{1}, {2}", view.value().type()->name(), MemberNameOf(Protected<OnView<View, use>>), wrong.text);
        if (wrong.isNull) throw NullReferenceError(text);
        throw InvalidCastError(text);
    }
}

template <auto use>
constexpr lua_CFunction kOnList = Protected<OnView<ListView, use>>;
template <auto use>
constexpr lua_CFunction kOnMap = Protected<OnView<MapView, use>>;

// Serves maps. For a `ListView` the overload below matches as well, and C++ prefers it because it
// is no template.
Value Element(lua_State* lua, const auto& view, int index) {
    return ReadArgument(lua, index, view.value().type()->shape().element);
}

/// A list of a script class takes only that class's objects.
Value Element(lua_State* lua, const ListView& list, int index) {
    Value element = ReadArgument(lua, index, list.value().type()->shape().element);
    // The declared element type cannot tell one script class from another, so the list itself is
    // asked; null means that there is no such limit.
    if (const ScriptType* type = ScriptType::ElementOfList(list.value())) type->RequireInstance(element);
    return element;
}

Value Key(lua_State* lua, const MapView& map) {
    return ReadArgument(lua, 2, map.value().type()->shape().key);
}

int Position(lua_State* lua) {
    return ReadArgument(2, TypeOf<int>(), [&] { return ReadAs<int>(lua, 2); });
}

// The wanted value is converted to the element type first, so one that cannot be converted is an
// error and not -1. Of equal elements the first is found, counted from 0.
int IndexOf(lua_State* lua, const ListView& list) {
    const Value wanted = Element(lua, list, 2);
    for (int index = 0; index < list.Count(); ++index) {
        if (list.Get(index) == wanted) return index;
    }
    return -1;
}

bool RemoveElement(lua_State* lua, const ListView& list) {
    const int index = IndexOf(lua, list);
    if (index >= 0) list.RemoveAt(index);
    return index >= 0;
}

/// Sorts a copy, so that a comparison that fails or contradicts itself does no harm. One that changed the list
/// meanwhile would lose its change, so that is an error.
void Sort(lua_State* lua, const ListView& list) {
    // Without a function at index 2 the values' own order counts. A function answers with a
    // number, as in `function(a, b) return a - b end`: for 3 and 1 it gives 2, so 3 comes after 1.
    const auto comesAfter = [&](const Value& a, const Value& b) {
        if (lua_isnoneornil(lua, 2)) return a.Compare(b) > 0;
        lua_pushvalue(lua, 2);
        Push(lua, a);
        Push(lua, b);
        lua_call(lua, 2, 1);
        const bool after = ReadAs<double>(lua, -1) > 0;
        lua_pop(lua, 1);
        return after;
    };
    Values before;
    for (int index = 0; index < list.Count(); ++index) before.push_back(list.Get(index));
    Values sorted = before;
    // The arguments are turned round: the later element belongs in front exactly when the earlier
    // one comes after it. Equal elements give 0, which is not above 0, so neither is asked to
    // move.
    MergeSort(sorted, [&](const Value& later, const Value& earlier) { return comesAfter(earlier, later); });
    const auto isUnchanged = [&] {
        for (int index = 0; index < std::ssize(before); ++index) {
            if (!list.Get(index).IsSame(before[index])) return false;
        }
        return list.Count() == std::ssize(before);
    };
    // Stands before the first `Set`, so this error leaves the list as the comparison left it,
    // without any sorted elements written over it.
    if (!isUnchanged()) throw InvalidOperationError("The list was changed while it was being sorted.");
    for (int index = 0; index < std::ssize(sorted); ++index) list.Set(index, sorted[index]);
}

// Gives two results, whether the key was found and its value. A missing key gives the element
// type's default, so only the first result tells it from a stored default.
int TryGetValue(lua_State* lua) {
    const MapView map(Self(lua));
    const TypeUse element = map.value().type()->shape().element;
    const std::optional<Value> found = map.TryGet(Key(lua, map));
    return PushAll(lua, Values{found.has_value(), found ? *found : element.type->DefaultValue(element.nullable)});
}

int NextOfList(lua_State* lua) {
    const ListView list(Self(lua));
    // The control value is the previous index, and nil starts the walk. In a list of 3 the calls
    // give 0, 1 and 2; after 2 the next would be 3, so nothing is returned and the loop ends. The
    // count is read anew at each step, so elements appended meanwhile are visited too.
    const int next = lua_isnoneornil(lua, 2) ? 0 : static_cast<int>(CheckIndex(Position(lua), INT_MAX)) + 1;
    return next < list.Count() ? PushAll(lua, std::array{Value(next), list.Get(next)}) : 0;
}

int WalkList(lua_State* lua) {
    lua_pushcfunction(lua, Protected<NextOfList>);
    lua_pushvalue(lua, 1);
    return 2;
}

/// Walks the keys that the map had at the start, which are its first upvalue.
int NextOfMap(lua_State* lua) {
    const MapView map(Self(lua));
    auto& keys = HeldAt(lua, lua_upvalueindex(1))->Get<Values>();
    // Each key is used up as it is visited. One that was removed from the map since the start is
    // skipped, and one that was added is not visited.
    while (!keys.empty()) {
        const Value key = std::move(keys.back());
        keys.pop_back();
        if (const std::optional<Value> found = map.TryGet(key)) return PushAll(lua, std::array{key, *found});
    }
    return 0;
}

int WalkMap(lua_State* lua) {
    Values keys = MapView(Self(lua)).Keys();
    // `NextOfMap` takes keys from the back, which is cheap in a vector; reversed, A, B, C lie as
    // C, B, A and come out in their first order.
    std::ranges::reverse(keys);
    PushHeld(lua, std::move(keys));
    lua_pushcclosure(lua, Protected<NextOfMap>, 1);
    lua_pushvalue(lua, 1);
    return 2;
}

/// A static event has no owner, and any thread may subscribe to it.
AnyEvent& EventAt(lua_State* lua) {
    const Value* self = HeldAt(lua, 1);
    if (!self || !self->Is(TypeKind::Event))
        throw InvalidCastError("This method needs its event: call it with a colon.");
    if (self->owner()) RequireThreadFor(*self);
    return self->type()->shape().asEvent(self->Address(*self->type()));
}

template <void (AnyEvent::*change)(const AnyCallback&)>
int ChangeListeners(lua_State* lua) {
    AnyEvent& event = EventAt(lua);
    // An event's element is its callback type. The listener is converted to it here, because
    // `change` is one of the unchecked operations.
    const TypeUse listener = HeldAt(lua, 1)->type()->shape().element;
    (event.*change)(Read(lua, 2, listener).ToCallback(*listener.type));
    return 0;
}

int RaiseEvent(lua_State* lua) {
    Thread::RequireMain("Raising an event");
    // Listeners that are added or removed while the event is raised do not affect this round.
    const AnyEvent::Listeners listeners = EventAt(lua).Snapshot();
    const TypeShape& listener = HeldAt(lua, 1)->type()->shape().element.type->shape();
    // Read before the test for listeners, so wrong arguments are an error even when nobody
    // listens.
    const Values arguments = ReadArguments(lua, 2, listener.signature);
    if (!listeners) return 0;
    // Results are dropped. An exception from one listener ends the loop, and those after it are
    // not called.
    for (const AnyCallback& callback : *listeners) listener.call(callback, arguments.data());
    return 0;
}

int CallCallback(lua_State* lua) {
    Thread::RequireMain("A host callback");
    const Type& type = *Self(lua).type();
    const AnyCallback callback = Self(lua).ToCallback(type);
    // The converted arguments are a temporary that lives until the whole statement ends, so the
    // pointer from `data()` holds during the call.
    Push(lua, type.shape().call(callback, ReadArguments(lua, 2, type.shape().signature).data()));
    return 1;
}

using List = const ListView&;
using Map = const MapView&;

// Index 2 is the position or the element; where both are needed, the element is at 3. The empty
// last entry is the end mark that `luaL_setfuncs` looks for.
constexpr luaL_Reg kListMembers[] = {
    {"get_Item", kOnList<[](lua_State* lua, List list) { return list.Get(Position(lua)); }>},
    {"set_Item", kOnList<[](lua_State* lua, List list) { list.Set(Position(lua), Element(lua, list, 3)); }>},
    {"Add", kOnList<[](lua_State* lua, List list) { list.Add(Element(lua, list, 2)); }>},
    {"Insert", kOnList<[](lua_State* lua, List list) { list.Insert(Position(lua), Element(lua, list, 3)); }>},
    {"RemoveAt", kOnList<[](lua_State* lua, List list) { list.RemoveAt(Position(lua)); }>},
    {"Clear", kOnList<[](lua_State*, List list) { list.Clear(); }>},
    {"Contains", kOnList<[](lua_State* lua, List list) { return IndexOf(lua, list) >= 0; }>},
    {"IndexOf", kOnList<IndexOf>},
    {"Remove", kOnList<RemoveElement>},
    {"Sort", kOnList<Sort>},
    {}};

constexpr luaL_Reg kMapMembers[] = {
    {"get_Item", kOnMap<[](lua_State* lua, Map map) { return map.Get(Key(lua, map)); }>},
    {"set_Item", kOnMap<[](lua_State* lua, Map map) { map.Set(Key(lua, map), Element(lua, map, 3)); }>},
    {"ContainsKey", kOnMap<[](lua_State* lua, Map map) { return map.TryGet(Key(lua, map)).has_value(); }>},
    {"Remove", kOnMap<[](lua_State* lua, Map map) { return map.Remove(Key(lua, map)); }>},
    {"TryGetValue", Protected<TryGetValue>},
    {}};

// Every `use` makes its own instance of `OnView`, so a function's address leads back to its entry,
// and names are kept only in the tables.
const char* MemberNameOf(lua_CFunction member) {
    for (const std::span<const luaL_Reg> members :
         {std::span<const luaL_Reg>(kListMembers), std::span<const luaL_Reg>(kMapMembers)})
        for (const luaL_Reg& entry : members)
            if (entry.func == member) return entry.name;
    return "?";
}

constexpr luaL_Reg kEventMembers[] = {{"Add", Protected<ChangeListeners<&AnyEvent::AddUnchecked>>},
                                      {"Remove", Protected<ChangeListeners<&AnyEvent::RemoveUnchecked>>},
                                      {}};

constexpr luaL_Reg kListOperators[] = {{"__len", Protected<PushContainerCount>}, {"__pairs", Protected<WalkList>}, {}};
constexpr luaL_Reg kMapOperators[] = {{"__len", Protected<PushContainerCount>}, {"__pairs", Protected<WalkMap>}, {}};
constexpr luaL_Reg kEventOperators[] = {{"__call", Protected<RaiseEvent>}, {}};
constexpr luaL_Reg kCallbackOperators[] = {{"__call", Protected<CallCallback>}, {}};

}  // namespace

// Fills the table on top of the stack and leaves it there. Types of other kinds get nothing, so
// this may be called for any type.
void AddContainerMembers(lua_State* lua, const Type& type) {
    if (type.kind() == TypeKind::List) luaL_setfuncs(lua, kListMembers, 0);
    if (type.kind() == TypeKind::Map) luaL_setfuncs(lua, kMapMembers, 0);
    if (type.kind() == TypeKind::Event) luaL_setfuncs(lua, kEventMembers, 0);
}

void AddContainerOperators(lua_State* lua, const Type& type) {
    if (type.kind() == TypeKind::List) luaL_setfuncs(lua, kListOperators, 0);
    if (type.kind() == TypeKind::Map) luaL_setfuncs(lua, kMapOperators, 0);
    if (type.kind() == TypeKind::Event) luaL_setfuncs(lua, kEventOperators, 0);
    if (type.kind() == TypeKind::Callback) luaL_setfuncs(lua, kCallbackOperators, 0);
}

// Index 1 must hold a host object, as the pointer is used unchecked. The key's type is tested
// before its text, so a number is never taken for a name.
bool IsContainerCount(lua_State* lua) {
    const Value& self = *HeldAt(lua, 1);
    return (self.Is(TypeKind::List) || self.Is(TypeKind::Map)) && lua_type(lua, 2) == LUA_TSTRING &&
           TextAt(lua, 2) == "Count";
}

int PushContainerCount(lua_State* lua) {
    const Value& self = Self(lua);
    // Whatever is not a list is viewed as a map, so only these two kinds may come here.
    lua_pushinteger(lua, self.Is(TypeKind::List) ? ListView(self).Count() : MapView(self).Count());
    return 1;
}

}  // namespace Zarn::Platform::Lua
