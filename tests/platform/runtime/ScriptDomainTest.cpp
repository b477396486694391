#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/device/Package.h"
#include "platform/runtime/ScriptError.h"
#include "support/ScriptTest.h"

namespace Zarn::Testing {
namespace {

class ScriptDomainTest : public ScriptTest {
protected:
    // Numbers the classes a test declares in a loop, because declaring one name twice in a domain
    // is an error.
    int m_classes = 0;
};

constexpr const char* kBag = R"(
    local Bag, base = class("Bag", "Box", "System.IDisposable")
    Bag.title = bind("Top/Title", "CanvasText")
    function Bag:ctor(size) base.ctor(self) self.size = size end
    onClick("Top/Close", "Mask")
    function Bag:OnClose() end
    function Bag:Add(item, count) return "two" end
    function Bag:get_Item(index) return index * 2 end
    Bag.Size = property { get = function(self) return self.size end, set = function(self, size) self.size = size + 1 end }
)";
// Serves as the base: it counts constructions in made, its OnClose has no click paths, and Weight
// has a getter only.
constexpr const char* kBox = R"(
    local Box = class("Box")
    Box.lid = bind("this", Box)
    Box.made = 0
    function Box:ctor() Box.made = Box.made + 1 end
    function Box:Add(item) return "one" end
    function Box:OnClose() end
    Box.Weight = property { get = function() return 5 end }
)";

TEST_F(ScriptDomainTest, ClassesInheritMethodsAndPropertiesWhateverTheOrderOfTheirFiles) {
    scripts.Load({{"Bag.lua", kBag}, {"Box.lua", kBox}});
    scripts.Run("bag = typeof('Bag')(3) bag.Size = 9");

    // A derived method hides the base's of the same name whatever the number of arguments, so
    // Box's Add is not reached even with one.
    EXPECT_EQ(scripts.Get<std::string>("bag:Add(1) .. bag:Add(1, 2) .. bag:Add()"), "twotwotwo");
    // The setter stored 9 + 1 = 10, Weight comes from Box, bag[4] goes through get_Item as 4 * 2,
    // and made shows that Box's constructor ran once.
    EXPECT_EQ(scripts.Get<std::string>("table.concat({ bag.Size, bag.Weight, bag[4], bag.made }, ' ')"), "10 5 8 1");
    EXPECT_TRUE(scripts.Get<bool>("is(bag, 'Box') and not is({}, 'Box') and typeof(bag) == typeof('Bag')"));
    EXPECT_THAT([&] { scripts.Run("bag.Weight = 1"); },
                Raises<ScriptError>("test.lua:1: Bag.Weight cannot be written"));
    EXPECT_THAT(
        [&] { scripts.Run("class('Bag')"); },
        Raises<InvalidOperationError>("The class Bag is declared twice, at Bag.lua:2 and at test.lua:1. To reach "
                                      "a class that exists, use require with its file or typeof(\"Bag\")."));
    EXPECT_THAT([&] { scripts.Run("class('A', 'B') class('B', 'A')"); },
                Raises<InvalidOperationError>("derives from itself"));
}

TEST_F(ScriptDomainTest, TheHostFindsMembersAndAttributesByName) {
    scripts.Load({{"Bag.lua", kBag}, {"Box.lua", kBox}});
    ScriptDomain& domain = scripts.domain();
    const ScriptType& type = *domain.FindType("Bag");
    const Value bag = domain.Instantiate("Bag", Values{3});

    EXPECT_EQ(domain.Invoke("Bag", "Add", bag, Values{1}), Value("two"));
    EXPECT_EQ(domain.Invoke("Bag", "Add", bag), Value("two"));
    // An unknown class gives a null value, not an exception.
    EXPECT_TRUE(domain.Invoke("Nobody", "Add", bag, Values{1}).IsNull());
    EXPECT_EQ(domain.FindType("System.IDisposable"), nullptr);
    EXPECT_EQ(type.FindMethod("get_Weight")->owner->name(), "Box") << "By name alone too, a base's are found.";

    EXPECT_THAT(type.FindMethod("OnClose")->clickPaths, ElementsAre("Top/Close", "Mask"));
    // OnClose exists in both classes and has two paths, yet it is listed once.
    EXPECT_EQ(std::ranges::count(type.clickMethods(), "OnClose", &ScriptMethod::name), 1);
    std::vector<std::string> fields;
    // Only fields made with bind appear, the class's own before its base's; made is not among
    // them. The type name is the same whether bind was given a text or the class itself.
    for (const ScriptField& field : type.fields())
        fields.push_back(field.name + " " + *field.bindPath + " " + field.typeName);
    EXPECT_THAT(fields, ElementsAre("title Top/Title CanvasText", "lid this Box"));
}

