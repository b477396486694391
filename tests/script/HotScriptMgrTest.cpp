#include "content/AppPath.h"
#include "content/loading/AssetBundleMgr.h"
#include "core/SeverData.h"
#include "core/scheduling/FrameCounterMgr.h"
#include "core/tools/Tools.h"
#include "pack/GameSource.h"
#include "platform/base/Files.h"
#include "platform/base/Thread.h"
#include "platform/base/crypto/Ed25519.h"
#include "platform/base/text/Format.h"
#include "platform/reflect/json/JsonMapper.h"
#include "platform/runtime/ScriptError.h"
#include "platform/runtime/ScriptLock.h"
#include "platform/scene/SceneObject.h"
#include "script/HotScriptMgr.h"
#include "script/ILBehaviour.h"
#include "support/ScriptTest.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

class HotScriptMgrTest : public ScriptTest {
protected:
    int completions = 0;

    HotScriptMgrTest() {
        HotScriptMgr::Inst().loadDllCompleted = [this] { ++completions; };
    }
};

TEST_F(HotScriptMgrTest, LoadsThePackedModuleFromItsBundleAndCompletesOnce) {
    const TestPackage package{
        {{"scripts/Main.lua", "local M = class('HotfixMain') function M:ctor(n) self.n = n + require('a.b') end"},
         {"scripts/a/b.lua", "return 40"}}};
    AssetBundleMgr::Inst().Init();
    EXPECT_TRUE(HotScriptMgr::appQuit);
    HotScriptMgr::Inst().Init();
    ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }));
    engine.Frames(3);

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(HotScriptMgr::Inst().isLoaded());
    EXPECT_THAT(Object::FindAll<TextAsset>(), testing::Not(testing::Contains(testing::Truly([](const auto& asset) {
                    return asset->name() == HotScriptMgr::DLL_ABNAME;
                }))));
    EXPECT_EQ(Tools::CreateHotObject("HotfixMain", {2}).Get<ScriptObject>().GetField("n"), Value(42));
    EXPECT_TRUE(Tools::CreateHotObject("TimerMgr").IsNull());
}

TEST_F(HotScriptMgrTest, WithoutAModuleNothingCompletes) {
    const TestPackage package{{{"bundles/zarnhotfix_dll/other.txt", "x"}}};
    HotScriptMgr::Inst().Init();
    ASSERT_TRUE(engine.RunUntil([&] { return log.TakeErrors("no script module") > 0; }));
    engine.Frames(3);
    log.TakeErrors("zarnhotfix_dll");
    EXPECT_EQ(completions, 0);
}

TEST_F(HotScriptMgrTest, ASyntaxErrorStopsThePackerWithFileAndLine) {
    const std::pair<TestPackage::SourceFiles, const char*> cases[] = {
        {{{"scripts/ui/Bag.lua", "local a\n\nlocal = 1"}}, "scripts/ui/Bag.lua:3: "},
        {{{"scripts/Bag.proto", "syntax = \"proto3\";\nmessage A { Missing m = 1; }"}}, "scripts/Bag.proto:2: "},
    };
    for (const auto& [files, place] : cases) EXPECT_THAT([&] { TestPackage{files}; }, Raises<Pack::SourceError>(place));
}

TEST_F(HotScriptMgrTest, RefusesAModuleThatWasChangedAnywhereAndStillCompletes) {
    const std::string module = Scripts::Pack({{"Main.lua", "class('HotfixMain')"}});
    for (std::size_t position = 0; position < module.size(); position += 7) {
        std::string damaged = module;
        damaged[position] ^= 1;
        EXPECT_THROW(ScriptModule::Open(damaged, Package::settings.modulePublicKey), ModuleError) << position;
    }

    HotScriptMgr::Inst().LoadAssembly(module.substr(0, module.size() - 1));
    ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }));
    EXPECT_EQ(log.TakeErrors("ThreadModuleError: This is not a valid module"), 1);
    EXPECT_FALSE(HotScriptMgr::Inst().isLoaded());
    EXPECT_TRUE(Tools::CreateHotObject("HotfixMain").IsNull());
}

