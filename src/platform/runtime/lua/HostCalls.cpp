/*
 * Lets script code call host methods: picks the overload that suits the values on the Lua stack,
 * converts them, runs the method and pushes what it gives. Each Lua closure carries its overload
 * set as an upvalue; `CallMethod` takes the object from index 1, `CallFunction` has none, and both
 * end in `Overloads::Call`. From there `Choose` ranks the candidates by `Score`, and `Redirect` or
 * `Invoke` runs the winner. `first` is the stack index of the first argument, and everything from
 * there to the top counts as an argument, so no other value may lie above them while they are
 * counted and read.
 */
#include "platform/runtime/lua/HostCalls.h"

#include <algorithm>
#include <map>

#include "platform/base/text/Format.h"
#include "platform/reflect/Views.h"
#include "platform/runtime/lua/Failures.h"
#include "platform/runtime/lua/ThreadRules.h"

namespace Zarn::Platform::Lua {
namespace {

// A method that bears its owner's name is given once, as `Door` and not `Door.Door`; any other
// reads like `Door.Open`.
std::string NameOf(const Method& method) {
    return method.name == method.owner->name() ? method.name : method.owner->name() + "." + method.name;
}

/// One list in the place of a method's remaining arguments is that list, unless it could be one of them: a plain table
/// among objects of any kind is an object.
TypeUse DeclaredAt(lua_State* lua, const Method& method, int first, int position) {
    const std::vector<TypeUse>& parameters = method.signature.parameters;
    if (!method.isVariadic) return parameters[position];

    const int index = first + position;
    const TypeUse element = method.ParameterAt(position);
    // With two parameters and `first` 2, a call whose top is 3 has position 1 alone in the
    // variadic place. One more value makes the top 4, and each is then taken as an element.
    const bool standsAlone = index == lua_gettop(lua) && position + 1 == std::ssize(parameters);
    if (!standsAlone || (lua_istable(lua, index) && element.type->kind() == TypeKind::Any)) return element;
    return FitOf(lua, index, parameters.back()) == Fit::None ? element : parameters.back();
}

/// As `Method::Score`, with tables and functions among the arguments.
int Score(lua_State* lua, const Method& method, int first) {
    const int count = lua_gettop(lua) - first + 1;
    if (!method.Accepts(count)) return 0;
    int total = 0;
    for (int position = 0; position < count; ++position) {
        const Fit fit = FitOf(lua, first + position, DeclaredAt(lua, method, first, position));
        if (fit == Fit::None) return 0;
        total += static_cast<int>(fit);
    }
    // Doubling leaves room for a tie-break that cannot outweigh a better fit: fits that add up to
    // 5 give 12 for an exact count and 11 otherwise, while a sum of 6 gives at least 13. A fitting
    // call without arguments still scores above 0, which means no fit.
    return 2 * total + (!method.isVariadic && count == std::ssize(method.signature.parameters) ? 2 : 1);
}

/// (table, changed elements, count before) -> nothing: assigns each, so that a proxy's `__newindex` runs
int AssignSequence(lua_State* lua) {
    const lua_Integer changed = static_cast<lua_Integer>(lua_rawlen(lua, 2));
    // Runs to the longer of the two lengths: with 5 elements before and 3 now, positions 4 and 5
    // read nil from the new table and so erase the old elements.
    for (lua_Integer position = 1; position <= std::max(changed, lua_tointeger(lua, 3)); ++position) {
        lua_rawgeti(lua, 2, position);
        lua_seti(lua, 1, position);
    }
    return 0;
}

// `index` has to be absolute, since values are pushed while it is in use. A host container is
// refilled through its view, a table with a metatable by ordinary assignment, and a plain table by
// raw writes.
void WriteListBack(lua_State* lua, int index, const ListView& changed) {
    if (const Value* held = HeldAt(lua, index)) {
        const ListView original(*held);
        original.Clear();
        for (int position = 0; position < changed.Count(); ++position) original.Add(changed.Get(position));
        return;
    }
    if (lua_getmetatable(lua, index)) {
        lua_settop(lua, -2);
        const lua_Integer before = LengthOf(lua, index);
        lua_pushcfunction(lua, &AssignSequence);
        lua_pushvalue(lua, index);
        lua_createtable(lua, changed.Count(), 0);
        for (int position = 0; position < changed.Count(); ++position) {
            Push(lua, changed.Get(position));
            lua_rawseti(lua, -2, position + 1);
        }
        lua_pushinteger(lua, before);
        // `__newindex` can run script code that fails. The protected call stops the Lua error
        // here, and it goes on as the C++ exception that `FailureAt` makes.
        if (lua_pcall(lua, 3, 0, 0) != LUA_OK) std::rethrow_exception(FailureAt(lua, -1, lua));
        return;
    }
    const auto before = static_cast<int>(lua_rawlen(lua, index));
    for (int position = 0; position < std::max(before, changed.Count()); ++position) {
        position < changed.Count() ? Push(lua, changed.Get(position)) : lua_pushnil(lua);
        lua_rawseti(lua, index, position + 1);
    }
}

// The old keys go before the new ones are set, so a key that the method dropped does not survive.
// Tables are written raw, even those with a metatable.
void WriteMapBack(lua_State* lua, int index, const MapView& changed) {
    if (const Value* held = HeldAt(lua, index)) {
        const MapView original(*held);
        for (const Value& key : original.Keys()) original.Remove(key);
        for (const Value& key : changed.Keys()) original.Set(key, changed.Get(key));
        return;
    }
    // Lua lets a walk clear the fields that it has passed.
    for (lua_pushnil(lua); lua_next(lua, index); lua_pop(lua, 1)) {
        // `lua_rawset` pops the key that it is given, so it gets a copy; `lua_next` needs the
        // original to go on from.
        lua_pushvalue(lua, -2);
        lua_pushnil(lua);
        lua_rawset(lua, index);
    }
    for (const Value& key : changed.Keys()) {
        Push(lua, key);
        Push(lua, changed.Get(key));
        lua_rawset(lua, index);
    }
}

/// A list or map that was converted for a parameter which the method changes in place is a copy: what the method did
/// to it goes back into the table or the host container that script code passed.
void WriteChangesBack(lua_State* lua, const Method& method, int first, std::span<const Value> arguments) {
    Reserve(lua, LUA_MINSTACK);
    for (std::size_t position = 0; position < arguments.size() && position < 32; ++position) {
        // Bit 0 stands for the first parameter: a mask of 5 marks the first and the third.
        if (!(method.changedParameters >> position & 1)) continue;
        const int index = first + static_cast<int>(position);
        const Value* held = HeldAt(lua, index);
        // A held container whose data is also the argument's was changed directly and needs
        // nothing more. Writing it back would clear the very list that is being copied from.
        const bool isCopy = held ? held->data() != arguments[position].data()
                                 : lua_istable(lua, index) && !ClassOfObjectAt(lua, index) && !ClassAt(lua, index);
        if (!isCopy) continue;
        if (arguments[position].Is(TypeKind::List)) WriteListBack(lua, index, ListView(arguments[position]));
        if (arguments[position].Is(TypeKind::Map)) WriteMapBack(lua, index, MapView(arguments[position]));
    }
}

std::string ParameterOf(const Method& method, int position, TypeUse declared) {
    return Format("{0}, parameter {1} ({2}): ", NameOf(method), position + 1, declared.type->name());
}

/// An argument that cannot be converted is the caller's mistake, so the error says which method and parameter.
[[gnu::always_inline]] inline Value ReadArgument(lua_State* lua, const Method& method, int first, int position,
                                                 TypeUse declared) {
    try {
        return Read(lua, first + position, declared);
    } catch (const InvalidCastError& error) {
        throw InvalidCastError(ParameterOf(method, position, declared) + error.what());
    } catch (const NullReferenceError& error) {
        throw NullReferenceError(ParameterOf(method, position, declared) + error.what());
    }
}

/// A null met inside a host method names the method, unless the message does already.
[[noreturn]] void RethrowNamingTheMethod(const Method& method, const NullReferenceError& error) {
    const std::string name = NameOf(method);
    // The texts of `ReadArgument` already start with the name, as in `Door.Open, parameter 1`, and
    // go on unaltered. The bare `throw` needs an exception that is being handled, so this function
    // may only be called from a catch block.
    if (std::string_view(error.what()).starts_with(name)) throw;
    NullReferenceError named(name + ": " + error.what());
    named.NoteStackTrace(error.StackTrace());
    throw named;
}

/// Most calls have few arguments, which then lie on the C++ stack.
template <std::size_t... I>
Value InvokeWithFew([[maybe_unused]] lua_State* lua, const Method& method, const Value& self,
                    [[maybe_unused]] int first, std::index_sequence<I...>) {
    // Braces convert the arguments from left to right, so of several wrong ones the first is
    // reported.
    const std::array<Value, sizeof...(I)> arguments{
        ReadArgument(lua, method, first, I, method.signature.parameters[I])...};
    Value result = method.thunk.call(method.thunk, self, arguments.data());
    // Reached only when the method returns: one that throws leaves a converted table as it was.
    if (method.changedParameters) WriteChangesBack(lua, method, first, arguments);
    return result;
}

// An exact count of up to three goes straight to the thunk. Variadic methods, longer lists and
// calls that leave parameters out take the slower way through a `Values`.
Value Invoke(lua_State* lua, const Method& method, const Value& self, int first) {
    const int count = lua_gettop(lua) - first + 1;
    if (!method.isVariadic && count == std::ssize(method.signature.parameters)) {
        switch (count) {
            case 0: return InvokeWithFew(lua, method, self, first, std::make_index_sequence<0>());
            case 1: return InvokeWithFew(lua, method, self, first, std::make_index_sequence<1>());
            case 2: return InvokeWithFew(lua, method, self, first, std::make_index_sequence<2>());
            case 3: return InvokeWithFew(lua, method, self, first, std::make_index_sequence<3>());
            default: break;
        }
    }
    if (!method.Accepts(count))
        throw ArgumentError(
            Format("{0}{1} cannot take {2}.", NameOf(method), method.signature.ToString(), DescribeValues(lua, first)));
    Values arguments;
    for (int position = 0; position < count; ++position)
        arguments.push_back(ReadArgument(lua, method, first, position, DeclaredAt(lua, method, first, position)));
    Value result = method.Invoke(self, arguments);
    if (method.changedParameters) WriteChangesBack(lua, method, first, arguments);
    return result;
}

// The replacement gets the values as `ReadAny` reads them, not converted to the declared parameter
// types; only their count is checked here.
Value Redirect(lua_State* lua, const ScriptDomain::Redirection& redirection, const Method& method, int first) {
    Values arguments;
    for (int index = first; index <= lua_gettop(lua); ++index) arguments.push_back(ReadAny(lua, index));
    if (!method.Accepts(arguments.size()))
        throw ArgumentError(Format("{0} cannot take {1}.", NameOf(method), DescribeValues(lua, first)));
    return redirection(Interpreter::Of(lua).domain, arguments);
}

const ScriptDomain::Redirection* RedirectionOf(lua_State* lua, const Method& method) {
    const auto& redirections = Interpreter::Of(lua).redirections;
    const auto found = redirections.find(&method);
    return found == redirections.end() ? nullptr : &found->second;
}

const Overloads& Called(lua_State* lua) {
    return *static_cast<const Overloads*>(lua_touserdata(lua, lua_upvalueindex(1)));
}

int CallMethod(lua_State* lua) {
    const Overloads& overloads = Called(lua);
    if (const Value* self = HeldAt(lua, 1)) return overloads.Call(lua, *self, 2);

    const Method& method = overloads.front();
    // A script object that derives from the class is its adaptor here.
    if (ClassOfObjectAt(lua, 1)) return overloads.Call(lua, Read(lua, 1, {method.owner}), 2);
    // A dot in place of the colon puts the first argument at index 1: `door.Open()` ends in the
    // null error, `door.Open(5)` in the cast error.
    const std::string message = Format("{0} needs its object: call it with a colon.", NameOf(method));
    if (lua_isnoneornil(lua, 1)) throw NullReferenceError(message);
    throw InvalidCastError(message);
}

int CallFunction(lua_State* lua) {
    return Called(lua).Call(lua, {}, 1);
}

}  // namespace

// Equal selections of methods share one object. A `std::map` does not move its entries, so
// pointers given out earlier stay valid while others are added.
const Overloads* Overloads::Find(const std::vector<const Method*>& methods, std::string_view name, bool staticOnly) {
    // Under the script lock, which all domains share.
    [[clang::no_destroy]] static std::map<std::vector<const Method*>, Overloads> s_all;

    std::vector<const Method*> named;
    std::ranges::copy_if(methods, std::back_inserter(named), [&](const Method* method) {
        return method->name == name && (method->isStatic || !staticOnly);
    });
    if (named.empty()) return nullptr;
    Overloads& overloads = s_all[named];
    // The key was copied from `named` above, so it can be moved from now. An empty list marks a
    // new entry, since an empty selection has already returned.
    if (overloads.m_methods.empty()) overloads.m_methods = std::move(named);
    return &overloads;
}

// Of equally good overloads a derived class's wins, and within a class the one described first.
const Method& Overloads::Choose(lua_State* lua, int first) const {
    const Method* best = nullptr;
    int bestScore = 0;
    for (const Method* method : m_methods) {
        const int score = Score(lua, *method, first);
        // On a tie a later method wins only if it belongs to another class than the best so far,
        // so the rule above rests on `m_methods` listing base classes before derived ones.
        if (score > bestScore || (best && score == bestScore && method->owner != best->owner)) {
            best = method;
            bestScore = score;
        }
    }
    if (best) return *best;

    std::string offered;
    for (const Method* method : m_methods) offered += (offered.empty() ? "" : " or ") + method->signature.ToString();
    throw ArgumentError(
        Format("{0} cannot take {1}; it is {2}.", NameOf(front()), DescribeValues(lua, first), offered));
}

int Overloads::Call(lua_State* lua, const Value& self, int first) const {
    // A lone method is not scored; its arguments are judged when `Invoke` or `Redirect` reads
    // them.
    const Method& method = m_methods.size() == 1 ? front() : Choose(lua, first);
    RequireThreadFor(method, self);
    const ScriptDomain::Redirection* redirection = method.isStatic ? RedirectionOf(lua, method) : nullptr;
    Value result;
    try {
        result = redirection ? Redirect(lua, *redirection, method, first) : Invoke(lua, method, self, first);
    } catch (const NullReferenceError& error) {
        RethrowNamingTheMethod(method, error);
    }

    if (method.hasOutValues) return PushAll(lua, result.Get<Values>());
    if (!method.signature.result.type) return 0;
    Push(lua, result);
    return 1;
}

void Overloads::PushAsMethod(lua_State* lua) const {
    lua_pushlightuserdata(lua, const_cast<Overloads*>(this));
    lua_pushcclosure(lua, &Protected<&CallMethod>, 1);
}

void Overloads::PushAsFunction(lua_State* lua) const {
    lua_pushlightuserdata(lua, const_cast<Overloads*>(this));
    lua_pushcclosure(lua, &Protected<&CallFunction>, 1);
}

Values ReadArguments(lua_State* lua, int first, const Signature& signature) {
    // The count must match exactly: a callback has neither optional nor variadic parameters here.
    if (lua_gettop(lua) - first + 1 != std::ssize(signature.parameters))
        throw ArgumentError(
            Format("A callback {0} cannot take {1}.", signature.ToString(), DescribeValues(lua, first)));
    Values arguments;
    for (const TypeUse& parameter : signature.parameters) arguments.push_back(Read(lua, first++, parameter));
    return arguments;
}

}  // namespace Zarn::Platform::Lua