TEST_F(ScriptDomainTest, TheHostCallsWhatLuaCallsAtThatMoment) {
    // Each row: classes and an object `o`, then a method and its arguments; the host's call and Lua's must give the
    // result. None gives the empty text.
    const std::tuple<const char*, const char*, Values, const char*> calls[] = {
        {"function A:Init(n) return 'original' end local old = A.Init "
         "A.Init = function(self, ...) return 'wrapped(' .. old(self, ...) .. ')' end o = A()",
         "Init",
         {1},
         "wrapped(original)"},
        {"function A:OnOpen(p) return 'v1' end function A:OnOpen() return 'v2' end o = A()", "OnOpen", {1}, "v2"},
        {"function A:Init(node) return 'base' end function B:Init() return 'derived' end o = B()",
         "Init",
         {1},
         "derived"},
        {"function A:F(a) return 'one' end function A:F(a, b) return 'two' end o = A()", "F", {}, "two"},
        {"function A:F(a) return 'one' end function A:F(a, b) return 'two' end o = A()", "F", {1, 2, 3}, "two"},
        {"function A:F(...) return 'first' end function A:F(a, ...) return 'second ' .. select('#', ...) end o = A()",
         "F",
         {1, 2, 3},
         "second 2"},
        {"function A:Init() return 'class' end o = B() o.Init = function(self, n) return 'own ' .. n end",
         "Init",
         {4},
         "own 4"},
        {"function A:Init() return 'base' end function B:Init() return 'derived' end B.Init = nil o = B()",
         "Init",
         {},
         "base"},
        {"function A:Greet(whom, how) return tostring(whom) .. ' ' .. tostring(how) end o = B()",
         "Greet",
         {1},
         "1 nil"},
        {"o = B()", "Nothing", {1}, ""},
    };
    for (const auto& [code, method, arguments, result] : calls) {
        SCOPED_TRACE(code);
        // Fresh names for the classes, while the globals A and B stay the ones the row's code
        // uses. Among the rows, the later of two definitions wins whatever its parameter count,
        // and surplus arguments do no harm: F(a, ...) called with 1, 2, 3 has two left for the
        // dots.
        scripts.Run(Format("A = class('A{0}') B = class('B{0}', A) {1}", m_classes++, code));
        const Value object = scripts.Get<Value>("o");
        const Value own = scripts.domain().Invoke(object.Get<ScriptObject>().type().name(), method, object, arguments);
        EXPECT_EQ(own.ToString(), result) << method << " with " << arguments.size() << " from the host";
        std::string given;
        for (const Value& argument : arguments) given += ", " + argument.ToString();
        // For 1, 2, 3 given is \", 1, 2, 3\", and substr(2) drops the leading comma and space. The
        // check of o's member mirrors Invoke's empty result for a missing method.
        EXPECT_EQ(scripts
                      .Run(Format("if o.{0} then return tostring(o:{0}({1})) end return ''", method,
                                  given.empty() ? "" : given.substr(2)))
                      .ToString(),
                  result)
            << method << " from Lua";
    }
    EXPECT_THAT(log.Take(LogKind::Warning), IsEmpty());
}

