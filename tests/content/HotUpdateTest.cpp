#include "content/AppPath.h"
#include "content/update/DownLoadMgr.h"
#include "content/update/HotUpdateMgr.h"
#include "core/SeverData.h"
#include "platform/base/Files.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Format.h"
#include "platform/device/display/Input.h"
#include "support/FaultyServer.h"
#include "support/UITest.h"
#include "ui/dialogs/QuitBoxes.h"

namespace Zarn::Testing {
namespace {

using Reply = FaultyServer::Reply;

/// The package has the versions 100, 100, 1 and 0.
class HotUpdateTest : public UITest {
protected:
    HotUpdateTest() {
        Start();
        SeverData::HotUpdateUrl = server.url();
        SeverData::MaintenanceUrl = login.url() + "maintenance";
        SeverData::NetBaseUrl = login.url();
        update.hotUpdateComplete.Add([this] { ++completions; });
        update.progressUpdate.Add([this](HotUpdateMgr::HotState state, int current, int total, const std::string&) {
            progress.push_back(Format("{0} {1}/{2}", Value(state).ToString(), current, total));
        });
        Serve("HotVersions.txt", "101\n100\n1\n0\n");
    }
    ~HotUpdateTest() override {
        log.TakeErrors("/files/HotVersions.txt");
        log.TakeErrors("404");  // This login server takes no statistics.
    }

    /// A version file or a list comes with the proof of what is served now, as a publisher's packer would make it.
    void Serve(const std::string& path, const std::string& bytes) {
        Files::Write(package / "served" / path, bytes);
        if (path.ends_with(".txt")) Prove();
    }
    void Prove() {
        const auto served = [&](const char* file) {
            return Files::Exists(package / "served" / file) ? Files::Read(package / "served" / file) : "";
        };
        try {
            const ReleaseProof proof =
                ReleaseProof::Of(served("HotVersions.txt"), served("AssetsMD5.txt"), served("ConfigMD5.txt"));
            Files::Write(package / "served/ReleaseProof.txt", proof.Signed(package.order.privateKey));
        } catch (const FormatError&) {
            Files::Delete(package / "served/ReleaseProof.txt");
        }
    }
    static std::string Line(const std::string& path, const std::string& bytes) {
        return path + "\t" + Md5::Of(bytes) + "\n";
    }
    std::filesystem::path Writable(const std::string& path) const { return package.storage() / "files" / path; }
    /// Slowly, so that no request times out.
    bool Until(const Callback<bool()>& done) { return engine.RunUntil(done, 0.0005); }
    bool RunUpdate() {
        const int before = completions;
        update.Init();
        return Until([&] { return completions > before; });
    }

    FaultyServer server{package / "served"};
    FaultyServer login;
    HotUpdateMgr& update = HotUpdateMgr::Inst();
    std::vector<std::string> progress;
    int completions = 0;
};

TEST_F(HotUpdateTest, FetchesOnlyWhatNeitherThePackageNorTheDeviceHas) {
    Serve("AssetsMD5.txt", Files::Read(package.content() / "AssetsMD5.txt") + Line("kept", "same") +
                               Line("（new/a #1", "fresh") + Line("unreadable", "fresh too") +
                               Line("zarnhotfix_pdb.ab", "symbols"));
    Serve("new/a #1", "fresh");
    Serve("unreadable", "fresh too");
    Files::Write(Writable("kept"), "same");
    // A file that can be opened, but whose first read fails, whoever reads it.
    std::filesystem::create_symlink("/proc/self/mem", Writable("unreadable"));
    login.AnswerOnce("maintenance", {.body = R"({"data": {"msg": " 　 "}})"});
    ASSERT_TRUE(RunUpdate());

    EXPECT_THAT(server.TakeRequests(), ElementsAre("HotVersions.txt", "ReleaseProof.txt", "AssetsMD5.txt",
                                                   "new/a%20%231", "unreadable", "HotVersions.txt"));
    EXPECT_THAT(AppPath::OutsideAsset.hashSet, testing::UnorderedElementsAre("kept", "new/a #1", "unreadable"));
    EXPECT_EQ(Files::Read(Writable("new/a #1")), "fresh");
    EXPECT_EQ(Files::Read(Writable("unreadable")), "fresh too");
    EXPECT_EQ(log.TakeErrors("files/unreadable"), 1);
    EXPECT_THAT(progress,
                ElementsAre("Examine 1/1", "Examine 0/1", "Examine 0/6", "Examine 3/6", "Examine 4/6", "Examine 5/6",
                            "HotUpdate 0/3", "HotUpdate 1/3", "HotUpdate 2/3", "HotUpdate 3/3"));
    EXPECT_EQ(update.AssetVersionCode(), 101);
    EXPECT_THAT(login.TakeRequests(), testing::Contains(testing::StartsWith("loadingStart ")));
}

TEST_F(HotUpdateTest, ABadDownloadIsRetriedAndNeverReplacesTheOldCopy) {
    Serve("AssetsMD5.txt", "file\t" + Md5::Of("new bytes") + "\r\n");
    Serve("file", "new bytes");
    Files::Write(Writable("file"), "old");
    const Reply faults[]{{.ending = Reply::Cut}, {.body = "bad bytes"}, {.status = 500}, {.ending = Reply::Stall}};
    for (const Reply& fault : faults) server.AnswerOnce("file", fault);

    update.Init();
    for (const Reply& fault : faults) {
        if (fault.ending == Reply::Stall) {
            ASSERT_TRUE(
                Until([&] { return DownLoadMgr::Inst().DownLoadFile(server.url() + "file", "")->Progress() > 0; }));
            engine.Frame(31);
        }
        ASSERT_TRUE(Until([&] { return log.TakeErrors("下载错误") > 0; }));
        EXPECT_EQ(Files::Read(Writable("file")), "old");
        EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(Writable(""))), 1);
        engine.Frame(2.01);
    }
    ASSERT_TRUE(Until([&] { return completions > 0; }));
    EXPECT_EQ(Files::Read(Writable("file")), "new bytes");
}

