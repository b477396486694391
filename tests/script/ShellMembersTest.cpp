/*
 * Exercises the shell's script interface by running Lua snippets that call its members and assert
 * on the answers. Each test holds a table of named areas and hands it to RunAll, which executes
 * the snippets one after another in the interpreter of that test. A missing member or a failed Lua
 * assert raises an error, which fails that area while the next ones still run. The areas therefore
 * share state: globals, singletons, the chosen language and open panels carry over from one to the
 * next.
 */
#include "support/UITest.h"

namespace Zarn::Testing {
namespace {

/// Script code calls these members by their names, misspellings included, with the arguments, defaults, out values
/// and callbacks that it is promised. Each row is one area; a missing or renamed member fails its row.
class ShellMembersTest : public UITest {
protected:
    // The sample bundle goes into the package before Start is called, so it is part of the content
    // that the engine starts with. The snippets of the second test load assets by name and depend
    // on that content being there.
    void SetUp() override {
        package.AddFromSample("bundles/common");
        // The one record of the English table backs two checks: CLText("hello", "you") puts its
        // argument into {0} and gives "Hello you", and the language table has to find "hello" by
        // its id. A text id that is not in the table, such as "missing", gives nil.
        Start({{"tables/text_en.json", R"({"records": [{"textId": "hello", "text1": "Hello {0}"}]})"}});
    }

