/*
 * Compares the script host with Lua's plain C interface, in both directions: scripts that call a
 * bound C++ object, and C++ that calls script functions. Host holds the engine's script layer,
 * BareLua an interpreter bound by hand, and both expose the same Meter under the same global name,
 * so one loop text can run on either. Two further benchmarks have no counterpart: one counts
 * allocations during calls, the other looks at how the heap grows as short-lived objects cross
 * between the two sides.
 */
#include <lua.hpp>
#include <malloc.h>

#include "Figure.h"
#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "script/collections/Adapter_IList.h"
#include "support/ScriptTest.h"

namespace Zarn::Bench {
namespace {

using benchmark::State;

constexpr int kCalls = 100'000;
constexpr int kElements = 1'000'000;
/// Elements read in one iteration, in turn over the whole list, so that a round of either side stays short.
constexpr int kElementsPerIteration = kElements / 10;
// The local copy of the global saves a global lookup on each of the 100,000 passes, so the call
// itself dominates.
constexpr const char* kCallLoop = "local meter = meter for n = 1, 100000 do meter:Add(n, 0.5) end";
constexpr const char* kReadLoop = "local meter, sum = meter, 0 for n = 1, 100000 do sum = sum + meter.total end";
constexpr const char* kAdd = "function Adder:Add(a, b) return a + b end";
// The host counts from 0 and Lua tables from 1, so index 0 reads items[1].
constexpr const char* kGetItem = "function Numbers:get_Item(at) return self.items[at + 1] end";
constexpr const char* kFill = "local items = {} for n = 1, 1000000 do items[n] = n end";

class Meter {
public:
    double Add(double a, double b) { return m_total += a * b; }
    double total() const { return m_total; }

    static void Describe(TypeBuilder<Meter>& type) {
        type.Method("Add", &Meter::Add).Property("total", &Meter::total).Field("changed", &Meter::changed);
    }

    // Scripts assign a function here; the heap benchmark replaces it on every pass.
    Action changed;

private:
    double m_total = 0;
};

/// The script host with a `meter`, as a game has it.
struct Host {
    Host() {
        // Many hosts are made in one process, but the static makes the type register only once.
        [[maybe_unused]] static const auto s_once = Register<Meter>("Meter");
        scripts.Set("meter", std::make_shared<Meter>());
    }

    // Declared before the scripts, which are constructed from it and destroyed before it.
    Testing::SteppedEngine engine;
    Testing::Scripts scripts{engine};
};

/// A bare interpreter with a `meter` that is bound by hand.
class BareLua {
public:
    BareLua() {
        // The userdata holds only a pointer to the member, so Lua never owns the Meter, and the
        // object must not be copied: a copy would also close the same state twice.
        new (lua_newuserdatauv(L, sizeof(Meter*), 0)) Meter*(&m_meter);
        luaL_newmetatable(L, "Meter");
        lua_newtable(L);
        lua_pushcfunction(L, Add);
        lua_setfield(L, -2, "Add");
        // Takes the method table off the stack and keeps it as the closure's first upvalue, where
        // Index finds it without a lookup by name.
        lua_pushcclosure(L, Index, 1);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_setglobal(L, "meter");
    }
    BareLua(const BareLua&) = delete;
    BareLua& operator=(const BareLua&) = delete;
    ~BareLua() { lua_close(L); }

