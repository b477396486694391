/*
 * Starts the sample game frame by frame and checks the screens, texts and log entries that come of
 * it. Each test calls `app.Install` and then `FirstFrame`, which loads the main scene; a test that
 * changes the package adds its files before both. From there `Until` and `UntilOpen` step the
 * engine until a condition holds, and `TextOf` reads what a panel shows at that moment. The log
 * watch of the base fixture is shared by all steps, so an expected error has to be taken out of it
 * before the test ends.
 */
#include "content/AudioMgr.h"
#include "content/LanguageMgr.h"
#include "content/update/HotUpdateMgr.h"
#include "core/LogOut.h"
#include "core/SeverData.h"
#include "core/tools/Tools.h"
#include "net/sdk/AbroadSdkHelper.h"
#include "net/sdk/StandInActivity.h"
#include "platform/assets/Resources.h"
#include "platform/base/Files.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/device/Device.h"
#include "platform/device/Package.h"
#include "script/HotScriptMgr.h"
#include "startup/Main.h"
#include "support/SampleApp.h"
#include "support/UITest.h"

namespace Zarn::Testing {
namespace {

class StartupTest : public UITest {
protected:
    // Runs before the base fixture destroys its log watch, so errors that name this file do not
    // count as unexpected.
    ~StartupTest() override { log.TakeErrors("/files/HotVersions.txt"); }

    // Everything here has to be in place before the scene loads, because the frame at the end
    // already runs the startup code. The device language is set to English since the tests compare
    // English texts.
    void FirstFrame() {
        app.package.Install();
        Device::facts.language = SystemLanguage::English;
        StandInActivity::Install();
        AbroadSdkHelper::InstallAtFirstScene();
        Resources::LoadScene("Main");
        engine.Frame();
    }
    /// Slowly, so that no request times out.
    bool Until(const Callback<bool()>& done) { return engine.RunUntil(done, 0.0005); }
    // An open panel is not enough: the wait goes on until clicks are no longer banned, so that a
    // caller may click straight after it.
    bool UntilOpen(const std::string& panel) {
        return Until([&] { return ui.CheckUIOpen(panel) && !ui.isBannedClick(); });
    }
    static std::string TextOf(const std::string& panel, std::string_view path) {
        return In<CanvasText>(panel, path)->text();
    }

