/*
 * Runs the start-up update against a content server and a login server that can be told to fail,
 * and checks what reaches the device. A pass fetches the signed version file, then the list of
 * each kind that is ahead of the package, then the listed files that are missing, and after any
 * download the version file once more. The fixture keeps the served folder and its signature in
 * step, counts completions and records progress, while the tests move the engine's clock by hand
 * to pass waits and time limits. Requests, warnings and errors are taken out of their logs when
 * read, so each check sees only what came since the last one.
 */
#include "content/AppPath.h"
#include "content/update/DownLoadMgr.h"
#include "content/update/HotUpdateMgr.h"
#include "core/SeverData.h"
#include "platform/base/Files.h"
#include "platform/base/crypto/Ed25519.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/device/display/Input.h"
#include "support/FaultyServer.h"
#include "support/UITest.h"
#include "ui/dialogs/QuitBoxes.h"

namespace Zarn::Testing {
namespace {

using Reply = FaultyServer::Reply;
using namespace std::string_literals;
using testing::AllOf;
using testing::Each;

/// The package has the versions 100, 100, 1 and 0.
class HotUpdateTest : public UITest {
protected:
    HotUpdateTest() {
        Start();
        SeverData::HotUpdateUrl = server.url();
        SeverData::MaintenanceUrl = login.url() + "maintenance";
        SeverData::NetBaseUrl = login.url();
        // A test may run several updates, so the waits compare this count with its earlier value
        // instead of testing for a first completion.
        update.hotUpdateComplete.Add([this] { ++completions; });
        // An entry reads like "Examine 3/6", or "HotUpdate 0/2: text" when the update has
        // something to tell the player.
        update.progressUpdate.Add(
            [this](HotUpdateMgr::HotState state, int current, int total, const std::string& text) {
                progress.push_back(
                    Format("{0} {1}/{2}{3}", Value(state).ToString(), current, total, text.empty() ? "" : ": " + text));
            });
        // Only the first number, the asset version, is ahead of the package, so a test that serves
        // nothing else for the configs never has their list fetched.
        Serve("HotVersions.txt", "101\n100\n1\n0\n");
    }
    ~HotUpdateTest() override {
        log.TakeErrors("/files/HotVersions.txt");
        log.TakeErrors("404");  // This login server takes no statistics.
    }