TEST_F(HotScriptMgrTest, ARefusedOrDamagedModuleNamesTheFileThatWasReadAndWhereItCameFrom) {
    const TestPackage package{{{"scripts/Main.lua", "class('HotfixMain')"}}};
    AssetBundleMgr::Inst().Init();
    Package::settings.modulePublicKey = Ed25519::PublicKeyOf(Ed25519::GeneratePrivateKey());
    SeverData::HotUpdateUrl = "http://127.0.0.1:9611/";
    const std::string refused = "signed with another key than the package's. It was read from ";
    const std::string file = "/zarnhotfix_dll.ab";
    const std::string writable = AppPath::OutsidePackagePath() + file;
    const std::pair<std::function<void()>, std::string> cases[]{
        {[] {}, refused + "the package's copy, " + package.content().string() + file + "."},
        {[&] {
             std::filesystem::copy(package.content() / "zarnhotfix_dll.ab", writable);
             AppPath::OutsideAsset.Add("zarnhotfix_dll.ab");
         },
         refused + "the writable folder's copy, " + writable +
             ", which the hot update fetched from http://127.0.0.1:9611/zarnhotfix_dll.ab."},
        {[&] { Files::Write(writable, "damaged"); },
         "no script module zarnhotfix_dll. It was read from the writable folder's copy, " + writable +
             ", which the hot update fetched from http://127.0.0.1:9611/zarnhotfix_dll.ab."}};
    // A module that is refused still completes; one that cannot be read at all does not.
    for (const auto& [place, message] : cases) {
        place();
        HotScriptMgr::Inst().Init();
        ASSERT_TRUE(engine.RunUntil([&] { return log.TakeErrors(message) > 0; })) << message;
    }
}

TEST_F(HotScriptMgrTest, ARefusedUpdateLeavesTheRunningScriptsInPlace) {
    scripts.Load({{"A.lua", "local A = class('A') function A:Version() return 1 end"}});
    const std::string update = Scripts::Pack({{"A.lua", "local A = class('A') function A:Version() return 2 end"}});
    HotScriptMgr::Inst().LoadAssembly(update.substr(0, update.size() - 1));
    ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }));
    EXPECT_EQ(log.TakeErrors("This is not a valid module"), 1);

    EXPECT_FALSE(HotScriptMgr::Inst().isLoaded());
    EXPECT_EQ(scripts.domain().Invoke("A", "Version", Tools::CreateHotObject("A")), Value(1));
}

TEST_F(HotScriptMgrTest, AQuitDuringALoadAbandonsIt) {
    HotScriptMgr::appQuit = false;
    engine.Frame();
    {
        // The worker takes the load within a poll of 20 ms, and then waits inside it for the script lock.
        const ScriptLock held;
        HotScriptMgr::Inst().LoadAssembly(Scripts::Pack({}));
        engine.Idle(0.25);
        engine.Quit();
    }
    ASSERT_TRUE(Thread::AbortAll(30));
    EXPECT_TRUE(HotScriptMgr::appQuit);
    EXPECT_EQ(FrameCounterMgr::Inst().OnceTaskCount(), 0) << "The finished load hands nothing over.";
    EXPECT_EQ(completions, 0);
}

TEST_F(HotScriptMgrTest, ObjectsOfAnEarlierLoadKeepRunningTheirOwnCode) {
    const auto module = [](int version) -> ScriptModule::Files {
        return {{"A.lua", Format("local A = class('A') function A:Version() return {0} end", version)}};
    };
    scripts.Load(module(1));
    const Value old = Tools::CreateHotObject("A");
    scripts.Run("TimerMgr.Inst:PushOnceTimer(1, function() Log.Warning('old timer') end)");
    scripts.Load(module(2));
    engine.Run({.seconds = 2});

    EXPECT_EQ(scripts.domain().Invoke("A", "Version", old), Value(1));
    EXPECT_EQ(scripts.domain().Invoke("A", "Version", Tools::CreateHotObject("A")), Value(2));
    EXPECT_EQ(
        scripts.Get<int>("HotScriptMgr.Appdomain:Invoke('A', 'Version', HotScriptMgr.Appdomain:Instantiate('A'))"), 2)
        << "Script code reaches the domain of the last load.";
    EXPECT_THAT(log.Take(LogKind::Warning), ElementsAre("old timer"));
    scripts.Set("old", old);
    EXPECT_EQ(scripts.Run("return old"), old);
}

TEST_F(HotScriptMgrTest, NumbersAndTextsStandInForEachOtherInJson) {
    scripts.Load();
    EXPECT_THAT(JsonMapper::ToObject<std::vector<std::string>>("[12, 1.5, 9000000000]"),
                ElementsAre("12", "1.5", "9000000000"));
    EXPECT_THAT(JsonMapper::ToObject<std::vector<int>>(R"(["", "-3"])"), ElementsAre(0, -3));
    EXPECT_THAT(JsonMapper::ToObject<std::vector<float>>(R"(["0.25"])"), ElementsAre(0.25f));
    EXPECT_THAT([] { JsonMapper::ToObject<std::int64_t>("\"abc\""); }, Raises<FormatError>());
    EXPECT_THAT([] { JsonMapper::ToObject<std::uint32_t>("\"abc\""); }, Raises<Error>("\"abc\"无法转成uint"));
}