    // Values returned by the chunk stay on the stack, which Keep relies on.
    void Run(const std::string& code) const {
        if (luaL_dostring(L, code.c_str())) throw Error(lua_tostring(L, -1));
    }
    int Keep(const std::string& expression) const {
        Run("return " + expression);
        // Pops the value and returns its key in the registry, so later calls fetch it by integer
        // instead of by name.
        return luaL_ref(L, LUA_REGISTRYINDEX);
    }
    // The stack must be empty on entry, because the message handler has to be at index 1, the
    // position given to lua_pcall. The object is passed as the first argument, self, hence one
    // more than the arguments listed. The result is read before the stack is cleared for the next
    // call.
    double Call(int method, int object, std::initializer_list<int> arguments) const {
        lua_pushcfunction(L, Traceback);
        lua_rawgeti(L, LUA_REGISTRYINDEX, method);
        lua_rawgeti(L, LUA_REGISTRYINDEX, object);
        for (const int argument : arguments) lua_pushinteger(L, argument);
        if (lua_pcall(L, 1 + static_cast<int>(arguments.size()), 1, 1) != LUA_OK) throw Error(lua_tostring(L, -1));
        const double result = lua_tonumber(L, -1);
        lua_settop(L, 0);
        return result;
    }

private:
    static Meter& Self(lua_State* state) { return **static_cast<Meter**>(luaL_checkudata(state, 1, "Meter")); }
    static int Add(lua_State* state) {
        lua_pushnumber(state, Self(state).Add(luaL_checknumber(state, 2), luaL_checknumber(state, 3)));
        return 1;
    }
    /// A type with properties needs a function here, for its methods too.
    static int Index(lua_State* state) {
        // The key is at index 2 and on top of the stack, so the raw lookup replaces it with the
        // method.
        if (lua_tostring(state, 2) == std::string_view("total"))
            lua_pushnumber(state, Self(state).total());
        else
            lua_rawget(state, lua_upvalueindex(1));
        return 1;
    }
    static int Traceback(lua_State* state) {
        luaL_traceback(state, state, lua_tostring(state, 1), 1);
        return 1;
    }

    lua_State* L = luaL_newstate();
    Meter m_meter;
};

// The template takes the script by reference to its constant, so both sides of a row are given the
// same text.
template <const char* const& loop>
void BoundLoop(State& state) {
    Host host;
    for (auto _ : state) host.scripts.Run(loop);
}

template <const char* const& loop>
void HandBoundLoop(State& state) {
    const BareLua lua;
    for (auto _ : state) lua.Run(loop);
}

void BareCalls(State& state) {
    const BareLua lua;
    // The doubled braces are escapes in the format, so the chunk starts with an empty table that
    // the method is then added to.
    lua.Run(Format("Adder = {{}} {0}", kAdd));
    const int method = lua.Keep("Adder.Add");
    const int object = lua.Keep("Adder");
    for (auto _ : state) benchmark::DoNotOptimize(lua.Call(method, object, {1, 2}));
}

/// An object of a script class, and the two ways in which the host calls its method.
template <const char* const& patch>
struct AnAdder : Host {
    /// Both read the result as a number, as the baseline does.
    double ByHandle() const { return object->Invoke(method, arguments).ToReal(); }
    double ByNames() const { return domain.Invoke("Adder", "Add", target, arguments).ToReal(); }

