/*
 * Follows panels through the UI manager: opening, closing, loading, deletion, layers, blocking of
 * the world and views of a 2D camera. The script panels and the manager's three events append to
 * one global trace, so an expected string fixes both which calls happen and their order. Trace
 * empties that text when it reads it, and thus covers what happened since the last reading. Tests
 * of stacking compare the object hit at the middle with the pixel drawn there.
 */
#include "core/tools/Tools.h"
#include "platform/base/text/Strings.h"
#include "platform/device/display/Screen.h"
#include "script/HotScriptMgr.h"
#include "support/UITest.h"
#include "ui/panels/UI2DRawImage.h"

namespace Zarn::Testing {
namespace {

/// Script panels that note every call. "Shop" and "Bag" lie in bundles, "Menu" is built in.
constexpr const char* kPanelScripts = R"(
    trace, made = "", 0
    function note(text) trace = trace .. text .. " " end
    for _, name in ipairs { "Shop", "Bag", "Menu" } do
        local Panel = class(name)
        function Panel:ctor() made = made + 1 end
        function Panel:OnInit(node) note(node.name .. ".init") end
        function Panel:OnOpen(params) note(name .. ".open" .. params.Count) end
        function Panel:OnClose() note(name .. ".close") if onClose then onClose() end end
        function Panel:Clear() if clearFails then error("cannot clear") end end
        function Panel:OnClear() note(name .. ".clear") end
    end
    UIMgr.Inst.onOpend:Add(function() note("opened") end)
    UIMgr.Inst.onClosed:Add(function() note("closed") end)
    UIMgr.Inst.onDeleted:Add(function() note("deleted") end)
)";

// One plain colour per panel makes the pixel at the middle tell which panel lies in front.
std::string Sheet(const std::string& color) {
    return R"({"RectNode": {"sizeDelta": [400, 400]}, "CanvasImage": {"color": ")" + color + R"("}})";
}

class PanelsTest : public UITest {
protected:
    void SetUp() override {
        // Shop and Bag lie in bundles and Menu in resources, the difference on which the tests of
        // loading and deletion turn. The cameras of View and Blind are fetched below by the layer
        // numbers 18 and 20.
        Start({{"bundles/shop/Shop.template.json", Sheet("red")},
               {"bundles/bag/Bag.template.json", Sheet("blue")},
               {"resources/Menu.template.json", Sheet("white")},
               {"resources/View.template.json",
                R"({"RectNode": {"sizeDelta": [720, 1280]}, "UI2DRawImage": {"layer": "ui2D1"}})"},
               {"resources/Blind.template.json", R"({"UI2DRawImage": {"layer": "ui2D3"}})"}});
        scripts.Run(kPanelScripts);
    }
    // Reading empties the trace, so a call whose result is dropped serves to discard old notes.
    std::string Trace() { return scripts.Run("local text = trace; trace = ''; return text").ToString(); }
    void AwaitPanel(const std::string& name) {
        ASSERT_TRUE(engine.RunUntil([&] { return ui.CheckUIExist(name); }));
    }

