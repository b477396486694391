#include "content/AppPath.h"
#include "content/update/DownLoadMgr.h"
#include "content/update/HotUpdateMgr.h"
#include "core/SeverData.h"
#include "platform/base/Files.h"
#include "platform/base/crypto/Ed25519.h"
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
    /// Both kinds ahead of the package, with two files each.
    void ServeRelease(int version) {
        const std::string v = std::to_string(version);
        for (const char* file : {"asset", "news", "table", "rules"}) Serve(file, file + (" of " + v));
        Serve("AssetsMD5.txt", Line("asset", "asset of " + v) + Line("news", "news of " + v));
        Serve("ConfigMD5.txt", Line("table", "table of " + v) + Line("rules", "rules of " + v));
        Serve("HotVersions.txt", Format("{0}\n{0}\n1\n0\n", version));
    }
    void ExpectRelease(int version) {
        for (const char* file : {"asset", "news", "table", "rules"})
            EXPECT_EQ(Files::Read(Writable(file)), file + (" of " + std::to_string(version)));
        EXPECT_EQ(update.AssetVersionCode(), version);
        EXPECT_EQ(update.ConfigVersionCode(), version);
    }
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
    server.AnswerOnce("AssetsMD5.txt", {.status = 503});
    server.AnswerOnce("ConfigMD5.txt", {.ending = Reply::Stall});
    update.Init();
    ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }, 0.01));

    EXPECT_THAT(server.TakeRequests(),
                ElementsAre("HotVersions.txt", "ReleaseProof.txt", "AssetsMD5.txt", "AssetsMD5.txt", "AssetsMD5.txt",
                            "ConfigMD5.txt", "ConfigMD5.txt", "asset", "table", "HotVersions.txt"));
    EXPECT_EQ(log.TakeErrors("stalled"), 1);
    // The start-up screen keeps showing the check while it waits.
    EXPECT_THAT(progress, ElementsAre("Examine 1/1", "Examine 0/1", "Examine 0/1", "Examine 0/1", "Examine 0/1",
                                      "Examine 0/2", "Examine 1/2", "Examine 2/2", "HotUpdate 0/3", "HotUpdate 1/3",
                                      "HotUpdate 2/3", "HotUpdate 3/3"));
    EXPECT_EQ(log.TakeErrors(server.url() + "AssetsMD5.txt"), 2);
    EXPECT_EQ(Files::Read(Writable("asset")), "new asset");
    EXPECT_EQ(Files::Read(Writable("table")), "new rows");
    EXPECT_EQ(update.AssetVersionCode(), 101);
    EXPECT_EQ(update.ConfigVersionCode(), 101);
}

TEST_F(HotUpdateTest, AListThatArrivesWrongWithASuccessIsFetchedAgainUntilTheReleaseRunsWhole) {
    ServeRelease(101);
    for (const char* list : {"AssetsMD5.txt", "ConfigMD5.txt"}) {
        const std::string whole = Files::Read(package / "served" / list);
        const std::string wrong[]{"", "<html>Log in to this network</html>", "\xEF\xBB\xBF",
                                  whole.substr(0, whole.size() - 5), whole.substr(0, whole.find('\n') + 1)};
        for (const std::string& body : wrong) {
            SCOPED_TRACE(list + (": " + body));
            for (const char* file : {"asset", "news", "table", "rules"}) Files::Delete(Writable(file));
            server.AnswerOnce(list, {.body = body});
            const int before = completions;
            update.Init();
            ASSERT_TRUE(engine.RunUntil([&] { return completions > before; }, 0.01));

            EXPECT_EQ(std::ranges::count(server.TakeRequests(), list), 2);
            EXPECT_EQ(log.TakeErrors(server.url() + list), 1);
            ExpectRelease(101);
        }
    }
}

TEST_F(HotUpdateTest, WithoutAWholeVersionFileAndItsProofTheInstalledReleaseRunsWhole) {
    ServeRelease(101);
    const auto proofOf = [&](const std::string& versions, const std::string& key) {
        return ReleaseProof::Of(versions, Files::Read(package / "served/AssetsMD5.txt"),
                                Files::Read(package / "served/ConfigMD5.txt"))
            .Signed(key);
    };
    const struct {
        const char* file;
        Reply reply;
    } rows[]{
        {"HotVersions.txt", {.body = "101\n"}},
        {"HotVersions.txt", {.body = "<html>Log in to this network</html>"}},
        {"ReleaseProof.txt", {.status = 404}},
        {"ReleaseProof.txt", {.body = "<html>Log in to this network</html>"}},
        {"ReleaseProof.txt", {.body = proofOf("101\n101\n1\n0\n", Ed25519::GeneratePrivateKey())}},
        {"ReleaseProof.txt", {.body = proofOf("102\n102\n1\n0\n", package.order.privateKey)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file + (" " + row.reply.body.value_or("404")));
        server.AnswerOnce(row.file, row.reply);
        ASSERT_TRUE(RunUpdate());
        EXPECT_THAT(server.TakeRequests(), testing::Not(testing::Contains(testing::HasSubstr("MD5"))));
        EXPECT_EQ(log.TakeErrors(server.url() + row.file), 1);
        EXPECT_EQ(AppPath::OutsideAsset.Count(), 0);
        EXPECT_EQ(update.AssetVersionCode(), 100);
        EXPECT_EQ(update.ConfigVersionCode(), 100);
    }
    ASSERT_TRUE(RunUpdate());
    ExpectRelease(101);
}

TEST_F(HotUpdateTest, AServerThatSwitchesReleaseDuringAPassEndsItAtTheNewReleaseWhole) {
    // The version file, the proof and the lists of 101 reach the device; then only the files of 102 are there.
    ServeRelease(101);
    for (const char* file : {"HotVersions.txt", "ReleaseProof.txt", "AssetsMD5.txt", "ConfigMD5.txt"})
        server.AnswerOnce(file, {.body = Files::Read(package / "served" / file)});
    ServeRelease(102);
    update.Init();
    ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }, 0.01));

    const std::vector<std::string> requests = server.TakeRequests();
    EXPECT_EQ(std::ranges::count(requests, "HotVersions.txt"), 3);
    EXPECT_EQ(log.TakeErrors("The file is not the one that the list names."), 3);
    EXPECT_EQ(log.TakeErrors("---"), 0);
    ExpectRelease(102);
}

TEST_F(HotUpdateTest, AListThatComesSlowlyButSteadilyIsRead) {
    ServeRelease(101);
    const std::string list = Files::Read(package / "served/AssetsMD5.txt");
    server.AnswerOnce("AssetsMD5.txt", {.body = list, .ending = Reply::Trickle, .pieces = 9});
    update.Init();
    ASSERT_TRUE(engine.RunUntil([&] { return std::ranges::count(server.TakeRequests(), "AssetsMD5.txt") > 0; }));
    for (int piece = 0; piece < 9; ++piece) {
        engine.Frame(1);
        server.SendPiece();
        engine.Idle(0.05);
    }
    ASSERT_TRUE(Until([&] { return completions > 0; }));
    ExpectRelease(101);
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