TEST_F(HotScriptMgrTest, InformationAndErrorsCarryTheScriptsStackButWarningsDoNot) {
    std::vector<std::string> hooked;
    Log::messageReceived.Add(
        [&](const std::string&, const std::string& stackTrace, LogKind) { hooked.push_back(stackTrace); });
    scripts.Run("Log.Info(12)\nLog.Error(nil)\nLog.Warning('careful')\nreturn 0");
    // The logging call's own frame is no help to the reader.
    const auto traced = [](const std::string& text, const std::string& place) {
        return ElementsAre(testing::StartsWith(text + "\nat " + place));
    };
    EXPECT_THAT(log.Take(LogKind::Log), traced("12", "test.lua:1:"));
    EXPECT_THAT(log.Take(LogKind::Error), traced("", "test.lua:2:"));
    EXPECT_THAT(log.Take(LogKind::Warning), ElementsAre("careful"));
    using testing::StartsWith;
    EXPECT_THAT(hooked,
                ElementsAre(StartsWith("at test.lua:1:"), StartsWith("at test.lua:2:"), StartsWith("at test.lua:3:")));
}

// The file log writes the hook's two texts as two records: the message, then the stack.
TEST_F(HotScriptMgrTest, AnErrorFromAnyCallbackOfScriptCodeHasTheScriptsStackAloneAsItsRecord) {
    struct Entry {
        std::string message, stackTrace;
    };
    std::vector<Entry> hooked;
    Log::messageReceived.Add([&](const std::string& message, const std::string& stackTrace, LogKind kind) {
        if (kind != LogKind::Log && kind != LogKind::Warning) hooked.push_back({message, stackTrace});
    });
    scripts.Run(R"(
        local function Boom(where) error("boom in " .. where) end
        local done = 0
        TimerMgr.Inst:PushOnceTimer(0.1, function() Boom("timer") end)
        FrameCounterMgr.Inst:PushOnceFarmeCounter(2, function() Boom("frame task") end)
        SceneObject("Runner"):AddComponent(Camera):StartRoutine(function() coroutine.yield(nil) Boom("routine") end)
        ThreadMgr.Inst:AsyncExecute(function() Boom("worker") end, function() done = done + 1 end)
        NotifyObserver.Inst:registerObserver("Bag", function() Boom("event") end)
        TimerMgr.Inst:PushOnceTimer(0.2, function() NotifyObserver.Inst:Notify("Bag") end)
        Log.Error("told")
        TimerMgr.Inst:PushOnceTimer(0.1, function() coroutine.wrap(function() Boom("wrap") end)() end)
        return 0)");
    ASSERT_TRUE(engine.RunUntil([&] { return hooked.size() >= 7; }, 0.05));
    engine.Frames(4);

    using testing::HasSubstr, testing::Not, testing::StartsWith;
    std::vector<std::string> places;
    for (const auto& [message, stackTrace] : hooked) {
        SCOPED_TRACE(message);
        places.push_back(message.substr(message.find_last_of(' ') + 1));
        EXPECT_THAT(message, Not(HasSubstr("\nat ")));
        EXPECT_THAT(stackTrace, StartsWith(message.ends_with("told") ? "at test.lua:10:" : "at test.lua:2:"));
        EXPECT_THAT(stackTrace, Not(HasSubstr("Zarn::")));
    }
    EXPECT_THAT(places, testing::UnorderedElementsAre("told", "timer", "task", "routine", "worker", "event", "wrap"));
    EXPECT_EQ(log.TakeErrors("boom in "), 6);
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre(StartsWith("told\nat test.lua:")));
}

TEST_F(HotScriptMgrTest, AFailureWhileTheModulesFilesRunIsRecordedWithTheScriptsStackAloneAndAsLuaWouldShowIt) {
    struct Entry {
        std::string message, stackTrace;
    };
    std::vector<Entry> hooked;
    Log::messageReceived.Add([&](const std::string& message, const std::string& stackTrace, LogKind kind) {
        if (kind != LogKind::Log && kind != LogKind::Warning) hooked.push_back({message, stackTrace});
    });
    scripts.Load({{"a/Boom.lua", "local function Boom()\n  error('boom while loading')\nend\nBoom()"},
                  {"b/Twice.lua", "class('Bag')\nclass('Bag')"},
                  {"c/Nil.lua", "error(nil)"},
                  {"d/Table.lua", "error({})"},
                  {"e/Shown.lua", "error(setmetatable({}, { __tostring = function() return 'a shown table' end }))"}});
    scripts.Run("return 0");

    using testing::EndsWith, testing::HasSubstr, testing::Not, testing::StartsWith;
    ASSERT_EQ(hooked.size(), 5);
    const std::pair<const char*, const char*> expected[]{
        {"a/Boom.lua:2: boom while loading", "at a/Boom.lua:2: in "},
        {"The class Bag is declared twice.", "at b/Twice.lua:2: in "},
        {"ScriptError: (error object is a nil value)", "at c/Nil.lua:1: in "},
        {"ScriptError: (error object is a table value)", "at d/Table.lua:1: in "},
        {"ScriptError: a shown table", "at e/Shown.lua:1: in "}};
    for (std::size_t index = 0; index < hooked.size(); ++index) {
        const auto& [message, stackTrace] = hooked[index];
        SCOPED_TRACE(message);
        EXPECT_THAT(message, EndsWith(expected[index].first));
        EXPECT_THAT(message, Not(HasSubstr("\nat ")));
        EXPECT_THAT(stackTrace, StartsWith(expected[index].second));
        EXPECT_THAT(stackTrace, Not(HasSubstr("Zarn::")));
        EXPECT_THAT(stackTrace, Not(HasSubstr("[C]")));
    }
    EXPECT_EQ(log.TakeErrors("Error: "), 5);
}