    const Vector2 middle{360, 640};
};

// The trace shows how parameters are passed: two values give open2, a lone nil keeps the two of
// the opening before, and no argument gives open0. OnInit runs once, while a repeated open or
// close is carried out again. Closing unknown names does nothing.
TEST_F(PanelsTest, APanelGoesThroughItsStatesAndRepeatsOpenAndClose) {
    scripts.Run(R"(
        local ui = UIMgr.Inst
        ui:OpenUIByName("Shop", 1, "two")
        ui:OpenUIByName("Shop", nil)
        ui:OpenUIByName("Shop")
        ui:CloseUIByName("Shop")
        ui:CloseUIByName("Shop", true)
        ui:CloseUIByName("Unknown", "Other")
    )");
    EXPECT_EQ(Trace(),
              "Shop.init Shop.open2 opened Shop.open2 opened Shop.open0 opened Shop.close closed Shop.close closed ");
    EXPECT_TRUE(ui.CheckUIExist("Shop") && !ui.CheckUIOpen("Shop"));

    // The panel already exists, so even the asynchronous opening takes place at once. Deletion
    // closes an open panel first, and an error in Clear is logged without keeping OnClear and the
    // deleted event from running.
    ui.AsynOpenUIByName("Shop");
    const Ref<UIBase> panel = ui.GetUIByName("Shop");
    scripts.Run("clearFails = true; UIMgr.Inst:DeleteUIByName('Shop')");
    engine.Frame();
    EXPECT_EQ(Trace(), "Shop.open0 opened Shop.close closed Shop.clear deleted ");
    EXPECT_EQ(log.TakeErrors("Error:ZarnHotFix.Shop.Clear\n"), 1);
    // The reference held since before the deletion now tests as false, because the object behind
    // it is destroyed.
    EXPECT_FALSE(panel || ui.CheckUIExist("Shop"));
}

// The first patch drops the node parameter before the panel exists, and the second takes any
// number of arguments while the panel is alive. Both must be called, and the wrapper must still
// hand the parameters on to the old method.
TEST_F(PanelsTest, APatchWithOtherParametersIsWhatThePanelCalls) {
    scripts.Run("local Bag = typeof('Bag') function Bag:OnInit() note('patched.init') end");
    ui.OpenUIByName("Bag");
    EXPECT_EQ(Trace(), "patched.init Bag.open0 opened ");

    scripts.Run(
        "local Bag = typeof('Bag') local old = Bag.OnOpen "
        "Bag.OnOpen = function(self, ...) note('wrapped') old(self, ...) end");
    ui.OpenUIByName("Bag");
    EXPECT_EQ(Trace(), "wrapped Bag.open0 opened ");
}

TEST_F(PanelsTest, OnlyABuiltInPanelKeepsItsScriptObjectAcrossADeletion) {
    // Counts constructor calls over two rounds of opening and deleting: 1 for Menu, whose script
    // object is used again, and 2 for Shop. The frame completes a deletion before the next
    // opening.
    for (const auto& [name, objects] : {std::pair("Menu", 1), {"Shop", 2}}) {
        scripts.Run("made = 0");
        for (int round = 0; round < 2; ++round) {
            ui.OpenUIByName(name);
            ui.DeleteUIByName(name);
            engine.Frame();
        }
        EXPECT_EQ(scripts.Get<int>("made"), objects) << name;
    }
}

TEST_F(PanelsTest, RequestsDuringALoadJoinItAndTheLastOfOpenAndCloseWins) {
    // Requests that arrive while the first opening still loads, with the expected trace. The
    // panel's name goes in front and replaces each @, so ".init @.open0" becomes "Shop.init
    // Shop.open0". A close cancels the opening and its callback; opening again after it plays both
    // openings. A synchronous opening ends the load before it returns. A deletion lifts the ban on
    // clicks, and a later load brings the panel without opening it.
    const std::pair<const char*, const char*> cases[] = {
        {"ui:CloseUIByName(name)", ".init "},
        {"ui:CloseUIByName(name); ui:AsynOpenUIByName(name, nil, 1)", ".init @.open0 first opened @.open1 opened "},
        {"ui:OpenUIByName(name, 1); note('returned')", ".init @.open0 first opened @.open1 opened returned "},
        {"ui:DeleteUIByName(name); assert(not ui.isBannedClick); ui:LoadUIByName(name, function() note('loaded') end)",
         ".init loaded "},
    };
    for (const std::string name : {"Shop", "Menu"}) {
        for (const auto& [requests, expected] : cases) {
            SCOPED_TRACE(name + ": " + requests);
            scripts.Set("name", name);
            scripts.Run(std::string("local ui = UIMgr.Inst; ui:AsynOpenUIByName(name, function() note('first') end); "
                                    "assert(ui.isBannedClick); ") +
                        requests);
            AwaitPanel(name);
            // Two more frames bring out late notes, which would then show up in the trace. The
            // deletion writes notes of its own, and the Trace() at the end of the loop discards
            // them.
            engine.Frames(2);
            EXPECT_EQ(Trace(), name + Strings::Replace(expected, "@", name));
            EXPECT_FALSE(ui.isBannedClick());
            ui.DeleteUIByName(name);
            engine.Frame();
            Trace();
        }
    }
}

// One synchronous and two asynchronous attempts give three errors. The ban on clicks has to end
// after a failed load too, and the second asynchronous attempt shows that the failure does not
// block a new request.
TEST_F(PanelsTest, AMissingTemplateLeavesNothingBehind) {
    ui.OpenUIByName("Missing");
    EXPECT_FALSE(ui.isBannedClick());
    for (int attempt = 0; attempt < 2; ++attempt) {
        ui.AsynOpenUIByName("Missing", [](const Ref<UIBase>&) { FAIL() << "there is no panel"; });
        ASSERT_TRUE(engine.RunUntil([&] { return !ui.isBannedClick(); }));
    }
    EXPECT_EQ(log.TakeErrors("The panel Missing has no template"), 3);
    log.TakeErrors("issing");
    EXPECT_FALSE(ui.CheckUIExist("Missing"));
    ui.SetUIVisible("Missing", true);
    EXPECT_EQ(log.TakeErrors("Missing未创建"), 1);
}

// CloseAllUI passes over the resident Menu and the excluded Bag, so only Shop closes.
// ForceCloseAllUI ignores residence but honours its list, which leaves Menu to be closed.
TEST_F(PanelsTest, BulkOperationsSpareResidentsAndExclusionsAndSurviveAPanelDeletingItself) {
    for (const char* name : {"Shop", "Menu", "Bag"}) ui.OpenUIByName(name);
    scripts.Run("trace = ''; UIMgr.Inst:GetUIByName('Menu').resident = true; UIMgr.Inst:CloseAllUI('Bag')");
    EXPECT_EQ(Trace(), "Shop.close closed ");
    ui.ForceCloseAllUI({"Shop", "Bag"});
    EXPECT_EQ(Trace(), "Menu.close closed ");

    // Bag deletes itself from within its own OnClose while DeleteAllUI is at work. The inner
    // deletion ends before the outer close does, hence "deleted" before "closed", and Bag is
    // cleared just once. Shop was closed already and goes straight to clear.
    scripts.Run("function onClose() UIMgr.Inst:DeleteUIByName('Bag') end");
    ui.DeleteAllUI();
    EXPECT_EQ(Trace(), "Shop.clear deleted Bag.close Bag.clear deleted closed ");

    // With appQuit set, even the forced deletion of Menu runs without a single note from a script
    // or an event.
    HotScriptMgr::appQuit = true;
    ui.OpenUIByName("Shop");
    ui.ForceDeleteAllUI();
    EXPECT_FALSE(ui.CheckUIExist("Menu"));
    EXPECT_EQ(Trace(), "");
}

TEST_F(PanelsTest, LayersAndThenTheOrderOfOpeningDecideWhatIsSeenAndHit) {
    DrawHeadless();
    // Runs a frame first, so that hit and pixel both reflect the last change.
    const auto front = [&] {
        engine.Frame();
        return std::pair(Tools::RaycastUI(middle)->name(), PixelAt(360, 640).ToString());
    };
    const std::pair<std::string, std::string> shop{"Shop", "#FF0000FF"}, bag{"Bag", "#0000FFFF"};
    ui.OpenUIByName("Shop");
    ui.OpenUIByName("Bag");
    EXPECT_EQ(front(), bag);
    ui.OpenUIByName("Shop");
    EXPECT_EQ(front(), shop);
    // On the same layer the panel opened last is in front. Once Bag lies on Center1, reopening
    // Shop no longer covers it. Hiding Bag uncovers Shop, though Bag still counts as open.
    ui.SetUILayer("Bag", UILayer::Center1);
    ui.OpenUIByName("Shop");
    EXPECT_EQ(front(), bag);
    EXPECT_EQ(ui.GetUIByName("Bag")->node()->parent()->GetComponent<Canvas>()->sortingOrder(), 6);
    ui.SetUIVisible("Bag", false);
    EXPECT_EQ(front(), shop);
    EXPECT_TRUE(ui.CheckUIOpen("Bag"));
}

// Bag has no layer of its own and lands on Center. It must stay in front although Shop, on Low, is
// opened after it.
TEST_F(PanelsTest, APanelWithoutALayerCoversOneOnALowerLayerOpenedLater) {
    DrawHeadless();
    ui.SetUILayer("Shop", UILayer::Low);
    ui.OpenUIByName("Bag");
    ui.OpenUIByName("Shop");
    engine.Frame();
    EXPECT_EQ(ui.GetUIByName("Bag")->node()->parent()->name(), "Center");
    EXPECT_EQ(Tools::RaycastUI(middle)->name(), "Bag");
    EXPECT_EQ(PixelAt(360, 640).ToString(), "#0000FFFF");
}

TEST_F(PanelsTest, TheWorldIsBlockedUnderThePointerAndWhileAPanelLoads) {
    ui.OpenUIByName("Shop");
    // The click also moves the pointer. With it in the corner, beside the panel, the middle counts
    // as free although Shop lies there; only with the pointer on the panel is the world blocked.
    // The tag then lets the ray pass through.
    hand.Click({5, 5});
    EXPECT_FALSE(Tools::IsBlockedByUI(middle)) << "the pointer itself is not over the UI";
    hand.Click(middle);
    EXPECT_TRUE(Tools::IsBlockedByUI(middle));
    Tools::SetTag(ui.GetUIByName("Shop"), "UIRayPenetrate");
    EXPECT_FALSE(Tools::IsBlockedByUI(middle));

    // While Bag loads, a mask covers the screen, so even the corner that was free before is
    // blocked.
    ui.AsynOpenUIByName("Bag");
    EXPECT_TRUE(Tools::IsBlockedByUI({5, 5}));
    EXPECT_EQ(Tools::RaycastUI(middle)->name(), "Mask");
    EXPECT_THAT(ui.WorldPointToScreen(ui.ScreenPointToUI({100, 200}).xy()), IsNear(Vector2{100, 200}));
}

TEST_F(PanelsTest, A2DViewShowsItsLayerAndFollowsAResize) {
    DrawHeadless();
    int resizes = 0;
    ui.canvasSizeChanged.Add([&] { ++resizes; });
    ui.OpenUIByName("View");
    // The camera draws nothing but its green background, so green at the middle means that its
    // picture reaches the panel.
    ui.Get2DCameraByLayer(18)->backgroundColor = Color{0, 1, 0, 1};
    engine.Frames(2);
    EXPECT_THAT(PixelAt(360, 640), LooksLike(Color{0, 1, 0, 1}));

    const Ref<UI2DRawImage> image = ui.GetUIByName("View")->GetComponent<UI2DRawImage>();
    const Ref<Texture> before = image->texture();
    Screen::SetSize(400, 400);
    engine.Frames(3);
    // One change of size raises one event. The old texture is destroyed, and view and camera must
    // share the new one, or the view would show a picture that is no longer drawn.
    EXPECT_EQ(resizes, 1);
    EXPECT_FALSE(before);
    EXPECT_EQ(image->texture(), ui.Get2DCameraByLayer(18)->targetTexture);
    EXPECT_THAT(PixelAt(200, 200), LooksLike(Color{0, 1, 0, 1}));
    EXPECT_FALSE(ui.Get2DCameraByLayer(7));
}

TEST_F(PanelsTest, A2DViewWithoutACameraStillFollowsAResize) {
    // The camera is destroyed before the panel opens, so the view has to make its texture without
    // one, give it the new size of 400 by 300 after the resize, and not bring a camera back.
    Object::DestroyImmediate(ui.Get2DCameraByLayer(20)->sceneObject());
    ui.OpenUIByName("Blind");
    engine.Frames(2);
    const Ref<UI2DRawImage> image = ui.GetUIByName("Blind")->GetComponent<UI2DRawImage>();
    ASSERT_TRUE(image->texture());

    Screen::SetSize(400, 300);
    engine.Frames(3);
    ASSERT_TRUE(image->texture());
    EXPECT_EQ(image->texture()->width(), 400);
    EXPECT_EQ(image->texture()->height(), 300);
    EXPECT_FALSE(ui.Get2DCameraByLayer(20));
}

}  // namespace
}  // namespace Zarn::Testing