    /// A version file or a list comes with the proof of what is served now, as a publisher's packer would make it.
    void Serve(const std::string& path, const std::string& bytes) {
        // The four lines are kept in memory and not written as they are, because they must be
        // signed again whenever a list changes.
        if (path == "HotVersions.txt") {
            m_versions = bytes;
        } else {
            Files::Write(package / "served" / path, bytes);
        }
        // The signature covers the MD5 of both lists, so a new list needs a new version file.
        // Tests that want the two to disagree write into the served folder directly and so skip
        // this step.
        if (path.ends_with(".txt")) Prove();
    }
    void Prove() {
        Files::Write(package / "served/HotVersions.txt",
                     ReleaseProof::SignedVersionFile(m_versions, Md5::Of(Served("AssetsMD5.txt")),
                                                     Md5::Of(Served("ConfigMD5.txt")), package.order.privateKey));
    }
    // A list that is not served counts as empty text, so a test can sign a release that has only
    // one of the two.
    std::string Served(const char* file) const {
        return Files::Exists(package / "served" / file) ? Files::Read(package / "served" / file) : "";
    }
    static std::string Line(const std::string& path, const std::string& bytes) {
        return path + "\t" + Md5::Of(bytes) + "\n";
    }
    std::filesystem::path Writable(const std::string& path) const { return package.storage() / "files" / path; }
    /// Both kinds ahead of the package, with two files each.
    void ServeRelease(int version) {
        // The version file goes last. Each list served before it is signed with the previous
        // version numbers, and only the last call brings the numbers and both digests together.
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
    /// Runs an update to its end, passing each wait for the server's files to agree at once. Gives the warnings.
    std::vector<std::string> RunUpdateThroughWaits() {
        // Each failed attempt shows itself by one new warning, so the loop runs until either a
        // warning or the completion comes, and steps the clock only in the first case.
        const int before = completions;
        update.Init();
        std::vector<std::string> warnings;
        while (completions == before) {
            const std::size_t seen = warnings.size();
            const bool moved = Until([&] {
                std::ranges::move(log.Take(LogKind::Warning), std::back_inserter(warnings));
                return completions > before || warnings.size() > seen;
            });
            if (!moved) {
                ADD_FAILURE() << "The update neither ended nor waited.";
                break;
            }
            // Just over the two seconds that the update waits before it tries again. After a
            // completion the clock stays where it is.
            if (completions == before) engine.Frame(2.01);
        }
        return warnings;
    }

    // Answers from the served folder, except where a test has queued a reply with AnswerOnce.
    // Queued replies for a file are used up one request at a time, in order.
    FaultyServer server{package / "served"};
    FaultyServer login;
    HotUpdateMgr& update = HotUpdateMgr::Inst();
    std::vector<std::string> progress;
    int completions = 0;

private:
    std::string m_versions;
};

TEST_F(HotUpdateTest, FetchesOnlyWhatNeitherThePackageNorTheDeviceHas) {
    // The package's own entries and the kept file need no download. The full-width bracket before
    // new/a is not part of the path that is fetched, and the pdb entry is skipped although neither
    // side has it.
    Serve("AssetsMD5.txt", Files::Read(package.content() / "AssetsMD5.txt") + Line("kept", "same") +
                               Line("（new/a #1", "fresh") + Line("unreadable", "fresh too") +
                               Line("zarnhotfix_pdb.ab", "symbols"));
    Serve("new/a #1", "fresh");
    Serve("unreadable", "fresh too");
    Files::Write(Writable("kept"), "same");
    // A file that can be opened, but whose first read fails, whoever reads it.
    std::filesystem::create_symlink("/proc/self/mem", Writable("unreadable"));
    // A notice made only of white space, the wide ideographic space included, counts as no notice
    // and does not hold up the update.
    login.AnswerOnce("maintenance", {.body = R"({"data": {"msg": " 　 "}})"});
    ASSERT_TRUE(RunUpdate());

    // The path is escaped for the address: the space becomes %20, and # becomes %23, since a bare
    // # would start a fragment and cut the path short.
    EXPECT_THAT(server.TakeRequests(),
                ElementsAre("HotVersions.txt", "AssetsMD5.txt", "new/a%20%231", "unreadable", "HotVersions.txt"));
    // The kept file is registered too although it was not downloaded: the set names the listed
    // files that the device holds in place of the package.
    EXPECT_THAT(AppPath::OutsideAsset.hashSet, testing::UnorderedElementsAre("kept", "new/a #1", "unreadable"));
    EXPECT_EQ(Files::Read(Writable("new/a #1")), "fresh");
    EXPECT_EQ(Files::Read(Writable("unreadable")), "fresh too");
    EXPECT_EQ(log.TakeErrors("files/unreadable"), 1);
    // Two files to fetch give a total of 3, one more than the files, so the bar is full only after
    // the step that follows the last download.
    EXPECT_THAT(progress,
                ElementsAre("Examine 1/1", "Examine 0/1", "Examine 0/6", "Examine 3/6", "Examine 4/6", "Examine 5/6",
                            "HotUpdate 0/3", "HotUpdate 1/3", "HotUpdate 2/3", "HotUpdate 3/3"));
    EXPECT_EQ(update.AssetVersionCode(), 101);
    EXPECT_THAT(login.TakeRequests(), testing::Contains(testing::StartsWith("loadingStart ")));
}

TEST_F(HotUpdateTest, ABadDownloadIsRetriedAndNeverReplacesTheOldCopy) {
    // The CR is part of the signed bytes, so the list agrees with its signature, and the reader
    // does not take it for a part of the MD5.
    Serve("AssetsMD5.txt", "file\t" + Md5::Of("new bytes") + "\r\n");
    Serve("file", "new bytes");
    Files::Write(Writable("file"), "old");
    // One fault for each attempt: a transfer cut short, wrong bytes with a success status, a
    // server error, and silence in the middle. The fifth attempt gets the real file.
    const Reply faults[]{{.ending = Reply::Cut}, {.body = "bad bytes"}, {.status = 500}, {.ending = Reply::Stall}};
    for (const Reply& fault : faults) server.AnswerOnce("file", fault);

    update.Init();
    for (const Reply& fault : faults) {
        if (fault.ending == Reply::Stall) {
            // Asking for the same address joins the download that is already running, so this
            // reads its progress without sending a second request. The clock jumps only once bytes
            // have come, so that the 31 s count as silence within a transfer.
            ASSERT_TRUE(
                Until([&] { return DownLoadMgr::Inst().DownLoadFile(server.url() + "file", "")->Progress() > 0; }));
            engine.Frame(31);
        }
        ASSERT_TRUE(Until([&] { return log.TakeErrors("下载错误") > 0; }));
        EXPECT_EQ(Files::Read(Writable("file")), "old");
        // The old copy is the only entry, so each failed attempt has also removed its partial
        // file.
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
    // The file itself was never asked for: the attempt failed before a request went out, and still
    // counts as a download to retry.
    EXPECT_THAT(server.TakeRequests(), ElementsAre("HotVersions.txt", "AssetsMD5.txt"));

    Files::Delete(Writable("sub"));
    Files::CreateFolder(Writable("sub"));
    // Opening /dev/full works but every write to it fails with "no space left", so a link at the
    // partial file's name makes the disk look full for this one download.
    std::filesystem::create_symlink("/dev/full", Writable("sub/file.zarn-partial"));
    engine.Frame(2.01);
    ASSERT_TRUE(Until([&] { return log.TakeErrors("下载错误") > 0; }));
    // The start-up screen says so while it waits.
    ASSERT_TRUE(Until([&] { return progress.back() == "HotUpdate 0/2: " + std::string(HotUpdateMgr::kDiskFullText); }));
    EXPECT_THAT(server.TakeRequests(), ElementsAre("sub/file"));
    EXPECT_FALSE(Files::Exists(Writable("sub/file")));
    EXPECT_EQ(completions, 0);
    // The version code must not move before the files are in place, or the app would claim a
    // release that it does not have.
    EXPECT_EQ(update.AssetVersionCode(), 100);

    // The test does not remove the link itself, so this attempt can succeed only because the
    // failed one cleared its partial file away.
    engine.Frame(2.01);
    ASSERT_TRUE(Until([&] { return completions > 0; }));
    EXPECT_EQ(Files::Read(Writable("sub/file")), "new bytes");
    EXPECT_EQ(update.AssetVersionCode(), 101);
}

TEST_F(HotUpdateTest, TheNoticeAndTheServersVersionFileAreGivenTenSeconds) {
    Serve("AssetsMD5.txt", Files::Read(package.content() / "AssetsMD5.txt"));
    // The whole notice is sent but the reply never ends, so it is given up after the limit and the
    // update goes on as if there were none.
    login.AnswerOnce("maintenance", {.body = R"({"data": {"msg": "closed"}})", .ending = Reply::Stall});
    server.AnswerOnce("HotVersions.txt", {.ending = Reply::Stall});
    // Frames that take no time between the steps, so that each request is sent at the time that the test counts from.
    update.Init();
    // 9.9 s is still within the ten seconds, so no further progress may show. The 0.2 s after it
    // bring the sum to 10.1 s and end the wait.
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
    // Taking the warnings empties the log, so each call counts only the stalls since the one
    // before.
    const auto stalled = [&] {
        return std::ranges::count_if(log.Take(LogKind::Warning), [](const std::string& warning) {
            return warning.find("stalled") != warning.npos;
        });
    };
    EXPECT_EQ(stalled(), 0);
    engine.Frame(0.2);
    // A version file that came in part is one being written, or cut on the way: it is fetched again.
    ASSERT_TRUE(engine.RunUntil([&] { return stalled() > 0; }));
    engine.Frame(2.01);
    ASSERT_TRUE(Until([&] { return completions > 0; }));
    EXPECT_EQ(update.AssetVersionCode(), 101);
    // The first request was already taken above, so this is the second pass alone. It downloads
    // nothing, and therefore does not ask for the version file again at its end.
    EXPECT_THAT(server.TakeRequests(), ElementsAre("HotVersions.txt", "AssetsMD5.txt"));
}

TEST_F(HotUpdateTest, PathsThatCouldLeaveTheFolderAreRefused) {
    std::string list;
    // A parent folder at the start, an absolute path, a parent folder in the middle, an empty
    // path, a backslash and a carriage return. Each is refused on its own line, and the pass still
    // ends at version 101.
    for (const char* path : {"../preferences.json", "/etc/x", "a/../../b", "", "a\\b", "a\rb"}) list += Line(path, "x");
    Serve("AssetsMD5.txt", list);
    // A partial file from an earlier run is deleted during the update even though no list names
    // it. Its folder stays.
    Files::Write(Writable("left/over.zarn-partial"), "of a killed run");
    ASSERT_TRUE(RunUpdate());
    EXPECT_EQ(log.TakeErrors("refused"), 6);
    EXPECT_EQ(AppPath::OutsideAsset.Count(), 0);
    EXPECT_EQ(update.AssetVersionCode(), 101);
    EXPECT_TRUE(std::filesystem::is_empty(Writable("left")));
}

TEST_F(HotUpdateTest, NoAnswerOrOneThatIsNoVersionFileCountsAsNoServerAndAVersionIsLoggedInItsTwoParts) {
    ServeRelease(101);
    // The temporary server is gone at the end of this statement, so nobody listens at its address
    // any more.
    const std::string nobody = FaultyServer().url();
    // The last answer is a correctly signed file followed by 65536 line ends, so it is refused
    // although its start is valid.
    const Reply answers[]{{.body = "<html>Log in to this network</html>"},
                          {.body = ""},
                          {.status = 404},
                          {.status = 511},
                          {.body = Served("HotVersions.txt") + std::string(64 << 10, '\n')}};
    std::vector<std::optional<Reply>> rows{std::nullopt};
    rows.insert(rows.end(), std::begin(answers), std::end(answers));
    for (const std::optional<Reply>& answer : rows) {
        SCOPED_TRACE(answer ? answer->body.value_or("status " + std::to_string(answer->status)) : "nobody");
        SeverData::HotUpdateUrl = answer ? server.url() : nobody;
        if (answer) server.AnswerOnce("HotVersions.txt", *answer);
        // A notice that is not JSON must not stop the update either.
        login.AnswerOnce("maintenance", {.body = "<html>"});
        ASSERT_TRUE(RunUpdate());
        // One request and no retry: these answers do not look like a publish in progress, so the
        // installed release runs without the minute of waiting.
        EXPECT_EQ(server.TakeRequests().size(), answer ? 1 : 0);
        log.TakeErrors("/files/HotVersions.txt");
        EXPECT_THAT(log.Take(LogKind::Error),
                    ElementsAre(AllOf(HasSubstr("The content server gave no release."), HasSubstr("HotVersions.txt"),
                                      HasSubstr("The installed release runs."))));
        // The message that nothing needs updating would be false here, since no version of the
        // server was ever compared.
        EXPECT_THAT(log.Take(LogKind::Log), testing::Not(testing::Contains(HasSubstr("不需要热更"))));
        EXPECT_EQ(update.AssetVersionCode(), 100);
    }
    SeverData::HotUpdateUrl = server.url();

    // The space and the CR after the number do not matter. The code is split at its last eleven
    // digits: 100000000012345 is 1000 times 10^11 plus 12345, which gives the two parts logged
    // below.
    Serve("HotVersions.txt", "100000000012345 \r\n102\n1\n0");
    Serve("AssetsMD5.txt", Files::Read(package.content() / "AssetsMD5.txt"));
    Serve("ConfigMD5.txt", Line("table", "rows"));
    Serve("table", "rows");
    ASSERT_TRUE(RunUpdate());
    EXPECT_EQ(update.AssetVersionCode(), 100000000012345);
    EXPECT_EQ(update.ConfigVersionCode(), 102);
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("服务器资源:bundleVersionCode:1000  bundleUnixTime:12345"));
}

TEST_F(HotUpdateTest, APublishInProgressInEitherOrderOrAVersionFileThatFailsTwiceEndsInTheNewReleaseWhole) {
    ServeRelease(101);
    // Taken while 101 is served. Once 102 replaces it, these stand for the files of the old
    // release that a publish has not reached yet.
    const std::string old[]{Served("HotVersions.txt"), Served("AssetsMD5.txt"), Served("ConfigMD5.txt")};
    const struct {
        const char* name;
        const char* file;
        std::string body;
        const char* named;
        Reply::Ending ending = Reply::Whole;
    } rows[]{
        // Lists and files first, the version file last: the old version file names lists that are gone.
        {"version file last", "HotVersions.txt", old[0], "AssetsMD5.txt"},
        // The version file first: it names lists that are not there yet.
        {"version file first", "AssetsMD5.txt", old[1], "AssetsMD5.txt"},
        {"version file first", "ConfigMD5.txt", old[2], "ConfigMD5.txt"},
        {"version file cut", "HotVersions.txt", {}, "HotVersions.txt", Reply::Cut},
    };
    ServeRelease(102);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name + (" "s + row.file));
        // Without the old downloads, each row has to fetch all four files again and cannot pass on
        // what the row before it left behind.
        for (const char* file : {"asset", "news", "table", "rules"}) Files::Delete(Writable(file));
        // Two bad answers make two passes fail and the third succeed. With the check after the
        // downloads, that makes the four requests for the version file counted below.
        for (int time = 0; time < 2; ++time) {
            server.AnswerOnce(row.file,
                              row.ending == Reply::Whole ? Reply{.body = row.body} : Reply{.ending = row.ending});
        }
        const std::vector<std::string> warnings = RunUpdateThroughWaits();
        EXPECT_THAT(warnings, ElementsAre(HasSubstr(row.named), HasSubstr(row.named)));
        EXPECT_EQ(std::ranges::count(server.TakeRequests(), "HotVersions.txt"), 4);
        ExpectRelease(102);
        // The start-up screen shows the check while it waits.
        EXPECT_THAT(progress, testing::IsSupersetOf({"Examine 0/1", "Examine 0/1", "Examine 0/1"}));
        progress.clear();
    }
}

TEST_F(HotUpdateTest, FilesThatNeverAgreeAreWaitedForAMinuteAndThenTheInstalledReleaseRunsSayingWhy) {
    ServeRelease(101);
    // The same numbers and digests as the served file, signed with a fresh key, so that only the
    // signature can give it away.
    const std::string signedOther =
        ReleaseProof::SignedVersionFile("101\n101\n1\n0\n", Md5::Of(Served("AssetsMD5.txt")),
                                        Md5::Of(Served("ConfigMD5.txt")), Ed25519::GeneratePrivateKey());
    const auto crLf = [](const std::string& text) { return Strings::Replace(text, "\n", "\r\n"); };
    const std::string versions = Served("HotVersions.txt");
    // A row replaces one served file and names the reason that the warnings and the final error
    // must give. The oversized list is one byte above 32 MiB, which is 33554432 bytes.
    const struct {
        const char* file;
        std::string body;
        const char* reason;
    } rows[]{
        {"HotVersions.txt", signedOther, "signed with another key than this app's, or changed on the way"},
        {"HotVersions.txt", crLf(versions), "its lines end with CR LF, so it was changed on the way"},
        {"HotVersions.txt", Strings::Replace(versions, "\n", " \n"), "Line 7 of the version file is not signature"},
        {"HotVersions.txt", "101\n101\n1\n0\n", "no signature after its four lines"},
        {"AssetsMD5.txt", crLf(Served("AssetsMD5.txt")), "its lines end with CR LF"},
        {"AssetsMD5.txt", Line("asset", "asset of 100"), "not the list that the version file names"},
        {"ConfigMD5.txt", std::string(kMaxListBytes + 1, '\n'), "larger than 33554432 bytes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        // Written past Serve, so nothing is signed anew and the files go on disagreeing on every
        // attempt.
        Files::Write(package / "served" / row.file, row.body);
        const std::vector<std::string> warnings = RunUpdateThroughWaits();
        log.TakeErrors("/files/HotVersions.txt");
        EXPECT_THAT(warnings, Each(HasSubstr(row.reason)));
        // Steps of 2.01 s fill the minute in about 30 attempts: 29 of them make 58.29 s, and 30
        // make 60.3 s.
        EXPECT_GE(warnings.size(), 29);
        EXPECT_THAT(log.Take(LogKind::Error),
                    ElementsAre(AllOf(HasSubstr("The content server's release is refused. Its files did not agree for "
                                                "60 s"),
                                      HasSubstr(row.reason), HasSubstr(server.url() + row.file),
                                      HasSubstr("The installed release runs."))));
        EXPECT_THAT(log.Take(LogKind::Log), testing::Not(testing::Contains(HasSubstr("不需要热更"))));
        EXPECT_EQ(AppPath::OutsideAsset.Count(), 0);
        EXPECT_EQ(update.AssetVersionCode(), 100);
        EXPECT_EQ(update.ConfigVersionCode(), 100);
        // Puts back both the replaced file and a matching signature, so the next row starts from a
        // release that agrees.
        ServeRelease(101);
    }
}

TEST_F(HotUpdateTest, AServerListThatFailsIsFetchedAgainUntilBothKindsAreAtTheServersRelease) {
    Serve("HotVersions.txt", "101\n101\n1\n0\n");
    Serve("AssetsMD5.txt", Line("asset", "new asset"));
    Serve("ConfigMD5.txt", Line("table", "new rows"));
    Serve("asset", "new asset");
    Serve("table", "new rows");
    // The two queued replies fail the asset list in the first and second pass, and the config list
    // stalls in the third.
    server.AnswerOnce("AssetsMD5.txt", {.status = 404});
    server.AnswerOnce("AssetsMD5.txt", {.status = 503});
    server.AnswerOnce("ConfigMD5.txt", {.ending = Reply::Stall});
    update.Init();
    // The larger step lets the stall and the waits between passes run out by themselves, without
    // jumps of the clock.
    ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }, 0.01));

    // A list that fails sends the update back to the version file, not just to that list. The
    // passes are version and assets, the same again, version with both lists, and then a fourth
    // that gets everything and ends with the closing check.
    EXPECT_THAT(server.TakeRequests(),
                ElementsAre("HotVersions.txt", "AssetsMD5.txt", "HotVersions.txt", "AssetsMD5.txt", "HotVersions.txt",
                            "AssetsMD5.txt", "ConfigMD5.txt", "HotVersions.txt", "AssetsMD5.txt", "ConfigMD5.txt",
                            "asset", "table", "HotVersions.txt"));
    const std::vector<std::string> warnings = log.Take(LogKind::Warning);
    EXPECT_THAT(warnings, ElementsAre(HasSubstr(server.url() + "AssetsMD5.txt"),
                                      HasSubstr(server.url() + "AssetsMD5.txt"), HasSubstr("stalled")));
    // The start-up screen keeps showing the check while it waits.
    EXPECT_THAT(progress, ElementsAre("Examine 1/1", "Examine 0/1", "Examine 0/1", "Examine 0/1", "Examine 0/1",
                                      "Examine 0/2", "Examine 1/2", "Examine 2/2", "HotUpdate 0/3", "HotUpdate 1/3",
                                      "HotUpdate 2/3", "HotUpdate 3/3"));
    EXPECT_EQ(Files::Read(Writable("asset")), "new asset");
    EXPECT_EQ(Files::Read(Writable("table")), "new rows");
    EXPECT_EQ(update.AssetVersionCode(), 101);
    EXPECT_EQ(update.ConfigVersionCode(), 101);
}