TEST_F(ScriptDomainTest, APatchReachesHandlesAndObjectsMadeBeforeIt) {
    scripts.Run(R"(
        local Unit = class("Unit")
        function Unit:Hit(damage) return "hit " .. damage end
        Knight = class("Knight", "Unit")
        knight = Knight())");
    const auto knight = scripts.Get<std::shared_ptr<ScriptObject>>("knight");
    // The handle is taken before the patches and kept through them, so the calls below show that
    // it leads to the current function and not to the one it was found with.
    const ScriptMethod* hit = knight->type().FindMethod("Hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(knight->Invoke(hit, Values{1}), Value("hit 1"));

    // A later file: the base is patched, then the derived class overrides it with fewer parameters.
    scripts.Run(
        "local Unit = typeof('Unit') local old = Unit.Hit Unit.Hit = function(self, d) return old(self, d * 2) end");
    // The patch doubles the damage before it calls the old function: 1 * 2 = 2.
    EXPECT_EQ(knight->Invoke(hit, Values{1}), Value("hit 2"));
    scripts.Run("function Knight:Hit() return 'parried' end");
    // The handle came from Unit's method, yet the call reaches Knight's new override.
    EXPECT_EQ(knight->Invoke(hit, Values{1}), Value("parried"));
    EXPECT_EQ(scripts.domain().Invoke("Knight", "Hit", knight, Values{1}), Value("parried"));
    EXPECT_EQ(knight->type().FindMethod("Hit")->owner, &knight->type());

    scripts.Run("Knight.Hit = 5");
    EXPECT_EQ(knight->type().FindMethod("Hit"), nullptr) << "A value hides the base's function, as in Lua.";
    EXPECT_THAT([&] { knight->Invoke("Hit", Values{1}); },
                Raises<InvalidOperationError>("Knight.Hit is a number, not a function."));
}

TEST_F(ScriptDomainTest, AClassIsATableThatLuaAndTheShellReadAlike) {
    scripts.Run(R"(
        Walker = class("Walker")
        function Walker:Walk() return "walk" end
        local Mixin = { Fly = function(self) return "fly" end }
        Bird = class("Bird", Walker)
        for name, value in pairs(Mixin) do Bird[name] = value end
        bird = Bird())");
    const auto bird = scripts.Get<std::shared_ptr<ScriptObject>>("bird");
    // next gives Walk as the first key, so the class table shows no bookkeeping entries ahead of
    // it, and an inherited method is not copied into Bird's table.
    EXPECT_EQ(
        scripts.Get<std::string>("next(Walker) .. type(rawget(Walker, 'Walk')) .. tostring(rawget(Bird, 'Walk'))"),
        "Walkfunctionnil");
    EXPECT_EQ(scripts.Get<std::string>("bird:Fly() .. bird:Walk()"), "flywalk");
    EXPECT_EQ(bird->Invoke("Fly"), Value("fly"));

    // rawset goes past any metamethod, so the domain gets no notice of the change; the host can
    // only see it by reading the table when it calls.
    scripts.Run("rawset(Walker, 'Walk', function() return 'raw' end)");
    EXPECT_EQ(scripts.Get<std::string>("bird:Walk()"), "raw");
    EXPECT_EQ(bird->Invoke("Walk"), Value("raw"));
    EXPECT_EQ(scripts.domain().Invoke("Bird", "Walk", Value(bird)), Value("raw"));

    scripts.Run("Walker.Walk = nil");
    EXPECT_TRUE(scripts.Get<bool>("next(Walker) == nil and bird.Walk == nil"));
    EXPECT_FALSE(bird->HasMethod("Walk"));
    EXPECT_EQ(bird->type().FindMethod("Walk"), nullptr);
}

TEST_F(ScriptDomainTest, AClasssMetamethodsServeItsObjectsAsInLua) {
    // __newindex doubles what is stored, so lazy.x = 1 reads as 2; it uses rawset because a plain
    // assignment to the missing key would call it again. Greet exists only as the result of
    // __index, and the host's Invoke has to find it there too.
    scripts.Run(R"(
        Lazy = class("Lazy")
        function Lazy.__index(object, key)
          if key == "Greet" then return function(self, whom) return "hi " .. whom end end
          return "default " .. key
        end
        function Lazy.__newindex(object, key, value) rawset(object, key, value * 2) end
        Sum = class("Sum")
        function Sum:ctor(n) self.n = n end
        function Sum.__add(a, b) return a.n + b end
        Later = class("Later", Sum)
        lazy, later = Lazy(), Later(2)
        lazy.x = 1)");
    EXPECT_EQ(scripts.Get<std::string>("lazy.x .. ' ' .. lazy.missing .. ' ' .. lazy:Greet('you')"),
              "2 default missing hi you");
    EXPECT_EQ(scripts.Get<std::shared_ptr<ScriptObject>>("lazy")->Invoke("Greet", Values{"host"}), Value("hi host"));

    // Lua looks for an operator in an object's metatable without following inheritance, so Sum's
    // __add has to be made available to Later: 2 + 1 = 3, and after the patch 2 * 10 + 1 = 21.
    EXPECT_EQ(scripts.Get<int>("later + 1"), 3) << "An operator is inherited.";
    scripts.Run("function Sum.__add(a, b) return a.n * 10 + b end");
    EXPECT_EQ(scripts.Get<int>("later + 1"), 21) << "And patched.";
    EXPECT_EQ(scripts.Get<std::string>("tostring(later)"), "Later");
    scripts.Run("rawset(Later, '__tostring', function(o) return 'later ' .. o.n end)");
    EXPECT_EQ(scripts.Get<std::string>("tostring(later)"), "later 2");
    EXPECT_EQ(scripts.Get<std::shared_ptr<ScriptObject>>("later")->ToString(), "later 2");

    EXPECT_THAT([&] { scripts.Run("setmetatable(Lazy, {})"); },
                Raises<ScriptError>("The class Lazy keeps its own metatable"));
    EXPECT_THAT([&] { scripts.Run("Lazy.__gc = function() end"); },
                Raises<ScriptError>("The class Lazy cannot set __gc"));
}

TEST_F(ScriptDomainTest, AFailingScriptIsLoggedAndTheOthersStillRun) {
    // a and b require each other, which is logged as one error at the second require. c is loaded
    // all the same, and its unknown base costs only a warning.
    scripts.Load({{"a.lua", "require('b')"}, {"b.lua", "\nrequire('a')"}, {"c.lua", "class('C', 'Tpyo')"}});
    EXPECT_EQ(log.TakeErrors("at b.lua:2"), 1);
    EXPECT_NE(scripts.domain().FindType("C"), nullptr);
    EXPECT_THAT(log.Take(LogKind::Warning), ElementsAre(HasSubstr("C derives from Tpyo")));
}

TEST_F(ScriptDomainTest, ScriptsReachNeitherFilesNorBytecode) {
    EXPECT_TRUE(
        scripts.Get<bool>("not (io or package or dofile or loadfile or os.execute or os.exit or debug.sethook)"));
    // The text starts with the signature of a precompiled Lua chunk, and the mode b asks for one;
    // load must still refuse it and return the message as its second result.
    EXPECT_THAT(scripts.Get<std::string>("select(2, load('\\27Lua', 'x', 'b'))"),
                HasSubstr("attempt to load a binary chunk"));
    EXPECT_THAT([&] { scripts.Run("require('io')"); }, Raises<ScriptError>("no script io.lua"));
}

TEST_F(ScriptDomainTest, ARoutineWaitsForWhatItYields) {
    scripts.Run(R"(
        step = 0
        local host = SceneObject("Host"):AddComponent(Camera)
        local first = host:StartRoutine(function() step = 1 coroutine.yield(WaitSeconds(1)) step = 2 end)
        host:StartRoutine(function() coroutine.yield(first) step = step * 10 coroutine.yield() error("at the end") end))");
    // At 0.9 seconds the first routine still waits. By 1.2 it has set step to 2 and ended, which
    // wakes the second one: 2 * 10 = 20. The empty yield puts the error into a later turn, still
    // within this run.
    engine.Run({.seconds = 0.9});
    EXPECT_EQ(scripts.Get<int>("step"), 1);
    engine.Run({.seconds = 0.3});
    EXPECT_EQ(scripts.Get<int>("step"), 20);
    EXPECT_EQ(log.TakeErrors("test.lua:5: at the end"), 1);
}

TEST_F(ScriptDomainTest, ScriptCodeRunsOnOtherThreadsWhileTheMainOneGoesOn) {
    // Neither loop can end unless the main thread gets its turns.
    scripts.Run(R"(
        turns, table_ = 0, ILDictionary(Int32, Vector3)
        local function work(key)
          coroutine.wrap(function() while turns < 50 do table_[key] = Vector3(turns, 0, 0) * 2 end end)()
          table_[key] = Vector3.one
        end
        ThreadMgr.Inst:AsyncExecute(function() started = not Thread.IsMain work(1) end, function() done = Thread.IsMain end)
        thread = Thread(function() Thread.Sleep(1) work(2) end)
        thread:Start())");
    // Each check by the main thread adds one turn, counted only once the asynchronous work has
    // started, and the loops need 50 of them. done comes from the second function, so it is true
    // only if that one runs on the main thread.
    ASSERT_TRUE(engine.RunUntil(
        [&] { return scripts.Run("if started then turns = turns + 1 end return done == true").As<bool>(); }));
    // Both threads end by writing Vector3.one, after the loop inside their coroutine.
    EXPECT_TRUE(scripts.Get<bool>("thread:Join() and table_[1] == Vector3.one and table_[2] == Vector3.one"));
}

TEST_F(ScriptDomainTest, TheEngineIsClosedToOtherThreads) {
    // The objects are made here on the main thread, so that the code below fails for using them
    // and not for lack of them.
    scripts.Run("object = SceneObject('A') components = object:AddComponent(ILBehaviour).m_paramInt");
    for (const char* code : {"SceneObject('B')", "return object.name", "components:Add(1)", "Log.Info(object)",
                             "App.targetFrameRate = 1", "NotifyObserver.Inst:Notify('x')"}) {
        // The error ends up in the log, not in the caller, and Join makes sure the thread is done
        // before the log is read.
        scripts.Run(Format("local thread = Thread(function() {0} end) thread:Start() thread:Join()", code));
        EXPECT_EQ(log.TakeErrors("belongs to the main thread"), 1) << code;
    }
}

TEST_F(ScriptDomainTest, AnAbortEndsAScriptThatCatchesEverything) {
    // Both resume and pcall turn an error into a result. If the abort were an ordinary error, the
    // thread would leave the coroutine and then go round the outer loop for ever.
    scripts.Run(R"(
        local spin = coroutine.create(function() running = true while true do end end)
        thread = Thread(function() coroutine.resume(spin) while true do pcall(function() while true do end end) end end)
        thread:Start())");
    ASSERT_TRUE(engine.RunUntil([&] { return scripts.Get<bool>("running == true"); }));
    EXPECT_TRUE(scripts.Run("thread:Abort() return thread:Join(30)").As<bool>());
}

TEST_F(ScriptDomainTest, WhatOutlivesItsDomainIsHarmless) {
    // A domain of the test's own, since the fixture's lives until the test ends. The object and
    // the callback are fetched while it exists and used after it is gone; the __gc function can
    // still run as it closes.
    auto domain = std::make_unique<ScriptDomain>();
    domain->LoadModule(Scripts::Pack({{"A.lua", R"(
        keep = setmetatable({}, { __gc = function() print("too late") end })
        local A = class("A") function A:ctor() self.callback = function() error("called") end end)"}}),
                       Package::settings.modulePublicKey);
    const std::shared_ptr<ScriptObject> object = domain->Instantiate("A");
    const auto callback = object->GetField("callback").ConvertTo(UseOf<Action>()).As<Action>();
    domain = nullptr;

    // The Lua function would raise an error if it ran, so returning quietly shows that it is no
    // longer called. Reading a field, which needs an answer, throws instead.
    callback();
    EXPECT_THAT([&] { object->GetField("callback"); }, Raises<InvalidOperationError>("has ended"));
}

class ProtoTest : public ScriptTest {
protected:
    ProtoTest() {
        // ThreeInt is not declared here and has to come through the import. The field numbers
        // matter: a test below spells out encoded bytes that use 1, 3 and 5.
        scripts.Load({{"Bag.proto", R"(
            syntax = "proto3";
            package game;
            import "MainCommon.proto";
            enum Rarity { COMMON = 0; EPIC = 2; }
            message Bag {
              uint64 owner = 1;
              repeated sint64 counts = 2;
              map<string, ThreeInt> places = 3;
              Rarity rarity = 4;
              Bag inner = 5;
              bytes blob = 6;
            })"}});
    }
};

TEST_F(ProtoTest, TablesTravelAsTheShellsMessagesAndTheModules) {
    // 0x0a announces field 1 as a text and 0x02 is its length.
    EXPECT_EQ(scripts.Get<std::string>("Proto.Encode('GmRq', { cmd = 'hi' })"), "\x0a\x02hi");
    // 1e19 is above the largest signed 64-bit integer, so owner must stay unsigned. The enum goes
    // in by name and comes out as its number, 2. What was not set reads as 0 for a number, nil for
    // a message and an empty table for a repeated field. The message is found with its package
    // name or without.
    scripts.Run(R"(bag = Proto.Decode("game.Bag", Proto.Encode("Bag", {
        owner = uint64(1e19), counts = { -1, 1 << 60 }, places = { top = { v2 = 5 } }, rarity = "EPIC",
        inner = { blob = "\0\255" } })))");
    for (const char* fact :
         {"tostring(bag.owner) == '10000000000000000000'", "#bag.counts == 2 and bag.counts[2] == 1 << 60",
          "bag.places.top.v2 == 5 and bag.places.top.v1 == 0", "bag.rarity == 2",
          "bag.inner.blob == '\\0\\255' and bag.inner.inner == nil and #bag.inner.counts == 0"})
        EXPECT_TRUE(scripts.Get<bool>(fact)) << fact;
}

TEST_F(ProtoTest, TextInAnotherEncodingArrivesWithItsForeignBytesReplaced) {
    // A ThreeString whose second text, and a Bag inside a Bag whose place's name, are not UTF-8.
    scripts.Run(R"(
        three = Proto.Decode("ThreeString", "\x0a\x02ok\x12\x04\xb4\xed\xce\xf3")
        bag = Proto.Decode("Bag", "\x08\x07\x2a\x0a\x1a\x08\x0a\x02\xb4\xed\x12\x02\x10\x05"))");
    // The second text is four foreign bytes and becomes four replacement characters, one for each
    // byte. In the bag, 08 07 is the owner, 2a 0a opens an inner Bag of 10 bytes and 1a 08 a map
    // entry of 8, whose key is two foreign bytes and whose value 10 05 sets v2 to 5.
    EXPECT_EQ(scripts.Get<std::string>("three.v1"), "ok");
    EXPECT_EQ(scripts.Get<std::string>("three.v2"), "\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(scripts.Get<std::string>("next(bag.inner.places)"), "\uFFFD\uFFFD");
    EXPECT_TRUE(scripts.Get<bool>("bag.owner == 7 and bag.inner.places['\u{FFFD}\u{FFFD}'].v2 == 5"));
}

TEST_F(ProtoTest, MistakesNameTheMessageOrField) {
    // A table that holds itself would be encoded without end, so it has to be refused, for JSON as
    // well. The last row's single byte 10 announces a field and stops there.
    const std::pair<const char*, const char*> cases[] = {
        {"Proto.Encode('Nothing', {})", "no message Nothing"},
        {"Proto.Encode('Bag', { onwer = 1 })", "Bag has no field onwer"},
        {"Proto.Encode('Bag', { owner = -1 })", "game.Bag.owner: Expected UInt64"},
        {"Proto.Encode('Bag', { counts = 1 })", "game.Bag.counts: Expected a table"},
        {"local t = {} t.inner = t Proto.Encode('Bag', t)", "does it hold itself?"},
        {"local t = {} t.inner = t JsonMapper.ToJson(t)", "does it hold itself?"},
        {"Proto.Decode('Bag', '\\10')", "not a game.Bag"},
    };
    for (const auto& [code, message] : cases) EXPECT_THAT([&] { scripts.Run(code); }, Raises<Error>(message));
}

TEST_F(ScriptDomainTest, AHostErrorCaughtDeepInScriptCodeNamesItsFramesAndSkipsTheMiddleOfALongStack) {
    // The + 0 after each call prevents a Lua tail call, which would drop the caller's frame from
    // the stack. RemoveAt on an empty list supplies the host error at the bottom of the recursion.
    const std::string trace = scripts
                                  .Run(R"(
        function Deep(n) if n == 0 then return List(Int32):RemoveAt(5) end return Deep(n - 1) + 0 end
        local function start() return Deep(30) + 0 end
        local ok, failure = pcall(function() return start() + 0 end)
        return failure.stackTrace)")
                                  .As<std::string>();
    const std::vector<std::string_view> frames = Strings::Split(trace, '\n');
    // A long trace keeps the 10 innermost frames and the 11 outermost, with one line between them
    // for what was skipped: 10 + 1 + 11 = 22.
    ASSERT_EQ(frames.size(), 22u) << trace;
    EXPECT_EQ(frames[0], "at [C]: in method 'RemoveAt'");
    for (std::size_t frame = 1; frame < 10; ++frame) EXPECT_EQ(frames[frame], "at test.lua:2: in function 'Deep'");
    EXPECT_THAT(std::string(frames[10]), testing::MatchesRegex("at \\.\\.\\.\t\\(skipping [0-9]+ levels\\)"));
    EXPECT_EQ(frames[17], "at test.lua:2: in function 'Deep'");
    EXPECT_EQ(frames[18], "at test.lua:3: in upvalue 'start'");
    EXPECT_EQ(frames[19], "at test.lua:4: in function <test.lua:4>");
    EXPECT_EQ(frames[20], "at [C]: in function 'pcall'");
    EXPECT_EQ(frames[21], "at test.lua:4: in main chunk");
}

}  // namespace
}  // namespace Zarn::Testing