TEST_F(HotUpdateTest, ADownloadThatCannotStartOrFindsTheDiskFullIsRetriedAndOnlyThenTheUpdateEnds) {
    Serve("AssetsMD5.txt", Line("sub/file", "new bytes"));
    Serve("sub/file", "new bytes");
    // A file where the download's folder must go: the download fails before it is sent.
    Files::Write(Writable("sub"), "in the way");
    update.Init();
    ASSERT_TRUE(Until([&] { return log.TakeErrors("下载错误") > 0; }));
    EXPECT_THAT(server.TakeRequests(), ElementsAre("HotVersions.txt", "ReleaseProof.txt", "AssetsMD5.txt"));

    Files::Delete(Writable("sub"));
    Files::CreateFolder(Writable("sub"));
    std::filesystem::create_symlink("/dev/full", Writable("sub/file.zarn-partial"));
    engine.Frame(2.01);
    ASSERT_TRUE(Until([&] { return log.TakeErrors("下载错误") > 0; }));
    EXPECT_THAT(server.TakeRequests(), ElementsAre("sub/file"));
    EXPECT_FALSE(Files::Exists(Writable("sub/file")));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(update.AssetVersionCode(), 100);

    engine.Frame(2.01);
    ASSERT_TRUE(Until([&] { return completions > 0; }));
    EXPECT_EQ(Files::Read(Writable("sub/file")), "new bytes");
    EXPECT_EQ(update.AssetVersionCode(), 101);
}

TEST_F(HotUpdateTest, TheNoticeAndTheServersVersionFileAreGivenTenSeconds) {
    login.AnswerOnce("maintenance", {.body = R"({"data": {"msg": "closed"}})", .ending = Reply::Stall});
    server.AnswerOnce("HotVersions.txt", {.ending = Reply::Stall});
    // Frames that take no time between the steps, so that each request is sent at the time that the test counts from.
    update.Init();
    engine.Frame(9.9);
    engine.Idle(0.1);
    EXPECT_THAT(progress, ElementsAre("Examine 1/1"));
    engine.Frame(0.2);
    ASSERT_TRUE(engine.RunUntil([&] { return progress.size() > 1; }));
    EXPECT_THAT(progress, ElementsAre("Examine 1/1", "Examine 0/1"));

    // The version file's time counts silence: from the half of it that comes before the server falls silent.
    ASSERT_TRUE(engine.RunUntil([&] { return !server.TakeRequests().empty(); }));
    engine.Idle(0.2);
    engine.Frame(9.9);
    engine.Idle(0.1);
    EXPECT_EQ(log.TakeErrors("stalled"), 0);
    engine.Frame(0.2);
    ASSERT_TRUE(engine.RunUntil([&] { return log.TakeErrors("stalled") > 0; }));
    ASSERT_TRUE(Until([&] { return completions > 0; }));
    EXPECT_EQ(update.AssetVersionCode(), 100);
}

TEST_F(HotUpdateTest, PathsThatCouldLeaveTheFolderAreRefused) {
    std::string list;
    for (const char* path : {"../preferences.json", "/etc/x", "a/../../b", "", "a\\b", "a\rb"}) list += Line(path, "x");
    Serve("AssetsMD5.txt", list);
    Files::Write(Writable("left/over.zarn-partial"), "of a killed run");
    ASSERT_TRUE(RunUpdate());
    EXPECT_EQ(log.TakeErrors("refused"), 6);
    EXPECT_EQ(AppPath::OutsideAsset.Count(), 0);
    EXPECT_EQ(update.AssetVersionCode(), 101);
    EXPECT_TRUE(std::filesystem::is_empty(Writable("left")));
}