TEST_F(HotUpdateTest, AListThatArrivesWrongWithASuccessIsFetchedAgainUntilTheReleaseRunsWhole) {
    ServeRelease(101);
    for (const char* list : {"AssetsMD5.txt", "ConfigMD5.txt"}) {
        const std::string whole = Files::Read(package / "served" / list);
        // Nothing, a login page, a lone byte order mark, a list cut inside its last line, and a
        // list with only its first line. The last is well formed, so only the digest in the
        // version file shows that an entry is missing.
        const std::string wrong[]{"", "<html>Log in to this network</html>", "\xEF\xBB\xBF",
                                  whole.substr(0, whole.size() - 5), whole.substr(0, whole.find('\n') + 1)};
        for (const std::string& body : wrong) {
            SCOPED_TRACE(list + (": " + body));
            for (const char* file : {"asset", "news", "table", "rules"}) Files::Delete(Writable(file));
            server.AnswerOnce(list, {.body = body});
            EXPECT_THAT(RunUpdateThroughWaits(), ElementsAre(HasSubstr(server.url() + list)));
            EXPECT_EQ(std::ranges::count(server.TakeRequests(), list), 2);
            ExpectRelease(101);
        }
    }
}

TEST_F(HotUpdateTest, AServerThatSwitchesReleaseDuringAPassEndsItAtTheNewReleaseWhole) {
    // The version file and the lists of 101 reach the device; then only the files of 102 are there.
    ServeRelease(101);
    // These replies hold the bytes of 101 and are used once. After that the server answers from
    // the folder, which the next statement moves on to 102.
    for (const char* file : {"HotVersions.txt", "AssetsMD5.txt", "ConfigMD5.txt"})
        server.AnswerOnce(file, {.body = Files::Read(package / "served" / file)});
    ServeRelease(102);
    update.Init();
    ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }, 0.01));

    const std::vector<std::string> requests = server.TakeRequests();
    // The first pass, the check after three mismatches, and the check after the downloads. The
    // request that finds the new release therefore also serves as the start of the new pass.
    EXPECT_EQ(std::ranges::count(requests, "HotVersions.txt"), 3);
    EXPECT_EQ(log.TakeErrors("The file is not the one that the list names"), 3);
    EXPECT_EQ(log.TakeErrors("---"), 0);
    EXPECT_THAT(log.Take(LogKind::Warning),
                ElementsAre(HasSubstr("has moved to another release; the update starts over")));
    ExpectRelease(102);
}