class ILBehaviourTest : public ScriptTest {
protected:
    ILBehaviourTest() {
        scripts.Run(R"(
            calls = {}
            Spy = class("Spy")
            local function note(text) calls[#calls + 1] = text end
            function Spy:WriteParam(ints, texts) note("WriteParam " .. ints[0] .. texts[0]) end
            function Spy:Init(node) note("Init " .. node.name) end
            function Spy:OnPause(paused) note("OnPause " .. tostring(paused)) end
            for name in ("OnCreate OnEnabled OnFirstFrame OnDisabled OnClear OnDestroyed OnQuit"):gmatch("%w+") do
              Spy[name] = function(self) assert(failIn ~= name, "failed") note(name) end
            end)");
    }

    Ref<ILBehaviour> Add(const std::string& scriptName) {
        const Ref<SceneObject> object = SceneObject::Create("Hero");
        object->SetActive(false);
        const Ref<ILBehaviour> bridge = object->AddComponent<ILBehaviour>();
        bridge->m_scriptName = scriptName;
        bridge->m_paramInt = {7};
        bridge->m_paramString = {"x"};
        object->SetActive(true);
        return bridge;
    }
    std::string TakeCalls() {
        return scripts.Run("local text = table.concat(calls, ', ') calls = {} return text").ToString();
    }
};

TEST_F(ILBehaviourTest, ForwardsALifeInOrderToOneObject) {
    const Ref<ILBehaviour> bridge = Add("Spy");
    const Value instance = bridge->ScriptInstance();
    engine.Frame();
    EXPECT_EQ(TakeCalls(), "WriteParam 7x, Init Hero, OnCreate, OnEnabled, OnFirstFrame");

    bridge->sceneObject()->SetActive(false);
    bridge->sceneObject()->SetActive(true);
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_EQ(bridge->ScriptInstance(), instance);
    Object::DestroyImmediate(bridge);
    EXPECT_EQ(TakeCalls(), "OnDisabled, OnEnabled, OnPause true, OnPause false, OnDisabled, OnClear, OnDestroyed");
}

TEST_F(ILBehaviourTest, AnErrorSkipsTheRestOfItsHandlerAndAMissingClassIsIgnored) {
    Add("Nobody");
    const Ref<ILBehaviour> bridge = Add("Spy");
    scripts.Run("calls, failIn = {}, 'OnClear'");
    Object::DestroyImmediate(bridge);
    EXPECT_EQ(TakeCalls(), "OnDisabled");
    EXPECT_EQ(log.TakeErrors("failed"), 1);
}

TEST_F(ILBehaviourTest, CallsMethodsThatLeaveOutParametersOrDeclareMore) {
    scripts.Run(R"(
        Lean = class("Lean")
        function Lean:WriteParam(ints) calls[#calls + 1] = "WriteParam " .. ints[0] end
        function Lean:Init() calls[#calls + 1] = "Init" end
        function Lean:OnFirstFrame(extra) calls[#calls + 1] = "OnFirstFrame " .. tostring(extra) end)");
    Add("Lean");
    engine.Frame();
    EXPECT_EQ(TakeCalls(), "WriteParam 7, Init, OnFirstFrame nil");
}

TEST_F(ILBehaviourTest, TakesAnObjectFromScriptCodeAndCallsNothingAfterTheQuit) {
    scripts.Run(R"(
        bridge = SceneObject("Late"):AddComponent(ILBehaviour)
        bridge.m_scriptName = "Spy"
        assert(bridge.ScriptInstance == nil)
        bridge.ScriptInstance = Spy())");
    engine.Frame();
    EXPECT_EQ(TakeCalls(), "OnFirstFrame");

    engine.Quit();
    scripts.Run("Object.DestroyImmediate(bridge)");
    EXPECT_EQ(TakeCalls(), "");
}

}  // namespace
}  // namespace Zarn::Testing