TEST_F(HotUpdateTest, AStrangePageCountsAsNoServerAndAVersionIsLoggedInItsTwoParts) {
    server.AnswerOnce("HotVersions.txt", {.body = "<html>Log in to this network</html>"});
    login.AnswerOnce("maintenance", {.body = "<html>"});
    ASSERT_TRUE(RunUpdate());
    EXPECT_EQ(log.TakeErrors("version file"), 1);
    EXPECT_THAT(server.TakeRequests(), ElementsAre("HotVersions.txt"));

    Serve("HotVersions.txt", "100000000012345 \r\n102\n1\n0");
    Serve("AssetsMD5.txt", Files::Read(package.content() / "AssetsMD5.txt"));
    Serve("ConfigMD5.txt", Line("table", "rows"));
    Serve("table", "rows");
    ASSERT_TRUE(RunUpdate());
    EXPECT_EQ(update.AssetVersionCode(), 100000000012345);
    EXPECT_EQ(update.ConfigVersionCode(), 102);
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("服务器资源:bundleVersionCode:1000  bundleUnixTime:12345"));
}

TEST_F(HotUpdateTest, AServerListThatFailsIsFetchedAgainUntilBothKindsAreAtTheServersRelease) {
    Serve("HotVersions.txt", "101\n101\n1\n0\n");
    Serve("AssetsMD5.txt", Line("asset", "new asset"));
    Serve("ConfigMD5.txt", Line("table", "new rows"));
    Serve("asset", "new asset");
    Serve("table", "new rows");
    server.AnswerOnce("AssetsMD5.txt", {.status = 404});
    server.AnswerOnce("ConfigMD5.txt", {.ending = Reply::Stall});
    update.Init();
    ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }, 0.01));

    EXPECT_THAT(server.TakeRequests(),
                ElementsAre("HotVersions.txt", "ReleaseProof.txt", "AssetsMD5.txt", "AssetsMD5.txt", "ConfigMD5.txt",
                            "ConfigMD5.txt", "asset", "table", "HotVersions.txt"));
    EXPECT_EQ(log.TakeErrors("stalled"), 1);
    // The start-up screen keeps showing the check while it waits.
    EXPECT_THAT(progress,
                ElementsAre("Examine 1/1", "Examine 0/1", "Examine 0/1", "Examine 0/1", "Examine 0/2", "Examine 1/2",
                            "Examine 2/2", "HotUpdate 0/3", "HotUpdate 1/3", "HotUpdate 2/3", "HotUpdate 3/3"));
    EXPECT_EQ(Files::Read(Writable("asset")), "new asset");
    EXPECT_EQ(Files::Read(Writable("table")), "new rows");
    EXPECT_EQ(update.AssetVersionCode(), 101);
    EXPECT_EQ(update.ConfigVersionCode(), 101);
}

TEST_F(HotUpdateTest, TheCodesAreTheServersOnceAPassLeavesTheDeviceAtItsLists) {
    std::vector<std::string> codes;
    update.versionCall.Add([&] {
        codes.push_back(
            Format("{0}-{1}-{2}", update.AssetVersionCode(), update.ConfigVersionCode(), update.AdviseVersionCode()));
    });
    // Only the configs are ahead, so only their code moves.
    Serve("HotVersions.txt", "100\n102\n1\n0\n");
    Serve("ConfigMD5.txt", Line("table", "rows"));
    Serve("table", "rows");
    for (int launch = 0; launch < 2; ++launch) ASSERT_TRUE(RunUpdate());

    EXPECT_THAT(codes, ElementsAre("100-100-1", "100-102-1", "100-100-1", "100-102-1"));
    EXPECT_THAT(server.TakeRequests(),
                ElementsAre("HotVersions.txt", "ReleaseProof.txt", "ConfigMD5.txt", "table", "HotVersions.txt",
                            "HotVersions.txt", "ReleaseProof.txt", "ConfigMD5.txt"));
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("包外资源最新 不需要热更"));
    // The device's own version file is still asked for under its bare path, and refused.
    EXPECT_EQ(log.TakeErrors("/files/HotVersions.txt"), 2);
}

TEST_F(HotUpdateTest, TheOptionalUpdateWaitsForThePlayerAndHoldsBackTheBackKey) {
    const auto backKeyAsksToQuit = [&] {
        hand.Hit(Key::Escape);
        return UIQuitBox::quitObj && UIQuitBox::quitObj->activeSelf();
    };
    Serve("HotVersions.txt", "100\n100\n2\n0");
    update.Init();
    ASSERT_TRUE(Until(&UIAdviseQuitBox::CheckShow));
    engine.Run({.seconds = 1});
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(backKeyAsksToQuit());

    Click(UIAdviseQuitBox::quitObj->name(), "ContinueBtn");
    ASSERT_TRUE(Until([&] { return completions > 0; }));
    EXPECT_TRUE(backKeyAsksToQuit());
}

TEST_F(HotUpdateTest, TwoDownloadsOfOneAddressShareARequest) {
    Serve("file", "bytes");
    std::vector<bool> results;
    for (const char* name : {"first", "ignored"})
        DownLoadMgr::Inst().DownLoadFile(server.url() + "file", Writable(name), {},
                                         [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(Until([&] { return !results.empty(); }));
    EXPECT_THAT(results, ElementsAre(true, true));
    EXPECT_THAT(server.TakeRequests(), ElementsAre("file"));
    EXPECT_FALSE(Files::Exists(Writable("ignored")));
}

}  // namespace
}  // namespace Zarn::Testing