TEST_F(HotUpdateTest, AFileThatStaysWrongIsNamedWithBothDigestsAndTheUpdateGoesOnTrying) {
    ServeRelease(101);
    // The list still names the digest of "news of 101", so this one file stays wrong however often
    // it is fetched.
    Files::Write(package / "served/news", "news of 100");
    update.Init();
    int restarts = 0;
    std::vector<std::string> warnings;
    // Two warnings mean that the update has met the same bad file, started over and met it again,
    // without ever completing.
    while (restarts < 2) {
        ASSERT_TRUE(Until([&] { return log.TakeErrors("下载错误") > 0; }));
        std::ranges::move(log.Take(LogKind::Warning), std::back_inserter(warnings));
        restarts = static_cast<int>(warnings.size());
        engine.Frame(2.01);
    }
    EXPECT_THAT(warnings, Each(AllOf(HasSubstr("still serves an old or damaged copy of news"),
                                     HasSubstr("its MD5 is " + Md5::Of("news of 100")),
                                     HasSubstr("its list names " + Md5::Of("news of 101")))));
    Files::Write(package / "served/news", "news of 101");
    ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }, 0.01));
    // How many failures came before the repaired file was fetched depends on timing, so they are
    // removed without being counted.
    log.TakeErrors("下载错误");
    ExpectRelease(101);
}

