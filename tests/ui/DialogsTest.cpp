#include "content/LanguageMgr.h"
#include "net/NetworkManager.h"
#include "net/sdk/AbroadSdkHelper.h"
#include "net/sdk/StandInActivity.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/device/display/Screen.h"
#include "platform/scene/Scene.h"
#include "support/UITest.h"
#include "ui/dialogs/QuitBoxes.h"
#include "ui/dialogs/UIUrgentNotice.h"
#include "ui/dialogs/UIWait.h"

namespace Zarn::Testing {
namespace {

class DialogsTest : public UITest {
protected:
    void SetUp() override {
        Start({{"resources/Page.template.json",
                R"({"RectNode": {}, "children": [{"name": "Go", "CanvasImage": {}, "Button": {}}]})"}});
        StandInActivity::Install();
        AbroadSdkHelper::InstallAtFirstScene();
        Scene::Replace("First", {});
    }
    // Counts the visits since the last call, because Take also removes the lines it returns. That
    // is why the force box is expected to give 1 again and not 2.
    int StoreVisits() {
        return static_cast<int>(std::ranges::count(log.Take(LogKind::Log),
                                                   R"(The stand-in activity received SdkExcFunction({"func":6120}).)"));
    }
};

// The first RemoveMask comes at a count of zero and must not go below it: 0, 1, 2, 1 leaves the
// mask up, whereas -1, 0, 1, 0 would let the click through. The masked click is seen as down and
// up. After the last removal and ClearEvent, the second click reaches the button and the two
// listeners are gone.
TEST_F(DialogsTest, TheInputMaskCountsItsRequestsAndPressesAreReportedThroughIt) {
    ui.OpenUIByName("Page");
    scripts.Set("go", NodeIn("Page", "Go"));
    scripts.Run(R"(
        trace = ""
        go:GetComponent(Button).onClick:Add(function() trace = trace .. "click " end)
        UIWait.RemoveMask() UIWait.AddMask() UIWait.AddMask() UIWait.RemoveMask()
        UIForward.instance.onPointDown:Add(function() trace = trace .. "down " end)
        UIForward.instance.onPointUp:Add(function() trace = trace .. "up " end)
    )");
    Click("Page", "Go");
    scripts.Run("UIWait.RemoveMask() UIWait.ClearEvent()");
    Click("Page", "Go");
    EXPECT_EQ(scripts.Get<std::string>("trace"), "down up click ");

    // The mask stays open through CloseAllUI. SetLayer moves it to High, and the next uiForward()
    // puts it back below MaxHight, so the check of High has to come first.
    ui.CloseAllUI();
    UIWait::SetLayer(UILayer::High);
    EXPECT_EQ(UIForward::instance->node()->parent()->name(), "High");
    EXPECT_TRUE(ui.CheckUIOpen("UIForward"));
    EXPECT_EQ(UIWait::uiForward()->node()->parent()->name(), "MaxHight");
}

TEST_F(DialogsTest, AMaskPanelWithoutItsMasksNamesTheOneThatItLacks) {
    BuildBelow(nullptr, R"({"name": "Bare", "UIForward": {}, "children": [{"name": "NormalMask"}]})");
    EXPECT_EQ(log.TakeErrors("The template of Bare lacks the child WaitMask."), 1);
}

// Two reasons keep the spinner up, so SetWaitMask(false) alone does not hide it while the
// connection still waits.
TEST_F(DialogsTest, TheSpinnerTurnsWhileCodeOrTheConnectionWaits) {
    UIWait::SetWaitMask(true);
    NetworkManager::Inst().AddNetworkDelayAwait();
    // The spinner turns backwards in steps of 45 degrees. After 2 * 0.08 = 0.16 s it has made one;
    // another 10 * 0.094 = 0.94 s brings it to seven, or 315 degrees. Seven are reached only if
    // the time left over from one step counts towards the next.
    engine.Frames(2, 0.08);
    UIWait::SetWaitMask(false);
    EXPECT_TRUE(IsShown("UIForward", "WaitMask"));
    EXPECT_NEAR(NodeIn("UIForward", "WaitMask")->localEulerAngles().z, 360 - 45, 0.01);
    engine.Frames(10, 0.094);
    EXPECT_NEAR(NodeIn("UIForward", "WaitMask")->localEulerAngles().z, 360 - 315, 0.01);
    NetworkManager::Inst().ClearNetworkDelayAwait();
    EXPECT_FALSE(IsShown("UIForward", "WaitMask"));
}

// The second ShowQuitBox brings back the hidden box instead of making another: after one press of
// LeftBtn no box may be found. The box also has to outlast the change of scene.
TEST_F(DialogsTest, TheQuitBoxShowsOnceComesBackWhenHiddenAndQuitsOnlyOnTheRight) {
    UIQuitBox::ShowQuitBox();
    UIQuitBox::HideQuitBox();
    UIQuitBox::ShowQuitBox();
    Scene::Replace("Second", {});
    Click("UIQuitBox(Clone)", "LeftBtn");
    EXPECT_FALSE(SceneObject::Find("UIQuitBox(Clone)") || engine.quitRequested());
    UIQuitBox::ShowQuitBox();
    Click("UIQuitBox(Clone)", "RightBtn");
    EXPECT_TRUE(engine.quitRequested());
}

// The advising box hides the quit box without destroying it, and a second request while it is up
// keeps the first callback. Its download button leaves it open; ContinueBtn closes it and runs the
// callback once. The forcing box stays after its button too.
TEST_F(DialogsTest, TheUpdateBoxesLeadToTheStoreAndOnlyTheOptionalOneCanBePassed) {
    int continued = 0;
    UIQuitBox::ShowQuitBox();
    UIAdviseQuitBox::ShowAdviseQuitBox([&] { ++continued; });
    UIAdviseQuitBox::ShowAdviseQuitBox([] { FAIL() << "the first callback stays"; });
    EXPECT_FALSE(UIQuitBox::quitObj->activeSelf());
    Click("UIAdviseQuitBox(Clone)", "DownloadBtn");
    EXPECT_EQ(StoreVisits(), 1);
    EXPECT_TRUE(UIAdviseQuitBox::CheckShow());
    Click("UIAdviseQuitBox(Clone)", "ContinueBtn");
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(UIAdviseQuitBox::CheckShow());

    UIForceQuitBox::ShowQuitBox();
    Click("UIForceQuitBox(Clone)", "ConfirmBtn");
    EXPECT_EQ(StoreVisits(), 1);
    EXPECT_TRUE(UIForceQuitBox::CheckShow());
}

TEST_F(DialogsTest, TheNoticeShowsTheSavedLanguagesTextAndItsButtonQuits) {
    const std::string notice = R"({"1": "A", "3": "B"})";
    // The order of the cases matters, as the notice stays open between them. Content that is no
    // JSON object leaves the "B" of the first case standing, even though the language is now 1.
    // Language 2 has no entry in a valid notice, so its text becomes empty.
    const std::tuple<int, std::string, const char*> cases[] = {
        {3, notice, "B"}, {1, "not JSON", "B"}, {1, "[1]", "B"}, {2, notice, ""}};
    for (const auto& [language, content, shown] : cases) {
        LanguageMgr::Inst().SaveLanguage(static_cast<GameLanguage>(language));
        UIUrgentNotice::OpenImmediate(content);
        EXPECT_EQ(In<CanvasText>("UIUrgentNotice", "TextContent")->text(), shown) << content;
    }
    Click("UIUrgentNotice", "CloseBtn");
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(DialogsTest, EveryBuiltInScreenDrawsAtBothShapes) {
    DrawHeadless();
    const Color accent = *Color::Parse("#4FB0A5");
    // The entries run in order and clear away what the one before them left, as "health" does with
    // the wait mask and "force" with the advising box.
    const std::pair<std::string, Action> screens[] = {
        {"wait", [] { UIWait::SetWaitMask(true); }},
        {"health",
         [&] {
             UIWait::ClearAllWaitMask();
             ui.OpenUIByName("UIScreen");
         }},
        {"notice",
         [] {
             UIUrgentNotice::OpenImmediate(
                 R"({"1": "服务器维护中", "3": "The servers are being maintained until 14:00."})");
         }},
        {"quit",
         [&] {
             ui.CloseAllUI();
             UIQuitBox::ShowQuitBox();
         }},
        {"advise", [] { UIAdviseQuitBox::ShowAdviseQuitBox({}); }},
        {"force",
         [] {
             UIAdviseQuitBox::quitObj->SetActive(false);
             UIForceQuitBox::ShowQuitBox();
         }},
    };
    for (const auto& [name, show] : screens) {
        show();
        for (const int width : {640, 360}) {
            // Gives 640 by 360 and then 360 by 640. The two frames take no time, so the layout
            // follows the new size while nothing that depends on time moves on.
            Screen::SetSize(width, 1000 - width);
            engine.Frames(2, 0);
            EXPECT_GT(CountPixels(accent), 0) << name << " at width " << width;
            Screenshot("dialog-" + name + "-" + std::to_string(width));
        }
    }
}

}  // namespace
}  // namespace Zarn::Testing