    SampleApp app;
};

TEST_F(StartupTest, TheSampleLogsInAsksBuysAndSwitchesLanguage) {
    app.Install();
    FirstFrame();
    EXPECT_EQ(SeverData::MaintenanceUrl, app.servers.loginUrl() + "maintenance");
    EXPECT_TRUE(AudioMgr::Inst().BGMAudioSource()->isPlaying());
    EXPECT_FALSE(Main::isTest() || LogOut::IsEnableLog() || IsShown("UIInital", "AgeTipBtn"));
    ASSERT_TRUE(UntilOpen("UILogin"));
    EXPECT_EQ(TextOf("UIInital", "VersionText"), "VERSION: 100-100-1-1");
    EXPECT_EQ(TextOf("UIInital", "Content"), "Starting the game");

    Click("UILogin", "LoginBtn");
    ASSERT_TRUE(UntilOpen("UIHome"));
    // The first entry spells out `std::pair` so that the element type of the list can be deduced.
    // The three statuses differ, so the result of one button cannot satisfy the wait for the next.
    for (const auto& [button, status] : {std::pair{"RequestBtn", "The server answered: hello 1"},
                                         {"BuyBtn", "Bought: Healing potion"},
                                         {"LanguageBtn", "已连接游戏服务器"}}) {
        Click("UIHome", button);
        EXPECT_TRUE(Until([&] { return TextOf("UIHome", "Status") == status; })) << TextOf("UIHome", "Status");
    }
    Click("UIHome", "GalleryBtn");
    ASSERT_TRUE(UntilOpen("UIGallery"));
    for (const std::string page : {"List", "Carousel", "Grid", "Drag", "Layouts", "Images", "Text"})
        Click("UIGallery", "Tabs/" + page);
    // Both texts are read after the click, so the check follows whichever language is current and
    // needs no fixed order of languages.
    for (int language = 0; language < 3; ++language) {
        Click("UIGallery", "Shown/Language");
        EXPECT_EQ(TextOf("UIGallery", "Greeting"), Tools::CLText("login.title"));
    }
    Click("UIGallery", "Effects");
    EXPECT_TRUE(UntilOpen("UIEffects"));
}

TEST_F(StartupTest, ASecondLoadReopensTheLoginAndMakesNoSecondEntry) {
    app.Install();
    FirstFrame();
    ASSERT_TRUE(UntilOpen("UILogin"));
    // Without this the wait after the second load would succeed at once, on the panel that the
    // first load opened.
    ui.CloseUIByName("UILogin");
    // Drops what the first load logged, so that the check at the end sees only entries of the
    // second.
    log.Take(LogKind::Log);
    HotScriptMgr::Inst().Init();
    ASSERT_TRUE(UntilOpen("UILogin"));
    EXPECT_THAT(log.Take(LogKind::Log), testing::Not(testing::Contains(HasSubstr("HotfixMain started"))));
}

TEST_F(StartupTest, ATestBuildWithHealthAdviceShowsItFirstAndThenItsTools) {
    // Has to come before the package is installed, since the first frame already reads the scene.
    app.package.Add(
        {{"app.json", R"({"identifier": "a.test.b", "version": "1", "buildCode": 1, "firstScene": "Main"})"},
         {"resources/Main.scene.json", R"([{"Main": {"m_healthAdvice": true, "m_skipGuide": true}}])"}});
    app.Install();
    FirstFrame();
    // The two runs bracket the moment at which the advice gives way: after 2.9 seconds it is still
    // open, after 2.9 + 0.15 = 3.05 seconds it is gone.
    engine.Run({.seconds = 2.9});
    EXPECT_TRUE(ui.CheckUIOpen("UIScreen") && !ui.CheckUIExist("UIInital"));
    engine.Run({.seconds = 0.15});
    EXPECT_FALSE(ui.CheckUIOpen("UIScreen"));
    EXPECT_TRUE(Main::isTest() && Main::skipGuide() && LogOut::IsEnableLog() && ui.CheckUIOpen("UIGMTools"));
    EXPECT_TRUE(IsShown("UIInital", "AgeTipBtn"));

    HotUpdateMgr::Inst().progressUpdate(HotUpdateMgr::HotState::HotUpdate, 3, 10, "");
    EXPECT_EQ(TextOf("UIInital", "Content"), "Downloading 3/10");
    // No new progress is reported here. The screen has to remember the last state and its numbers,
    // 3 and 10, and word them again in the new language.
    LanguageMgr::Inst().SetLanguage(GameLanguage::繁體中文);
    EXPECT_EQ(TextOf("UIInital", "Content"), "正在下載 3/10");
}

TEST_F(StartupTest, TheScreenSaysWhenTheDeviceHasNoRoomForTheUpdateInThePlayersLanguage) {
    app.Install();
    FirstFrame();
    ASSERT_EQ(TextOf("UIInital", "Content"), "Checking for updates");
    // The last argument adds a second line below the progress, and the language switch that
    // follows has to translate both lines.
    HotUpdateMgr::Inst().progressUpdate(HotUpdateMgr::HotState::HotUpdate, 1, 3, HotUpdateMgr::kDiskFullText);
    EXPECT_EQ(TextOf("UIInital", "Content"),
              "Downloading 1/3\nNo room left on the device for the update. Free some space, and it goes on.");
    LanguageMgr::Inst().SetLanguage(GameLanguage::简体中文);
    EXPECT_EQ(TextOf("UIInital", "Content"), "正在下载 1/3\n设备空间不足，无法下载更新。请清理空间，更新会自动继续。");
    // Every line of it shows, in either language.
    for (const GameLanguage language : {GameLanguage::English, GameLanguage::简体中文}) {
        LanguageMgr::Inst().SetLanguage(language);
        const auto content = In<CanvasText>("UIInital", "Content");
        EXPECT_LE(content->preferredHeight(), content->rectNode()->rect().height) << content->text();
    }
    // This report no longer carries the disk-full text, so the second line goes. The wording is
    // Chinese because the loop above ended with that language.
    HotUpdateMgr::Inst().progressUpdate(HotUpdateMgr::HotState::HotUpdate, 2, 3, "");
    EXPECT_EQ(TextOf("UIInital", "Content"), "正在下载 2/3");
    ASSERT_TRUE(UntilOpen("UILogin"));
}

TEST_F(StartupTest, AModuleThatFailsToLoadStartsNoGame) {
    app.Install();
    FirstFrame();
    // Changed after the first frame but before the module is loaded, so a startup that is already
    // under way meets a key that does not fit.
    Package::settings.modulePublicKey.assign(64, 'a');
    // `TakeErrors` removes what it counts, so the poll that finds the error also keeps it from
    // failing the test at the end.
    ASSERT_TRUE(Until([&] { return log.TakeErrors("cannot start without its script module") > 0; }));
    EXPECT_EQ(TextOf("UIInital", "Content"), "Checking for updates");
    EXPECT_THAT(log.Take(LogKind::Log), testing::Not(testing::Contains(HasSubstr("HotfixMain"))));
    log.TakeErrors("");
}

}  // namespace
}  // namespace Zarn::Testing