TEST_F(HotUpdateTest, MismatchesBetweenGoodFilesDoNotStartThePassOver) {
    std::string list;
    for (int file = 0; file < 5; ++file) {
        Serve(Format("f{0}", file), "new");
        list += Line(Format("f{0}", file), "new");
    }
    Serve("AssetsMD5.txt", list);
    // Three wrong answers, as many as start a pass over in the test of the switched release, but
    // f1 and f3 arrive whole between them. Only two requests for the version file are left: the
    // first and the closing one.
    for (const char* file : {"f0", "f2", "f4"}) server.AnswerOnce(file, {.body = "old"});
    update.Init();
    ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }, 0.01));
    EXPECT_EQ(log.TakeErrors("The file is not the one that the list names"), 3);
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), "HotVersions.txt"), 2);
    EXPECT_THAT(log.Take(LogKind::Warning), IsEmpty());
}

TEST_F(HotUpdateTest, AListLineWithAThirdFieldIsReadAndAnMd5OfMoreThan32DigitsRefusesTheRelease) {
    Serve("file", "new");
    // What follows a second TAB is ignored, so a list can carry more fields without breaking the
    // reader.
    Serve("AssetsMD5.txt", "file\t" + Md5::Of("new") + "\tsize 3\n");
    ASSERT_TRUE(RunUpdate());
    EXPECT_EQ(Files::Read(Writable("file")), "new");

    // The list has 33 digits and a valid signature, so it arrives as the right list and is refused
    // only when it is parsed.
    Serve("AssetsMD5.txt", "file\t" + Md5::Of("new") + "0\n");
    // The first run left this file behind. It must go, or the check that nothing was downloaded
    // would find it.
    Files::Delete(Writable("file"));
    ASSERT_TRUE(RunUpdate());
    EXPECT_EQ(log.TakeErrors("Line 1 is not a path, a TAB and an MD5"), 1);
    EXPECT_FALSE(Files::Exists(Writable("file")));
    EXPECT_EQ(update.AssetVersionCode(), 100);
}

