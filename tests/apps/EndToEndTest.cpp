/*
 * Runs the whole player on a package built for the test, with a content server under the test's
 * control, and judges it by its log, its exit code and the requests that the server received. The
 * usual pattern is to change the package's source, install or publish it, launch until a marker
 * appears in the log, and compare. TakeRequests hands over what has come since its last call, so
 * each call also sets the starting point for the next.
 */
#include <csignal>

#include "content/ContentFiles.h"
#include "platform/assets/bundles/Archive.h"
#include "platform/base/Files.h"
#include "platform/base/text/Strings.h"
#include "platform/device/Package.h"
#include "support/EngineTest.h"
#include "support/SampleApp.h"

namespace Zarn::Testing {
namespace {

using testing::Not;

// The marker for a launch that got as far as the login panel.
constexpr const char* kStarted = "UILogin opened";

/// The errors in a player's log, but for the one that every launch has.
std::vector<std::string> ErrorsIn(const std::string& log) {
    std::vector<std::string> errors;
    for (const std::string_view line : Strings::Split(log, '\n')) {
        const bool isError = line.starts_with("[Error]") || line.starts_with("[Exception]");
        // Matched by its ending, so an error about another file or folder still counts.
        if (isError && !line.ends_with("/files/HotVersions.txt)")) errors.emplace_back(line);
    }
    return errors;
}

/// Takes a built-in resource out of a package.
void DropResource(const std::filesystem::path& package, const std::string& name) {
    const std::filesystem::path file = package / Package::kResourcesFile;
    std::map<std::string, std::string> files;
    std::string list;
    {
        // The archive is closed at the end of this block, before its file is written anew below.
        const Archive archive(file, 0);
        const std::string resources = archive.Read(*archive.Find(ContentFiles::kResourceList));
        for (const std::string_view line : Strings::Split(resources, '\n')) {
            // The name ends at the tab; in a line without one, find gives npos and the whole line
            // is the name.
            const std::string resource(line.substr(0, line.find('\t')));
            if (resource == name) continue;
            // The list has to agree with the archive: a listed name that is not found would be
            // dereferenced here.
            const Archive::Entry entry = *archive.Find(resource);
            files[std::string(entry.fileName)] = archive.Read(entry);
            // The line end goes before each line but the first, so the list gets no empty last
            // line.
            list += (list.empty() ? "" : "\n") + std::string(line);
        }
    }
    files[std::string(ContentFiles::kResourceList) + ".txt"] = list;
    Files::Write(file, Archive::Pack(files));
}

/// A release whose script reports a table's row and a texture.
void AddProbe(SampleApp& app, int release) {
    // The number goes into three places: the row's rank, the texture's width and height, and the
    // script's own text. For release 2 the log reads "script 2, table 2, texture 2", and a mixture
    // of releases would show as unequal numbers. "Probed" ends the message, so a launch that waits
    // for it has the numbers before it.
    const std::string number = std::to_string(release);
    app.package.Add({{"tables/L_hero.json", R"({"records": [{"id": 1, "rank": )" + number + "}]}"},
                     {"bundles/common/emblem.png", PngFile(release, release, Color::white())},
                     {"scripts/HotfixMain.lua", R"(
        local HotfixMain = class("HotfixMain")
        function HotfixMain:ctor()
          Log.Info(string.format("script )" + number +
                                                    R"(, table %d, texture %d. Probed",
            ConfigMgr.Inst.L_hero:GetDataByID(1).rank, ResourceMgr.Inst:LoadAsset(Texture, "emblem").width))
        end)"}});
}

TEST(EndToEndTest, AFirstLaunchRunsThePackageAlsoWithSettingsSavedWithCrLf) {
    SampleApp app;
    const std::filesystem::path settings = app.package.order.source / "resources/VersionConfig.txt";
    app.package.Add({{"resources/VersionConfig.txt", Strings::Replace(Files::Read(settings), "\n", "\r\n")}});
    app.Install();
    const std::string log = app.PlayUntil(kStarted);
    EXPECT_THAT(log, HasSubstr("HotfixMain started, release 1"));
    EXPECT_THAT(ErrorsIn(log), IsEmpty());
    // The server was asked for its release and for nothing more.
    EXPECT_THAT(app.contentServer.TakeRequests(), ElementsAre("HotVersions.txt"));
}

TEST(EndToEndTest, AnUpdateSurvivesAKillAndIsFetchedOnlyOnce) {
    SampleApp app;
    AddProbe(app, 1);
    app.Install();
    AddProbe(app, 2);
    app.Publish();

    // The answer to this one request hangs, which leaves the player in the middle of the download.
    app.contentServer.AnswerOnce("zarnhotfix_dll.ab", {.ending = FaultyServer::Reply::Stall});
    {
        const auto killed = app.Launch();
        ASSERT_TRUE(killed->WaitForOutput("[Log] common.ab")) << killed->output();
        // Waits until the server has seen the stalled request; common.ab was logged before that.
        // The player then ends with this block.
        while (std::ranges::count(app.contentServer.TakeRequests(), "zarnhotfix_dll.ab") == 0)
            std::this_thread::yield();
    }
    const std::string table = ContentFiles::ConfigFile("L_hero");
    std::string log = app.PlayUntil("Probed");
    EXPECT_THAT(log, HasSubstr("script 2, table 2, texture 2"));
    EXPECT_THAT(ErrorsIn(log), IsEmpty());
    // common.ab is missing from the list because the killed launch had already stored it. The
    // interrupted file is asked for again, followed by the table.
    EXPECT_THAT(app.contentServer.TakeRequests(), ElementsAre("HotVersions.txt", "AssetsMD5.txt", "ConfigMD5.txt",
                                                              "zarnhotfix_dll.ab", table, "HotVersions.txt"));
    // An exact count, so a leftover of the interrupted download would show as one entry too many.
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(app.package.storage() / "files")), 4);

    EXPECT_THAT(app.PlayUntil("Probed"), HasSubstr("script 2, table 2, texture 2"));
    // The lists are still compared, but no bundle or table is fetched a second time.
    EXPECT_THAT(app.contentServer.TakeRequests(), ElementsAre("HotVersions.txt", "AssetsMD5.txt", "ConfigMD5.txt"));
}

TEST(EndToEndTest, ANewerPackageOverAnOlderReleasesDownloadsServesItsOwnFilesAndFetchesNothing) {
    SampleApp app;
    AddProbe(app, 1);
    app.Install();
    AddProbe(app, 2);
    app.Publish();
    EXPECT_THAT(app.PlayUntil("Probed"), HasSubstr("script 2, table 2, texture 2"));
    // Discards the requests of the update to release 2, so that the last check sees those of the
    // final launch alone.
    app.contentServer.TakeRequests();

    // The store installs release 3 over the device, which keeps release 2's downloads, and the server has it too.
    AddProbe(app, 3);
    app.package.order.version = 102;
    app.package.Build();
    app.Publish();
    const std::string log = app.PlayUntil("Probed");
    EXPECT_THAT(log, HasSubstr("script 3, table 3, texture 3"));
    EXPECT_THAT(ErrorsIn(log), IsEmpty());
    EXPECT_THAT(app.contentServer.TakeRequests(), ElementsAre("HotVersions.txt"));
    // The old downloads are still there, so the package's files were chosen over them and did not
    // win for lack of a rival.
    EXPECT_FALSE(std::filesystem::is_empty(app.package.storage() / "files"));
}

TEST(EndToEndTest, WithoutAnyServerThePackageRuns) {
    SampleApp app;
    // The server is a temporary that is gone at the end of this statement, which leaves a URL
    // where nobody listens.
    const std::string nobody = FaultyServer().url();
    app.package.Add(
        {{"resources/VersionConfig.txt",
          "Type\t\nNetGetSeverListUrl\t" + nobody + "servers\nNetLoginUrl\t" + nobody + "\nHotUpdateUrl\t" + nobody}});
    app.Install();
    const std::string log = app.PlayUntil(kStarted);
    EXPECT_THAT(ErrorsIn(log), testing::Contains(HasSubstr("The content server gave no release. Couldn't connect to "
                                                           "server (" +
                                                           nobody +
                                                           "HotVersions.txt). The installed "
                                                           "release runs.")));
    // This is the message that no update is needed; a server that could not be reached must not be
    // taken for one that has nothing new.
    EXPECT_THAT(log, Not(HasSubstr("不需要热更")));
}

TEST(EndToEndTest, ANoticeAForcedUpdateOrAMissingSettingStopsTheStart) {
    const auto play = [](SampleApp& app) {
        // These starts are meant to stop, so there is no marker to wait for; the player ends by
        // itself after 90 frames.
        const auto player = app.Launch({"--frames", "90"});
        EXPECT_EQ(player->Wait(), 0);
        EXPECT_THAT(player->output(), Not(HasSubstr("HotfixMain")));
        return player->output();
    };
    SampleApp closed(R"({"3": "Back soon"})");
    closed.Install();
    EXPECT_THAT(ErrorsIn(play(closed)), IsEmpty());
    // The notice stops the start before the content server is asked anything.
    EXPECT_THAT(closed.contentServer.TakeRequests(), IsEmpty());

    SampleApp outdated;
    outdated.Install();
    outdated.Publish(1, 1);
    EXPECT_THAT(play(outdated), HasSubstr("需要强更"));

    // The packer refuses it, so the package is one that another tool made.
    SampleApp broken;
    broken.Install();
    // Done after Install, directly in the built package, since a new build would put the resource
    // back.
    DropResource(broken.package.order.out, "VersionConfig");
    EXPECT_THAT(ErrorsIn(play(broken)), ElementsAre(HasSubstr("VersionConfig")));
}

TEST(EndToEndTest, TheHealthAdviceComesFirst) {
    SampleApp app;
    app.package.Add({{"resources/Main.scene.json", R"([{"Main": {"m_healthAdvice": true}}])"}});
    app.Install();
    // Taken before the launch, so the time includes the player's own start; the check is a lower
    // bound and a slow machine cannot fail it.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THAT(ErrorsIn(app.PlayUntil(kStarted)), IsEmpty());
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

TEST(EndToEndTest, APlayerPassesTheOptionalUpdateAndLogsInByClickingInAWindow) {
    SampleApp app;
    app.Install();
    app.package.Add({{"scripts/Release.lua", "return 2"}});
    app.Publish(2);

    // With -displayfd 1 the X server picks a free display and prints its number once it is ready,
    // so "7" and a line end become DISPLAY=:7. Its messages are thrown away to keep them out of
    // that output, and exec lets the later signal reach the X server instead of the shell. The
    // screen is as large as the player's window, so the clicks can use the window's coordinates.
    Process screen({"sh", "-c", "exec Xvfb -displayfd 1 -screen 0 360x640x24 -nolisten tcp -noreset 2>/dev/null"});
    ASSERT_TRUE(screen.WaitForOutput("\n"));
    const std::string display = "DISPLAY=:" + std::string(Strings::Trim(screen.output()));
    // The window system and the graphics driver leak a few bytes of their own; the headless runs look for ours.
    const auto player =
        app.Launch({"--size", "360x640"}, {display, "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"});
    // Until it has had its effect: nothing tells when a panel has been laid out.
    const auto click = [&](const char* x, const char* y, const char* effect) {
        // Looks at the log before each click and stops once the effect is there. With 0.2 seconds
        // after each of up to 60 clicks, it gives up after 12 seconds at the earliest.
        for (int attempt = 0; attempt < 60 && !Strings::Contains(player->output(), effect); ++attempt)
            Process({"xdotool", "mousemove", x, y, "click", "1", "sleep", "0.2"}, {display}).Wait();
        EXPECT_THAT(player->output(), HasSubstr(effect));
    };

    ASSERT_TRUE(player->WaitForOutput("服务器强更版本号")) << player->output();
    // The release is whole before anything is asked of the player.
    EXPECT_THAT(app.contentServer.TakeRequests(), ElementsAre("HotVersions.txt", "AssetsMD5.txt", "ConfigMD5.txt"));
    // The click accepts the optional update, and the log then says that the update starts.
    click("112", "388", "开始热更");
    ASSERT_TRUE(player->WaitForOutput("HotfixMain started, release 2"));
    click("180", "440", "Connected to the game server");
    player->Signal(SIGTERM);
    // The player has to close in good order on the signal, also while it is connected to the game
    // server.
    EXPECT_EQ(player->Wait(), 0) << player->output();
    screen.Signal(SIGTERM);
    screen.Wait();
}

}  // namespace
}  // namespace Zarn::Testing
