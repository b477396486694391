/*
 * Exposes one host type to Lua and checks the border between the two in both directions: members,
 * containers, callbacks, preferences, web requests and errors. The script sees a Gadget as g while
 * the host keeps the same object as gadget, so a change on one side can be checked on the other.
 * Pieces of Lua within a test share the script state, and globals set by one are there for the
 * next. Failures are checked by the exception that reaches the host or by the error that is
 * logged.
 */
#include <numeric>

#include "core/collections/ILDictionary.h"
#include "platform/base/text/Format.h"
#include "platform/device/Preferences.h"
#include "platform/scene/SceneObject.h"
#include "support/FaultyServer.h"
#include "support/ScriptTest.h"

namespace Zarn::Testing {
namespace {

struct Gadget {
    // Shared by all gadgets, so a test that writes it leaves the value for the tests after it in
    // the same process.
    static inline int made = 0;
    int count = 0;
    std::vector<int> slots;
    std::map<std::string, float> weights;
    Callback<int(int, int)> combine;
    Event<int> changed;
    Value anything;

    static void Describe(TypeBuilder<Gadget>& type) {
        // Kind is registered four times, and the argument's type picks the overload. Defaults(10)
        // belongs to the method just before it and fills the last parameter: g:Divide(47) gives 47
        // / 10 = 4 and 47 % 10 = 7, and the tuple comes back as two Lua results. Variadic likewise
        // belongs to Join, which takes its arguments loose or as one list.
        type.StaticField("made", &made)
            .Field("count", &Gadget::count)
            .Field("slots", &Gadget::slots)
            .Field("weights", &Gadget::weights)
            .Field("combine", &Gadget::combine)
            .Field("changed", &Gadget::changed)
            .Field("anything", &Gadget::anything)
            .Method("Kind", [](Gadget&, int) { return "int"; })
            .Method("Kind", [](Gadget&, float) { return "float"; })
            .Method("Kind", [](Gadget&, const std::string&) { return "text"; })
            .Method("Kind", [](Gadget&, const Action&) { return "callback"; })
            .Method("Divide", [](Gadget&, int a, int b) { return std::tuple(a / b, a % b); })
            .Defaults(10)
            .Method("Join", [](Gadget&, const Values& parts) { return FormatValues("{0}+{1}", parts); })
            .Variadic()
            .StaticMethod("Echo", [](std::uint64_t number) { return number; })
            .StaticMethod("Trim",
                          [](std::vector<int>& list, std::map<std::string, float>& weights) {
                              // Removes, overwrites and inserts in place, so a caller can see each
                              // kind of change come back. The list needs at least two elements,
                              // because front is written after pop_back.
                              list.pop_back();
                              list.front() = 9;
                              weights.erase("a");
                              weights["b"] = 2;
                          })
            .Method("Aim", [](Gadget&) { return Ref<Node>()->name(); })
            .StaticMethod("Total",
                          [](const std::vector<int>& list) { return std::accumulate(list.begin(), list.end(), 0); })
            .StaticMethod("Call", [](const Action& code) { code(); })
            .StaticMethod("Sum",
                          [](const ILDictionary<int, double>& table) { return table.GetValue(0) + table.GetValue(1); });
    }
};

class BindingsTest : public ScriptTest {
protected:
    // The static makes the registration run once per process, even when the suite is set up again.
    static void SetUpTestSuite() { [[maybe_unused]] static const auto s_once = Register<Gadget>("Gadget"); }

    std::shared_ptr<Gadget> gadget = std::make_shared<Gadget>();

    BindingsTest() { scripts.Set("g", gadget); }