TEST_F(HotUpdateTest, AListThatComesSlowlyButSteadilyIsRead) {
    ServeRelease(101);
    const std::string list = Files::Read(package / "served/AssetsMD5.txt");
    server.AnswerOnce("AssetsMD5.txt", {.body = list, .ending = Reply::Trickle, .pieces = 9});
    update.Init();
    // The pieces can be sent only once the request for the list has reached the server.
    ASSERT_TRUE(engine.RunUntil([&] { return std::ranges::count(server.TakeRequests(), "AssetsMD5.txt") > 0; }));
    // Nine pieces about a second apart make a transfer of more than 9 s in which no single silence
    // is long enough to count as a stall.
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

    // Each launch reports the package's codes first and the server's only once its pass is done.
    // The second finds the table on the device, so it needs no download and no closing check.
    EXPECT_THAT(codes, ElementsAre("100-100-1", "100-102-1", "100-100-1", "100-102-1"));
    EXPECT_THAT(server.TakeRequests(), ElementsAre("HotVersions.txt", "ConfigMD5.txt", "table", "HotVersions.txt",
                                                   "HotVersions.txt", "ConfigMD5.txt"));
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("包外资源最新 不需要热更"));
    // The device's own version file is still asked for under its bare path, and refused.
    EXPECT_EQ(log.TakeErrors("/files/HotVersions.txt"), 2);
}