    // The order of these members matters: the object comes from the target and the method handle
    // from the object's type, while the scripts in the base class exist before all of them. The
    // handle is looked up once here, so calls through it skip the search by name.
    const Value target = scripts.Run(Format("local Adder = class('Adder') {0} {1} return Adder()", kAdd, patch));
    ScriptDomain& domain = scripts.domain();
    const std::shared_ptr<ScriptObject> object = target.As<std::shared_ptr<ScriptObject>>();
    const ScriptMethod* method = object->type().FindMethod("Add");
    const Value arguments[2] = {1, 2};
};

constexpr const char* kUnpatched = "";
/// A hot fix, in a later file, that replaces the method with one of other parameters.
constexpr const char* kPatched = "function Adder:Add(a, b, unused) return a + b end";
using Adder = AnAdder<kUnpatched>;
using PatchedAdder = AnAdder<kPatched>;

template <class A, double (A::*call)() const>
void HostCalls(State& state) {
    const A adder;
    // Checks once, outside the timing, that 1 + 2 really comes back as 3, so a call that fails
    // quickly cannot pass for a fast one.
    if ((adder.*call)() != 3) state.SkipWithError("The method was not called.");
    for (auto _ : state) benchmark::DoNotOptimize((adder.*call)());
}

void HostCallAllocations(State& state) {
    const Adder adder;
    // The first call of each kind may allocate things that are kept afterwards, so both are made
    // before counting starts.
    adder.ByHandle();
    adder.ByNames();
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = Allocations();
        // Each iteration makes 200,000 calls, half of each kind. With a limit of 0, one allocation
        // through new in any of them exceeds it.
        for (int call = 0; call < kCalls; ++call) {
            adder.ByHandle();
            adder.ByNames();
        }
        allocations += Allocations() - before;
    }
    state.counters["figure"] = static_cast<double>(allocations);
}

void BareElements(State& state) {
    const BareLua lua;
    lua.Run(Format("{0} Numbers = {{ items = items }} {1}", kFill, kGetItem));
    const int method = lua.Keep("Numbers.get_Item");
    const int object = lua.Keep("Numbers");
    int at = 0;
    for (auto _ : state) {
        for (const int end = at + kElementsPerIteration; at < end; ++at)
            benchmark::DoNotOptimize(lua.Call(method, object, {at}));
        // Ten iterations of 100,000 walk the whole list, then 1,000,000 wraps to 0. The list's
        // size is a multiple of the step, so an iteration never runs past the end.
        at %= kElements;
    }
    state.SetItemsProcessed(state.iterations() * kElementsPerIteration);
}

void AdaptedElements(State& state) {
    Host host;
    // The script object is then taken as a C++ list interface, so each get_Item below ends in the
    // script's method, as in the baseline.
    const Value object =
        host.scripts.Run(Format("{0} local Numbers = class('Numbers', 'System.Collections.Generic.IList<Int32>') {1} "
                                "local numbers = Numbers() numbers.items = items return numbers",
                                kFill, kGetItem));
    const auto list = object.As<std::shared_ptr<Generic::IList<int>>>();
    int at = 0;
    for (auto _ : state) {
        for (const int end = at + kElementsPerIteration; at < end; ++at) benchmark::DoNotOptimize(list->get_Item(at));
        at %= kElements;
    }
    state.SetItemsProcessed(state.iterations() * kElementsPerIteration);
}

/// The heap in use after a million objects and callbacks have crossed to the host, over that after the first tenth.
void HeapAfterShortLivedObjects(State& state) {
    for (auto _ : state) {
        Host host;
        // Both names are globals, so the chunks run later can still see them.
        host.scripts.Run("Spark = class('Spark') sparks = List(Any)");
        // Each pass makes an object and a callback that captures it, then replaces the previous
        // callback and empties the list. Only the last pair should still be reachable, whatever
        // the count.
        const auto heapAfter = [&](int count) {
            host.scripts.Run(Format(R"(
                for _ = 1, {0} do
                  local spark = Spark()
                  meter.changed = function() return spark end
                  sparks:Add(spark)
                  sparks:Clear()
                end)",
                                    count));
            // Collects first, so that garbage merely awaiting collection is not counted as growth.
            host.scripts.domain().CollectGarbage();
            const auto heap = mallinfo2();
            // Adds the blocks that malloc mapped separately, which its count of bytes in use
            // leaves out.
            return static_cast<double>(heap.uordblks + heap.hblkhd);
        };
        // Must be measured first, in the same host, as the second run continues from this state.
        // If 100 MB are in use here, the limit of 1.05 allows 105 MB after a million more passes.
        const double early = heapAfter(kElements / 10);
        state.counters["figure"] = heapAfter(kElements) / early;
    }
}

// Rows with two functions limit the ratio between them; the allocation and heap rows have one
// function and limit its figure directly.
const Figure kFigures[] = {
    {"script: call of a bound method against a hand-written binding", BoundLoop<kCallLoop>, HandBoundLoop<kCallLoop>,
     1.5},
    {"script: read of a property against a hand-written binding", BoundLoop<kReadLoop>, HandBoundLoop<kReadLoop>, 1.5},
    {"script: host calls a script method by handle against lua_pcall", HostCalls<Adder, &Adder::ByHandle>, BareCalls,
     1.5},
    {"script: host calls a script method by names against lua_pcall", HostCalls<Adder, &Adder::ByNames>, BareCalls,
     2.5},
    {"script: host calls a patched script method against an unpatched one",
     HostCalls<PatchedAdder, &PatchedAdder::ByNames>, HostCalls<Adder, &Adder::ByNames>, 1.1},
    {"script: allocations in calls of script methods", HostCallAllocations, 0},
    {"script: 1,000,000 elements through a list adaptor against lua_pcall", AdaptedElements, BareElements, 3},
    {"script: heap after 1,000,000 script objects against after 100,000", HeapAfterShortLivedObjects, 1.05},
};

}  // namespace
}  // namespace Zarn::Bench