    // Each pair is an area's name and its Lua code. A snippet is a chunk of its own, so its locals
    // end with it and a name declared local in one area is unknown in the next. Anything assigned
    // without `local` stays visible to later areas.
    void RunAll(std::span<const std::pair<const char*, const char*>> areas) {
        for (const auto& [area, code] : areas) {
            // Puts the area's name on a failure, as the Lua code itself does not contain it.
            SCOPED_TRACE(area);
            // Lua's assert raises an error on false or nil, which arrives here as an exception, so
            // a wrong answer and a missing member are reported alike. EXPECT rather than ASSERT
            // lets the remaining areas run. A snippet stops at its first error, however, so later
            // lines of the same area stay untested until that one passes.
            EXPECT_NO_THROW(scripts.Run(code)) << code;
        }
    }
};

// Many lines have no assert because calling the member is the check: an unknown name or an
// argument that does not fit would raise. Assignments such as `timers.name = timers.name` show
// that a member can be both read and written, without changing it. Where a member takes several
// forms, the snippets use more than one, as with SetLayer on an object and on its node, or
// AsyncExecute with and without its first callback. Misspelled names are the real ones here;
// correcting one in a snippet makes the row fail.
TEST_F(ShellMembersTest, TheCoreServesScriptCodeByItsOwnNames) {
    // Several asserts depend on the lines before them. `prices` gets the keys 3 and 1, then 2 at
    // the front, so the order is 2, 3, 1 and position 3 is past the end. After SortKeys position 0
    // belongs to key 1, which is why SetValue(0, "z") shows up as prices[1]. SetLayer gives root
    // and child layer 7, then root alone layer 3; in the opposite order both would end at 7. The
    // two SortNodes tie on their first number, so 5 against 3 decides. An observer is unregistered
    // with the very function that was registered, hence the named local functions.
    const std::pair<const char*, const char*> areas[] = {
        {"start-up", R"lua(
            assert(type(Main.isTest) == "boolean" and type(Main.skipGuide) == "boolean" and not Main.healthAdvice)
            SeverData.NetLoginUrl = SeverData.NetBaseUrl .. "login"
            SeverData.NetGetSeverListUrl = "list"
            assert(SeverData.NetGetSeverListUrl == "list" and SeverData.HotUpdateUrl and SeverData.MaintenanceUrl)
            assert(MainUIType.UILogin == "UILogin" and MainUIType.UIUrgentNotice == "UIUrgentNotice"))lua"},
        {"singletons", R"lua(
            local timers = TimerMgr.Inst
            assert(TimerMgr.GetInstance() == timers and timers.enabled)
            timers.name = timers.name
            assert(SingletonMono.hostObject.name == "Game-Singleton-Group-Main" and SingletonMono.hostNode)
            SingletonMono.StopRoutine(SingletonMono.StartRoutine(function() coroutine.yield(WaitSeconds(1)) end))
            SingletonMono.StopRoutine(nil)
            local relay = SceneObject("Relay"):AddComponent(SingletonMonoTransfer)
            assert(relay:SetFrame(function() end):SetPhysicsStep(function() end):SetLateStep(function() end)
                        :SetOnDestroyed(function() end):SetOnQuit(function() end):SetOnPause(function(paused) end) == relay)
            relay.m_allSingleonName:Add("Mine")
            local function OnPause(paused) end
            GameSingletonGroup.onApplicationPause:Add(OnPause)
            GameSingletonGroup.onApplicationPause:Remove(OnPause)
            GameAction.Inst:Init()
            GameAction.onTimeScaleChange:Add(function() end)
            SceneObject("Kept"):AddComponent(DontDestroy))lua"},
        {"schedulers", R"lua(
            local frames, timers = FrameCounterMgr.Inst, TimerMgr.Inst
            assert(frames:PushOnceFarmeCounter(0, function() end) > 0)
            frames:PopFarmeCounter(frames:PushLoopFarmeCounter(2, function() end, FCMUpdateType.Frame))
            assert(frames:FrameFor(0, 5, function(index) end, function() end) == 0 and frames.OnceTaskCount >= 1)
            frames.LoopTaskCount = frames.LoopTaskCount
            local once = timers:PushOnceTimer(0.5, function() end)
            assert(timers:CheckExist(once))
            timers:PopTimer(timers:PushLoopTimer(1, function() end, true))
            assert(timers:TimerFor(1, 1, function(step) end) == 0 and timers:TimerFor(3, 1, nil, function() end, true) > 0)
            ThreadMgr.Inst.interval = 20
            ThreadMgr.Inst:AsyncExecute(function() end)
            ThreadMgr.Inst:AsyncExecute(nil, function() end))lua"},
        {"event bus", R"lua(
            local bus, heard = NotifyObserver.Inst, nil
            local function Listen(values) heard = values end
            bus:registerObserver("Bag", Listen)
            bus:Notify("Bag", 1, "two")
            assert(heard.Count == 2 and heard[1] == "two")
            bus:unregisterObserver("Bag", Listen)
            bus:cleanObserver("Bag")
            bus:cleanAllObserver()
            bus.OnClickButton = function(audioId, parameter) end
            assert(NotifyObserver.Notify_Anew_Connect_Success == "Notify_Anew_Connect_Success")
            assert(NotifyObserver.Notify_Net_Wait_Mask_Show == "Notify_Net_Wait_Mask_Show"))lua"},
        {"tools", R"lua(
            LanguageMgr.Inst:SetLanguage(GameLanguage.English)
            local root, child = SceneObject("Root"), SceneObject("Child")
            child.node:SetParent(root.node)
            local camera = child:AddComponent(Camera)
            assert(Tools.FindComponent(Camera, root, "Child") == camera and Tools.FindTransform(root.node, "Child") == child.node)
            assert(Tools.FindSceneObject(root, "Child") == child and Tools.FindSceneObject(camera, "None") == nil)
            Tools.SetLayer(root, 7)
            Tools.SetLayer(root.node, 3, false)
            Tools.SetTag(root, "Hero")
            assert(root.layer == 3 and child.layer == 7)
            assert(Tools.Raycast2D(Vector2(0, 0), Vector2(1, 0)) == nil and Tools.Raycast2D(Vector2(0, 0), Vector2(1, 0), 1) == nil)
            assert(not Tools.IsBlockedByUI(Vector2(1, 1)) and Tools.RaycastUI(Vector2(1, 1)) == nil)
            assert(Tools.CLText("hello", "you") == "Hello you" and Tools.CLText("missing") == nil)
            assert(Tools.GetMD5HashFromString("") == "d41d8cd98f00b204e9800998ecf8427e")
            assert(Tools.GetUnixTime(DateTime.Now) > 0 and Tools.Angle360(Vector3(1, 0, 0), Vector3(0, 1, 0)) > 89.9)
            assert(Tools.GetBezierPoint(1, Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(2, 0, 0)).x == 2)
            assert(Tools.WorldToScreenPoint(camera, Tools.ScreenToWorldPoint(camera, Vector3(5, 5, 10))).x > 4.99)
            local Made = class("MadeByName")
            function Made:ctor(a, b) self.sum = a + b end
            assert(Tools.CreateHotObject("MadeByName", 1, 2).sum == 3))lua"},
        {"file log and JSON", R"lua(
            assert(LogOut.logFolderkey == "CsLogFoldeROuTKeY" and LogOut.logNamekey == "CsLogOuTKeY")
            assert(LogOut.logFolder == "Log" and LogOut.logName == "Log.txt" and LogOut.logSetting == "Setting.txt")
            LogOut.useWarning = true
            LogOut.useWarning = false
            LogOut.customMsgReceived = function(condition, stackTrace, kind) end
            LogOut.customMsgReceived = nil
            assert(LogOut.LogFolderName == "Log" and LogOut.LogFileName == "Log.txt" and not LogOut.IsEnableLog)
            LogOut.StartLog()
            LogOut.StopLog()
            LogOut.Log("nothing is written while the log is off")
            local reply = Json.Parse('{"code": "12", "empty": "", "data": {"msg": "hi"}}')
            assert(Jn.ToInt(reply, "code") == 12 and Jn.ToLong(reply, "code") == 12 and Jn.ToFloat(reply, "none") == 0)
            assert(Jn.ToString(reply, "none") == "" and Jn.ToObject(reply, "empty") == nil)
            assert(Jn.ToString(Jn.ToObject(reply, "data"), "msg") == "hi"))lua"},
        {"collections", R"lua(
            local prices = ILDictionary(Int32, String)
            prices[3] = "c"
            prices:Add(1, "a")
            prices:Insert(0, 2, "b")
            local isListed, price = prices:TryGetValue(1)
            assert(isListed and price == "a" and prices:GetKey(0) == 2 and prices:GetValue(3) == nil)
            assert(prices:ContainsKey(3) and prices:ContainsValue("c") and prices.Count == 3 and prices.NonNullCount == 3)
            prices:SortKeys()
            prices:SetValue(0, "z")
            assert(prices.KeyList[0] == 1 and prices[1] == "z" and prices:Remove(1))
            prices:Clear()
            local pairs = ILDictionary(Int32, V2)
            pairs[1] = V2(Double, Double, 0.5, 2)
            assert(pairs[1].v2 == 2 and pairs[1]:Copy().v1 == 0.5 and V3(Int32, Float, Int64).v3 == 0)
            local seen = ILHashSet(UInt32)
            seen:Add(7)
            assert(not seen:TryAdd(7) and seen:Contains(7) and seen:GetValue(0) == 7 and seen.Count == 1)
            assert(not seen:RemoveAt(1) and seen:Remove(7))
            seen:Clear()
            local ranks = List(SortNode, { SortNode(1, { 1, 5 }), SortNode(2, { 1, 3 }) })
            SortTools.SortUp(ranks)
            assert(ranks[0].onlyId == 2)
            SortTools.SortDown(ranks)
            assert(ranks[0].onlyId == 1)
            local parked = SceneObject("Parked"):AddComponent(Camera)
            MonoPoolMgr.Inst(Camera):PutObj(parked)
            assert(parked.node.parent == SingletonMono.hostNode and MonoPoolMgr.Inst(Camera):TakeObj() == parked))lua"},
    };
    // The areas run in the order of the table. The tools area switches the language to English
    // before it asks for a text, so it does not rely on the language that the engine started with.
    RunAll(areas);
}

// Callbacks are tested in two ways here. Some are merely accepted, like those given to
// AsynLoadRes, and nothing is claimed about when they run. Others are asserted on directly after
// the call, such as the ones that set `opened` and `loaded`, so for a panel that is already loaded
// the answer must come before the call returns. Moving that answer to a later frame would fail the
// row. Host lists are indexed from 0, so the second opening argument, "two", is
// m_openParmCache[1].
TEST_F(ShellMembersTest, ContentAndTheUIServeScriptCodeByTheirOwnNames) {
    // OnChange is added twice and the language set once, yet `changes` must be 1: a listener
    // counts once however often it is added. In the UI area the order of steps carries the
    // meaning. A resident panel stays open through CloseAllUI, then come the forced close and the
    // close by name, and by the time the panel is open again the listener has heard "UIScreen"
    // twice. Reopening must give the same panel object, which shows that closing keeps it; it no
    // longer exists after the delete calls. UIGMTools is opened before its `instance` is used.
    const std::pair<const char*, const char*> areas[] = {
        {"content", R"lua(
            assert(AppPath.GetAbNameByAssetName("unlisted") == "unlisted" and AppPath.LogPath and AppPath.CLogPath)
            assert(not AppPath.OutsideAsset:Contains("common.ab") and AppPath.GetAssetPath("common.ab"))
            AssetBundleMgr.Inst:UnLoadAssetBundle("unknown", true)
            local resources = ResourceMgr.Inst
            assert(ResourceMgr.loadMode == LoadMode.ABLoadAsset or ResourceMgr.loadMode == LoadMode.EditorLoadAsset)
            assert(resources:ExistRes("UIRootNode") and resources:LoadRes(SceneObject, "UIRootNode"))
            resources:AsynLoadRes(Material, "ImageGrayMat", function(material) end)
            local clip = resources:LoadAsset(AudioClip, "audio_reward")
            resources:AsynLoadAsset(Texture, "emblem", function(texture) end)
            resources:ClearAllNullTask()
            local audio = AudioMgr.Inst
            audio.BGM_ON_OFF, audio.EFF_ON_OFF, audio.BgVolume, audio.EffectVolmue = true, true, 1, 0.5
            audio:PlayBGMAudio(clip)
            assert(audio.BGMAudioSource.clip == clip)
            audio:StopBGMAudio()
            local effect = audio:PlayEffAudio(clip)
            assert(typeof(effect) == AudioMgr.PlayingAudioSource and audio.EFFAudioSourceList[0] == effect)
            audio:StopAudio(effect)
            audio:StopEffAudio()
            local languages = LanguageMgr.Inst
            languages:SaveLanguage(languages:GetSaveLanguage())
            local changes = 0
            local function OnChange() changes = changes + 1 end
            languages.onLanguageChanged:Add(OnChange)
            languages.onLanguageChanged:Add(OnChange)
            languages:SetLanguage(GameLanguage.English)
            languages.onLanguageChanged:Remove(OnChange)
            assert(changes == 1 and languages.language == GameLanguage.English and languages:GetCurLanguageEndCode() == "en")
            assert(languages:GetCurLanguageConfigName() == "text_en" and ConfigMgr.L_language:GetDataById("hello"))
            assert(LanguageMgr.GetLanguageStrCode(GameLanguage["繁體中文"]) == "ft")
            assert(LanguageMgr.GetLanguageConfigName(GameLanguage["简体中文"]) == "text_ch")
            languages:ClearOnLanguageChangedEvent()
            local update = HotUpdateMgr.Inst
            assert(update.AssetVersionCode + update.ConfigVersionCode + update.BundleVersionCode + update.AdviseVersionCode >= 0)
            update.progressUpdate:Add(function(state, current, total, text) end)
            assert(HotUpdateMgr.HotState.HotUpdate == 3 and update:GetHotUpdateAddress() == SeverData.HotUpdateUrl))lua"},
        {"UI manager", R"lua(
            local ui = UIMgr.Inst
            assert(ui.mainCanvas and ui.uiCamera and ui:ScreenPointToUI(Vector2(10, 10)) and ui:Get2DCameraByLayer(12))
            ui.canvasSizeChanged:Add(function() end)
            local closed = ""
            ui.onClosed:Add(function(name) closed = closed .. name end)
            ui:OpenUIByName("UIScreen", 1, "two")
            local screen = ui:GetUIByName("UIScreen")
            assert(screen.IsOpen and screen.m_openParmCache[1] == "two" and ui:CheckUIOpen("UIScreen"))
            screen.resident = true
            ui:CloseAllUI()
            assert(ui:CheckUIOpen("UIScreen"))
            ui:ForceCloseAllUI("UIForward")
            ui:CloseUIByName("UIScreen", true)
            ui:AsynOpenUIByName("UIScreen", function(panel) opened = panel end, 3)
            assert(opened == screen and closed == "UIScreenUIScreen")
            ui:SetUILayer("UIScreen", UILayer.High)
            ui:SetUIVisible("UIScreen", false)
            ui:LoadUIByName("UIScreen", function() loaded = true end, false)
            assert(loaded and ui:CheckUIExist("UIScreen") and ui:GetHotUIHandle("UIShopOfNobody") == nil)
            ui:DeleteAllUI("UIScreen")
            ui:DeleteUIByName("UIScreen")
            ui:ForceDeleteAllUI("UIForward")
            assert(not ui:CheckUIExist("UIScreen"))
            ui:ClearCloseEvent())lua"},
        {"dialogs and bindings", R"lua(
            assert(UIWait.uiForward == UIForward.instance)
            UIWait.AddMask()
            UIWait.RemoveMask()
            UIWait.ClearMask()
            UIWait.SetWaitMask(true)
            UIWait.ClearAllWaitMask()
            UIForward.instance.onPointDown:Add(function() end)
            UIForward.instance.onPointUp:Add(function() end)
            UIWait.ClearEvent()
            local Bound = class("BoundByScript")
            local target, root = Bound(), SceneObject("Bound").node
            ComponentBind.Bind(root, target)
            BtnOnClickBind.Bind(root, target)
            BtnOnClickBind.ResetClickJudge()
            UIMgr.Inst:OpenUIByName("UIGMTools")
            UIGMTools.instance:PushDuelLog("first blood")
            UIGMTools.instance:DuelReflushZero()
            assert(UIGMTools.EnumGMPanel["竞技场页面"] == 3))lua"},
    };
    // The dialogs area comes last and finds the UI as the manager area left it, with UIScreen
    // deleted and the close listeners cleared. A new area that needs an open panel should open it
    // itself and not count on an earlier row.
    RunAll(areas);
}

}  // namespace
}  // namespace Zarn::Testing