TEST_F(HotUpdateTest, TheOptionalUpdateWaitsForThePlayerAndHoldsBackTheBackKey) {
    // The box object may not exist yet, so it is tested before it is asked whether it is showing.
    const auto backKeyAsksToQuit = [&] {
        hand.Hit(Key::Escape);
        return UIQuitBox::quitObj && UIQuitBox::quitObj->activeSelf();
    };
    // Only the third number is ahead, 2 against the package's 1. That offers an update which the
    // player may decline, and leaves nothing to download.
    Serve("HotVersions.txt", "100\n100\n2\n0");
    update.Init();
    ASSERT_TRUE(Until(&UIAdviseQuitBox::CheckShow));
    // A second passes without a choice, to show that the update waits for the player and does not
    // go on by itself.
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
    // The address alone decides whether a download is shared. The second caller's callback runs
    // with the result, but its target path is dropped, so a caller that needs its own copy cannot
    // count on getting one.
    for (const char* name : {"first", "ignored"})
        DownLoadMgr::Inst().DownLoadFile(server.url() + "file", Writable(name), {},
                                         [&](bool ok) { results.push_back(ok); });
    // This waits for the first result only, so the check for two also shows that both callbacks
    // run together.
    ASSERT_TRUE(Until([&] { return !results.empty(); }));
    EXPECT_THAT(results, ElementsAre(true, true));
    EXPECT_THAT(server.TakeRequests(), ElementsAre("file"));
    EXPECT_FALSE(Files::Exists(Writable("ignored")));
}

}  // namespace
}  // namespace Zarn::Testing