    // Runs the rows in order on one script state and compares the text of each result. A row may
    // use what an earlier one left behind, so rows cannot be reordered freely.
    void ExpectResults(std::initializer_list<std::pair<const char*, const char*>> cases) {
        for (const auto& [code, expected] : cases) {
            SCOPED_TRACE(code);
            EXPECT_EQ(scripts.Run(code).ToString(), expected);
        }
    }
};

TEST_F(BindingsTest, ReachesEveryKindOfMemberUnderItsOwnName) {
    // 7.0 is accepted as the integer 7, while float(1) stays a float and picks that overload of
    // Kind although its value is whole. Storing v in g.anything copies it, so the later v.x = 9
    // leaves the stored 1, and 1 + 9 = 10. The number given to Echo is 2^64 - 1, beyond Lua's
    // signed integers, and must come back unchanged.
    ExpectResults({
        {"g.count = 7.0 return g.count", "7"},
        {"Gadget.made = 3 return Gadget.made + g.made", "6"},
        {"return g:Kind(1) .. g:Kind(1.5) .. g:Kind('x') .. g:Kind(float(1)) .. g:Kind(print)",
         "intfloattextfloatcallback"},
        {"local a, b = g:Divide(47) return a .. ',' .. b", "4,7"},
        {"return g:Join('a', 2)", "a+2"},
        {"return g:Join(List(Any, { 'a', 2 }))", "a+2"},
        {"return Gadget().count", "0"},
        {"return LogKind.Warning", "2"},
        {"return (2 * Vector3(1, 2, 3) - -Vector3.one) / 1 == Vector3(3, 5, 7)", "True"},
        {"local v = Vector2(1, 2) g.anything = v v.x = 9 return g.anything.x + v.x", "10"},
        {"return Gadget.Echo(Json.Parse('[18446744073709551615]')[0])", "18446744073709551615"},
        {"return int64(5) + 1 == 6 and int32(1) < 2", "True"},
        {"return Jn.ToInt(Json.Parse('{\"n\": 12}'), 'n')", "12"},
        {"return SceneObject('Shot'):AddComponent(DontDestroy).node.name", "Shot"},
        {"return table.concat({ tostring(String), tostring(Int32), tostring(Gadget), tostring(typeof(g)), "
         "tostring(NetworkManager.GameNetState) }, ' ')",
         "String Int32 Gadget Gadget NetworkManager.GameNetState"},
    });
}

TEST_F(BindingsTest, AProxyGivenAsAListIsReadThroughItsMetamethods) {
    // With __len the length is what it returns, so 1 + 2 = 3 and the third element is left out.
    // Without __len the table's own two elements are read, 4 + 5 = 9, and __index adds nothing.
    ExpectResults({
        {"return Gadget.Total(setmetatable({}, { __index = { 1, 2, 3 }, __len = function() return 2 end }))", "3"},
        {"return Gadget.Total(setmetatable({ 4, 5 }, { __index = function() return 0 end }))", "9"},
    });
}

TEST_F(BindingsTest, ListsAndMapsAreLiveAndKeepTheirPositions) {
    // Positions count from 0, as on the host. The slots become 5, 3, 4 and then 6, 3, 4, so the
    // length, Count and slots[1] are each 3. The comparison b - a sorts downwards to 6, 4, 3. A
    // failed TryGetValue still returns a second result, the value type's 0.
    ExpectResults({
        {"g.slots = { 5, 3 } g.slots:Add(4) g.slots[0] = 6 return #g.slots .. g.slots.Count .. g.slots[1]", "333"},
        {"local s = '' for at, n in pairs(g.slots) do s = s .. at .. n end return s", "061324"},
        {"g.slots:Sort(function(a, b) return b - a end) return g.slots:IndexOf(3)", "2"},
        {"g.weights = { a = 1 } g.weights.b = 2 local s = '' for k in pairs(g.weights) do s = s .. k end return s",
         "ab"},
        {"return select(2, g.weights:TryGetValue('none'))", "0"},
    });
    // The script worked on the host's own vector, not on a copy.
    EXPECT_THAT(gadget->slots, ElementsAre(6, 4, 3));
}

TEST_F(BindingsTest, WhatAHostMethodChangesInPlaceReachesTheTableOrListPassed) {
    // Trim turns 5, 6, 7 into 9, 6, and the Lua table must shrink with it, so l[3] is nil; the key
    // a must go while c stays. In the proxy row the sort swaps the two nodes, which takes one
    // write through __newindex for each position, 2 in all.
    ExpectResults({
        {"local l, w = { 5, 6, 7 }, { a = 1, c = 3 } Gadget.Trim(l, w) "
         "return #l .. l[1] .. tostring(l[3]) .. tostring(w.a) .. tostring(w.b == 2 and w.c == 3)",
         "29nilniltrue"},
        {"local t = { SortNode(1, { 9 }), SortNode(2, { 3 }), SortNode(3, { 5 }) } SortTools.SortUp(t) "
         "return t[1].onlyId .. t[2].onlyId .. t[3].onlyId",
         "231"},
        {"local l = List(Any, { SortNode(1, { 3 }), SortNode(2, { 9 }) }) SortTools.SortDown(l) return l[0].onlyId",
         "2"},
        // A proxy is read through __len and __index, and written through __newindex.
        {"local data, writes = { SortNode(1, { 9 }), SortNode(2, { 3 }) }, 0 "
         "local view = setmetatable({}, { __len = function() return #data end, __index = data, "
         "__newindex = function(_, k, v) writes = writes + 1 data[k] = v end }) "
         "SortTools.SortUp(view) return data[1].onlyId .. data[2].onlyId .. writes",
         "212"},
    });
    // 2^31 is one more than the largest Int32, and -1 is no length. __index raises an error of its
    // own, so seeing the cast error instead shows that the length is refused before an element is
    // read.
    for (const char* length : {"2^31", "-1"}) {
        EXPECT_THAT(
            [&] {
                scripts.Run(
                    Format("SortTools.SortUp(setmetatable({{}}, {{ __len = function() return math.tointeger({0}) "
                           "end, __index = function() error('read') end }}))",
                           length));
            },
            Raises<InvalidCastError>("SortTools.SortUp, parameter 1"));
    }
}

TEST_F(BindingsTest, GenericTypesTakeTheirTypeArgumentsFirst) {
    // Indexing takes a key, while GetKey and GetValue take a position, so Sum adds the values
    // stored under keys 4 and 2, 1 + 0.5. A position past the end gives the value type's default,
    // such as nil for a string. Nil can be a set's element or a dictionary's value: d[1] = nil
    // stores an entry, which Count includes and NonNullCount does not. As a dictionary key nil is
    // an error.
    ExpectResults({
        {"local d = ILDictionary(Int32, Double) d[4] = 1 d:Add(2, 0.5) return Gadget.Sum(d)", "1.5"},
        {"local d = ILDictionary(Int64, Boolean) d[9] = true d[1] = true d:SortKeys() return d.KeyList[0]", "1"},
        {"return ILDictionary(String, Vector3):GetValue(0) == Vector3.zero", "True"},
        {"return select(2, ILDictionary(UInt32, String):TryGetValue(1)) == nil", "True"},
        {"local Hero = class('Hero') local d, h = ILDictionary(Hero, ILDictionary), Hero() "
         "d[h] = ILDictionary(Int32, Double) return d:GetKey(0) == h",
         "True"},
        {"return select(2, pcall(function() return ILDictionary(LogKind, Any)[LogKind.Log] end)).message",
         "找不到key:Log"},
        {"local s = ILHashSet(UInt32) s:Add(1) return not s:TryAdd(1.0) and not pcall(s.Add, s, -1) and s:GetValue(5)",
         "0"},
        {"local s = ILHashSet(String) s:Add(nil) s:Add('a') return tostring(s:TryAdd(nil)) .. "
         "tostring(s:Contains(nil)) "
         ".. s.Count .. s.NonNullCount .. tostring(s:GetValue(0)) .. tostring(s:Remove(nil)) .. s.Count",
         "falsetrue21niltrue1"},
        {"local s = AppPath.OutsideAsset s:Add(nil) s:Add('a') return tostring(s:TryAdd(nil)) .. "
         "tostring(s:Contains(nil)) .. s.Count .. s.NonNullCount .. tostring(s:GetValue(0)) .. "
         "select(2, pcall(s.Add, s, nil)).message .. tostring(s:Remove(nil)) .. s.Count .. tostring(s:GetValue(1))",
         "falsetrue21nil元素已存在true1nil"},
        {"local d = ILDictionary(Int32, String) d[1] = nil d:Add(2, 'b') return d.Count .. d.NonNullCount .. "
         "tostring(d[1])",
         "21nil"},
        {"return tostring(select(2, pcall(function() return ILDictionary(String, Int32):ContainsKey(nil) end)).type)",
         "ArgumentNullError"},
        {"local a = V2(Double, Int32, 0.5, 2) local b = a:Copy() b.v2 = 3 return a.v1 + a.v2 + b.v2", "5.5"},
        {"local t = V3(Int64, Float, String) return t.v1 == 0 and t.v3 == nil", "True"},
        {"local l = List(SortNode, { SortNode(1, { 9 }) }) l:Add(SortNode(2, { 3 })) SortTools.SortUp(l) return "
         "l[0].onlyId",
         "2"},
        {"local c = SceneObject('A'):AddComponent(DontDestroy) MonoPoolMgr.Inst(DontDestroy):PutObj(c) "
         "return MonoPool(DontDestroy):TakeObj() == nil and MonoPoolMgr.Inst(DontDestroy):TakeObj() == c",
         "True"},
    });
}

TEST_F(BindingsTest, ScriptClassesDecideEqualityAndOrderInHostContainers) {
    // Point defines equality, hash and order; Hello defines equality under the interface's full
    // name and an order that runs backwards; Plain defines none of them. Point's hash is the x
    // that Equals compares, so equal points have equal hashes, as a hash container needs.
    scripts.Run(R"(
        Point = class("Point")
        function Point:ctor(x) self.x = x end
        function Point:Equals(other) return self.x == other.x end
        function Point:GetHashCode() return self.x end
        function Point:CompareTo(other) return self.x - other.x end
        Hello = class("Hello", "System.IEquatable", "System.IComparable")
        function Hello:ctor(n) self.n = n end
        Hello["System.IEquatable.Equals"] = function(self, other) return self.n == other.n end
        function Hello:CompareTo(other) return other.n - self.n end
        Plain = class("Plain")
        function xs(list, field) local t = {} for _, p in pairs(list) do t[#t + 1] = p[field] end return table.concat(t) end)");
    // Each Point(2) is a new object, yet it finds the entry of the earlier one: 6 replaces 5, and
    // d keeps 2 entries. Hello has no GetHashCode, and its Equals still has to find duplicates.
    // For Plain only the very same object counts as equal, so a second Plain() is added while p
    // itself is refused.
    ExpectResults({
        {"local s = ILHashSet(Any) return tostring(s:TryAdd(Point(1))) .. tostring(s:TryAdd(Point(1))) .. s.Count .. "
         "tostring(s:Contains(Point(1))) .. tostring(s:Remove(Point(1))) .. s.Count",
         "truefalse1truetrue0"},
        {"local d = ILDictionary(Any, Int32) d[Point(2)] = 5 d[Point(2)] = 6 d[Point(1)] = 7 d:SortKeys() "
         "return d[Point(2)] .. d.Count .. tostring(d:ContainsKey(Point(1))) .. d:GetKey(0).x",
         "62true1"},
        {"local l = List(Any, { Point(3), Point(1), Point(2) }) l:Sort() "
         "return xs(l, 'x') .. l:IndexOf(Point(2)) .. tostring(l:Contains(Point(3))) .. tostring(l:Remove(Point(1))) "
         ".. "
         "xs(l, 'x')",
         "1231truetrue23"},
        {"local s = ILHashSet(Adapter_Protobuf1.Adaptor) s:Add(Hello(1)) "
         "return tostring(s:TryAdd(Hello(1))) .. tostring(s:TryAdd(Hello(2))) .. tostring(s:Contains(Hello(2)))",
         "falsetruetrue"},
        {"local d = ILDictionary(Adapter_Protobuf1.Adaptor, String) d[Hello(1)] = 'a' return d[Hello(1)]", "a"},
        {"local l = List(Adapter_Protobuf1.Adaptor, { Hello(1), Hello(3), Hello(2) }) l:Sort() return xs(l, 'n')",
         "321"},
        {"local s, p = ILHashSet(Any), Plain() s:Add(p) return tostring(s:TryAdd(Plain())) .. tostring(s:TryAdd(p)) .. "
         "tostring(List(Any, { Plain() }):Contains(Plain()))",
         "truefalsefalse"},
    });
    EXPECT_THAT([&] { scripts.Run("List(Any, { Plain(), Plain() }):Sort()"); },
                Raises<InvalidOperationError>("no order between (Plain, Plain)"));
}

TEST_F(BindingsTest, ValuesKeepTheirIdentityAcrossTheBorder) {
    // A Lua table looks up object keys by identity, so the first row passes only if the object
    // reached through its node is the same Lua value as o. That o is a global the later rows use;
    // the last one destroys it, after which the reference remains but isAlive is false, as for
    // nil.
    ExpectResults({
        {"o = SceneObject('A') return ({ [o] = 'same' })[o.node.sceneObject]", "same"},
        {"local t = {} g.anything = t return g.anything == t", "True"},
        {"local function f() end g.combine = f return g.combine == f", "True"},
        {"return isAlive(o) and is(o, Object) and not is(o, Node) and typeof(o) == SceneObject", "True"},
        {"Object.DestroyImmediate(o) return isAlive(o) or isAlive(nil)", "False"},
    });
}

TEST_F(BindingsTest, FunctionsAreCallbacksThatCanBeUnsubscribed) {
    // Remove has to recognise hear as the function given to Add. heard gets 1 from the script and
    // 10 from the host; the 100 comes after the removal, so the sum stays 11.
    scripts.Run("heard = 0 function hear(n) heard = heard + n end g.changed:Add(hear) g.changed(1)");
    gadget->changed(10);
    scripts.Run("g.changed:Remove(hear) g.combine = function(a, b) return a * b end");
    gadget->changed(100);
    EXPECT_EQ(scripts.Get<int>("heard"), 11);
    EXPECT_EQ(gadget->combine(6, 7), 42);

    gadget->combine = [](int a, int b) { return a - b; };
    EXPECT_EQ(scripts.Get<int>("g.combine(5, 3)"), 2);

    // Turning a function into a callback needs its signature registered beforehand; this one is
    // not, and the error lists its parameter types.
    const Value function = scripts.Run("return function() end");
    EXPECT_THAT([&] { function.ConvertTo(UseOf<Callback<void(Rect, bool)>>()); },
                Raises<InvalidCastError>("(Rect, Boolean): no delegate is registered"));
}

TEST_F(BindingsTest, ScriptCodeKeepsPreferencesAsksTheWebAndQuits) {
    FaultyServer server;
    server.AnswerOnce("news", {.body = "fresh"});
    Preferences::SetInt("fromHost", 7);
    scripts.Set("url", server.url());
    scripts.Run(R"(
        Preferences.SetString("fromScript", "雪")
        Preferences.SetFloat("scale", 1.5)
        read = Preferences.GetInt("fromHost") .. Preferences.GetString("none", "-") .. Preferences.GetFloat("scale")
        WebRequest.Get(url .. "news"):WhenDone(function(done)
          answered = true
          heard = done.statusCode .. " " .. done.text
        end))");
    EXPECT_EQ(Preferences::GetString("fromScript"), "雪");
    EXPECT_EQ(scripts.Get<std::string>("read"), "7-1.5");

    // answered is nil until the callback runs, and the comparison turns that into false.
    ASSERT_TRUE(engine.RunUntil([&] { return scripts.Get<bool>("answered == true"); }));
    EXPECT_EQ(scripts.Get<std::string>("heard"), "200 fresh");
    EXPECT_THAT(server.TakeRequests(), ElementsAre("news"));

    EXPECT_FALSE(engine.quitRequested());
    scripts.Run("App.Quit()");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(BindingsTest, MistakesAreTypedErrorsThatExplainThemselves) {
    // Conversion goes by type as well as by value: int64(1) would fit an Int32 but is refused, and
    // 1 << 40 is out of range. The dot call g.Divide(4, 2) passes 4 as the object, so the message
    // points to the colon. Aim dereferences an empty Ref, which must arrive as an error and not a
    // crash. Of the two endless recursions one stays in Lua, and the other passes through the
    // host's Call at each level.
    const std::pair<const char*, const char*> cases[] = {
        {"g.count = 'seven'", "InvalidCastError: Gadget.count: Expected Int32, got String"},
        {"g.count = 1.5", "InvalidCastError: Gadget.count: Expected Int32, got Double"},
        {"g.count = 1 << 40", "InvalidCastError: Gadget.count: Expected Int32"},
        {"g.count = int64(1)", "InvalidCastError: Gadget.count: Expected Int32, got Int64"},
        {"g.count = nil", "NullReferenceError: Gadget.count: "},
        {"g:Divide(1.5, 2)", "InvalidCastError: Gadget.Divide, parameter 1 (Int32): Expected Int32, got Double"},
        {"return g.cuont", "KeyNotFoundError: Gadget has no member cuont"},
        {"SceneObject('Plain').node.sizeDelta = Vector2(1, 1)",
         "KeyNotFoundError: Node has no member sizeDelta. A RectNode has it: a canvas component on the object, "
         "such as a CanvasImage, makes its node one."},
        {"g:Divide()", "ArgumentError: Gadget.Divide(Int32, Int32)"},
        {"g:Kind({})", "ArgumentError: Gadget.Kind cannot take (table)"},
        {"g.Divide(4, 2)", "call it with a colon"},
        {"g.Divide(nil, 4, 2)", "NullReferenceError"},
        {"g.Divide(Vector2(0, 0), 4, 2)", "InvalidCastError: Expected Gadget, got Vector2"},
        {"return g.slots[0]", "OutOfRangeError"},
        {"g.slots:Add(0.5)", "InvalidCastError: List<Int32>.Add, parameter 1 (Int32): Expected Int32, got Double"},
        {"g.slots:Insert(0.5, 1)", "InvalidCastError: List<Int32>.Insert, parameter 1 (Int32): Expected Int32, got "},
        {"g.slots[1.5] = 1", "InvalidCastError: List<Int32>.set_Item, parameter 1 (Int32): Expected Int32, got "},
        {"g.slots:Add(nil)", "NullReferenceError: List<Int32>.Add, parameter 1 (Int32): "},
        {"g.changed = print", "Gadget.changed cannot be written"},
        {"local o = SceneObject('A') Object.DestroyImmediate(o) return o.name", "The SceneObject has been destroyed"},
        {"g:Aim()", "NullReferenceError: Gadget.Aim: The reference is not set to an object."},
        {"Gadget.Total(setmetatable({}, { __index = { 1, 2 } }))",
         "InvalidCastError: Gadget.Total, parameter 1 (List<Int32>): Expected List<Int32>, got a table with __index "
         "and "
         "no __len"},
        {"Gadget.Total(setmetatable({}, { __len = function() error('no length') end }))", "test.lua:1: no length"},
        {"local function f() return 1 + f() end f()", "stack overflow"},
        {"local function f() Gadget.Call(f) end f()", "stack overflow"},
        {"return ('x'):rep(1 << 30)", "not enough memory"},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        // Guarded returns false when the code fails, and the error is then in the log. Taking it
        // there and expecting exactly one entry keeps the cases apart.
        EXPECT_FALSE(Guarded([&] { scripts.Run(code); }));
        EXPECT_THAT(log.Take(LogKind::Error), ElementsAre(HasSubstr(expected)));
    }
}

TEST_F(BindingsTest, ErrorsCrossBothWaysWithTheirTypeAndTheScriptsStack) {
    Guarded(
        [&] { scripts.Run("local function inner()\n error('broken')\n end\n Gadget.Call(function() inner() end)"); });
    EXPECT_THAT(log.Take(LogKind::Error),
                ElementsAre(testing::AllOf(testing::StartsWith("ScriptError: test.lua:2: broken\n"),
                                           HasSubstr("at test.lua:4"))));

    Guarded([&] { scripts.Run("\n\nreturn g.slots[3] + 1"); });
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre(HasSubstr("at test.lua:3")));

    // The host exception passes through Lua and then through Call, and must still be caught as the
    // FormatError it was.
    gadget->combine = [](int, int) -> int { throw FormatError("from the host"); };
    EXPECT_THAT([&] { scripts.Run("Gadget.Call(function() g.combine(1, 2) end)"); },
                Raises<FormatError>("from the host"));
    EXPECT_THAT([&] { scripts.Run("error(ArgumentError('from a script'))"); }, Raises<ArgumentError>("from a script"));
    // pcall sees the same from inside: a host exception keeps its type, and a raised table is that
    // very table even after crossing Call.
    ExpectResults({
        {"return select(2, pcall(g.combine, 1, 2)).type", "FormatError"},
        {"local t = {} return select(2, pcall(Gadget.Call, function() error(t) end)) == t", "True"},
    });
}

}  // namespace
}  // namespace Zarn::Testing
