/*
 * Packs small game sources and checks the result from three sides: the files written, what the
 * running engine reads from them, and the messages for bad input. The tests of the packing code
 * change a TestPackage's sources or its order and build again, comparing digests of the folder
 * before and after. The last test runs the zarn-pack program itself, as a separate process, on the
 * sample game. A refused build must name the file or flag at fault and leave the earlier package
 * as it was.
 */
#include "content/ContentFiles.h"
#include "content/config/ConfigMgr.h"
#include "content/loading/ResourceMgr.h"
#include "content/update/UpdateLists.h"
#include "core/tools/Tools.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/base/Files.h"
#include "platform/base/crypto/Ed25519.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Format.h"
#include "support/EngineTest.h"
#include "support/Process.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

namespace fs = std::filesystem;

using PackerTest = EngineTest;

// Writes a whole settings file with its keys out of alphabetical order, which lets a test see that
// the packer sorts them. The three addresses are put in as they are, white space included.
std::string Settings(const std::string& login, const std::string& servers, const std::string& content) {
    return "Type\tt\nNetLoginUrl\t" + login + "\nNetGetSeverListUrl\t" + servers + "\nHotUpdateUrl\t" + content + "\n";
}

// Maps each file's path, relative to the folder, to the MD5 of its bytes. Two such maps are equal
// only if the same files hold the same bytes; times and empty folders play no part. The map is
// sorted, so lists drawn from it come in a fixed order.
std::map<std::string, std::string> DigestsOf(const fs::path& folder) {
    std::map<std::string, std::string> digests;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) digests[entry.path().lexically_relative(folder)] = Md5::Of(Files::Read(entry));
    }
    return digests;
}

TEST_F(PackerTest, TheListsNameEveryOtherFileAndOnlyWhatChangedGetsNewBytes) {
    TestPackage package({{"bundles/a/one.txt", "1"}, {"bundles/b/two.txt", "2"}, {"tables/L_item.json", "{}"}});
    auto before = DigestsOf(package.content());
    // Both lists are read as one text, which gives a map of file to MD5 in the same shape as
    // DigestsOf.
    auto listed = Tools::SegmentationConfigList(Files::Read(package.content() / "AssetsMD5.txt") +
                                                Files::Read(package.content() / "ConfigMD5.txt"));
    for (const char* file : {"AssetsMD5.txt", "ConfigMD5.txt", "HotVersions.txt", "ReleaseProof.txt"})
        listed[file] = before[file];
    // The two lists, the version file and the proof are named in neither list, so their digests
    // were filled in from the folder. What is compared here is all the rest, in both directions: a
    // file that is not listed fails, and so does a listed file that is not there.
    EXPECT_EQ(listed, before);
    // A table is stored under 0 followed by the MD5 of its file name, not under the name itself.
    EXPECT_TRUE(before.contains("0" + Md5::Of("L_item.json")));

    package.Add({{"bundles/b/two.txt", "changed"}});
    // The source of a.ab gets another time but the same bytes. If times went into a bundle, a.ab
    // would turn up among the changed files and players would fetch it for nothing.
    fs::last_write_time(package.order.source / "bundles/a/one.txt",
                        fs::file_time_type::clock::now() - std::chrono::hours(99));
    package.order.version = 101;
    package.order.force = 3;
    package.Build();
    std::vector<std::string> changed;
    for (const auto& [file, md5] : DigestsOf(package.content())) {
        // A file that was not there before has an empty digest here, so it counts as changed too.
        if (before[file] != md5) changed.push_back(file);
    }
    // The order is that of the bytes, capitals before small letters. ConfigMD5.txt is missing
    // because no table changed, and a.ab because only its time did. The proof and the version file
    // change with the version number.
    EXPECT_THAT(changed, ElementsAre("AssetsMD5.txt", "HotVersions.txt", "ReleaseProof.txt", "b.ab"));
    const std::string versions = Files::Read(package.content() / "HotVersions.txt");
    EXPECT_EQ(HotVersions::Parse(versions).force, 3);

    // The version file starts with the four lines that every app reads, and carries the proof of the lists; apps of
    // earlier builds read the proof's own file, which vouches for the same three files.
    const std::string assetList = Files::Read(package.content() / "AssetsMD5.txt");
    const std::string configList = Files::Read(package.content() / "ConfigMD5.txt");
    // The first two lines are the version, the third is what --advise sets and the fourth is the
    // forced version. The digests of both lists follow, and then the signature.
    EXPECT_THAT(versions, testing::StartsWith("101\n101\n1\n3\nAssetsMD5.txt\t" + Md5::Of(assetList) +
                                              "\nConfigMD5.txt\t" + Md5::Of(configList) + "\nsignature\t"));
    // The public half is derived from the order's private key, so the proofs are checked against
    // the key that signed this very package.
    const std::string publicKey = Ed25519::PublicKeyOf(package.order.privateKey);
    const ReleaseProof proof = ReleaseProof::InVersionFile(versions, publicKey);
    EXPECT_EQ(proof.asset, 101);
    EXPECT_EQ(proof.assetListMd5, Md5::Of(assetList));
    const ReleaseProof earlier = ReleaseProof::Read(Files::Read(package.content() / "ReleaseProof.txt"), publicKey);
    EXPECT_TRUE(earlier.Vouches("HotVersions.txt", versions) && earlier.Vouches("AssetsMD5.txt", assetList) &&
                earlier.Vouches("ConfigMD5.txt", configList));
}

// Each case builds a good package first, then adds one mistake and builds again into the same
// folder. The expected text is the part of the message that leads the reader to the mistake: the
// file, the node's path within it, and the reason.
TEST_F(PackerTest, AMistakeIsRefusedWithItsFileAndLeavesTheEarlierPackage) {
    const std::string png = PngFile(1, 1, Color::white());
    const auto showing = [](const std::string& sprite) { return R"({"CanvasImage": {"sprite": ")" + sprite + "\"}}"; };
    // An empty pair of quotes in a message is the root node, and "A/B" is child B of root A. In
    // the cycle, x in bundle a shows q from bundle b, while y in bundle b shows p from bundle a,
    // so neither bundle could be loaded before the other.
    const std::pair<TestPackage::SourceFiles, const char*> cases[]{
        {{{"bundles/a/x.txt", ""}, {"bundles/b/x.png", png}}, "b/x.png: Duplicate asset name"},
        {{{"bundles/a/x.template.json", showing("gone")}}, "x.template.json: \"\" CanvasImage: sprite: Dangling"},
        {{{"bundles/a/x.png", png}, {"resources/r.template.json", showing("x")}},
         "r.template.json: \"\" CanvasImage: sprite: Dangling"},
        {{{"bundles/a/x.template.json", showing("t")}, {"bundles/a/t.txt", ""}}, "\"t\" is no Sprite"},
        {{{"bundles/a/x.template.json", R"({"name": "A", "children": [{"name": "B", "Nope": {}}]})"}},
         "\"A/B\": Unknown component"},
        {{{"bundles/a/x.template.json", R"({"Node": {"size": 1}})"}}, "size: Node has no such field"},
        {{{"bundles/a/x.template.json", R"({"ScrollView": {"content": "../Up"}})"}}, "no node at \"../Up\""},
        {{{"bundles/a/p.png", png},
          {"bundles/a/x.template.json", showing("q")},
          {"bundles/b/q.png", png},
          {"bundles/b/y.template.json", showing("p")}},
         "y.template.json: Dependency cycle: a.ab -> b.ab -> a.ab"},
        {{{"bundles/a/x.png", "not an image"}}, "x.png: Not a PNG"},
        {{{"tables/L_item.json", "{,"}}, "L_item.json: "},
        {{{"tables/L_item.json", R"({"rows": []})"}}, "L_item.json: \"rows\" is never read; a table is {\"records\""},
        {{{"tables/text_en.json", R"({"records": {}})"}}, "text_en.json: \"records\" is not an array"},
        {{{"app.json", R"({"identifier": "a", "version": "1", "buildCode": 1, "firstScene": "Gone"})"}},
         "app.json: The first scene"},
        {{{"resources/VersionConfig.txt", "Type\ta\r\nNetLoginUrl\tb/\r\nNetGetSeverListUrl\tc\r\n"}},
         "VersionConfig.txt: It lacks the key HotUpdateUrl, which the player needs."},
        {{{"resources/VersionConfig.txt", "Type\ta\nNetLoginUrl\n"}},
         "VersionConfig.txt: The line \"NetLoginUrl\" has no TAB."},
        {{{"resources/VersionConfig.txt", Settings("http://h:1/", "http://h:1/s", "http://127.0.0.1:40865")}},
         "VersionConfig.txt: HotUpdateUrl \"http://127.0.0.1:40865\" does not end with \"/\""},
        {{{"resources/VersionConfig.txt", Settings("http://h:1/", "http://h:1/s", "")}},
         "VersionConfig.txt: HotUpdateUrl \"\" is not an absolute http or https address."},
        {{{"resources/VersionConfig.txt", Settings("h:1/", "http://h:1/s", "http://h/")}},
         "VersionConfig.txt: NetLoginUrl \"h:1/\" is not an absolute http or https address."},
        {{{"resources/VersionConfig.txt", Settings("http://h:1/", "ftp://h/s", "http://h/")}},
         "VersionConfig.txt: NetGetSeverListUrl \"ftp://h/s\" is not an absolute"},
        {{{"resources/VersionConfig.txt", Settings("http:///", "http://h:1/s", "http://h/")}},
         "NetLoginUrl \"http:///\" is not an absolute"},
        {{{"resources/VersionConfig.txt", Settings("http://h:1/", "http://h 1/s", "http://h/")}},
         "NetGetSeverListUrl \"http://h 1/s\" is not an absolute"},
    };
    for (const auto& [files, message] : cases) {
        SCOPED_TRACE(message);
        TestPackage package;
        package.Build();
        // Taken over the whole output folder and not just its content part, so a refused build may
        // not touch any file of the package.
        const auto before = DigestsOf(package.order.out);
        package.Add(files);
        EXPECT_THAT([&] { package.Build(); }, Raises<Error>(message));
        EXPECT_EQ(DigestsOf(package.order.out), before);
    }
    // Zero is the nearest value that is refused, and -5 stands for the negative ones.
    for (const std::int64_t version : {0, -5}) {
        TestPackage package;
        package.order.version = version;
        EXPECT_THAT([&] { package.Build(); }, Raises<Error>("--version must be above 0"));
    }
    TestPackage unset;
    // The settings file is removed rather than emptied, which must give a message of its own and
    // not the one about a lacking key.
    std::filesystem::remove(unset.order.source / "resources/VersionConfig.txt");
    EXPECT_THAT([&] { unset.Build(); },
                Raises<Error>("resources/VersionConfig.txt: Missing; the player reads its servers"));
    // To check templates the packer has to make objects. None may outlive its build, even when an
    // error cut that build short.
    EXPECT_THAT(Object::FindAll<Object>(), IsEmpty());
}

TEST_F(PackerTest, SettingsAndTablesAreReadWithoutAByteOrderMarkAndValuesWithoutWhiteSpaceAround) {
    // These are the three bytes that some editors put before UTF-8 text. A JSON reader would trip
    // over them, and in the settings they would become part of the first key.
    constexpr const char* kMark = "\xEF\xBB\xBF";
    // The mark is a plain pointer, so where a literal follows it must become a string first; two
    // pointers cannot be added.
    TestPackage package({{"app.json", kMark + Files::Read(TestPackage().order.source / "app.json")},
                         {"resources/VersionConfig.txt",
                          kMark + Settings(" http://h:1/gate/\t", "http://h:1/s ", " http://127.0.0.1:40865/\t")},
                         {"tables/L_item.json", std::string(kMark) + R"({"records": []})"},
                         {"tables/ContentText.json", std::string(kMark) + R"({"A": "a"})"}});
    const Ref<TextAsset> settings = Resources::Load<TextAsset>("VersionConfig");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->bytes(),
              "HotUpdateUrl\thttp://127.0.0.1:40865/\nNetGetSeverListUrl\thttp://h:1/s\n"
              "NetLoginUrl\thttp://h:1/gate/\nType\tt\n");
    // The text must equal the source without its mark, byte for byte, since a script would parse
    // it as it comes.
    EXPECT_EQ(ResourceMgr::Inst().LoadConfig("L_item"), R"({"records": []})");
    EXPECT_EQ(ConfigMgr::Inst().contentText()->GetContentByKey("A"), "a");
}

// Both refusals protect what cannot be made again: a key that has signed releases, and a folder
// that is no package, here the game's own source.
TEST_F(PackerTest, NeitherAKeyNorAStrangeFolderIsOverwritten) {
    TestPackage package;
    Pack::GenerateKey(package / "key");
    // Owner read and write alone, so other users of the machine cannot read the private key.
    EXPECT_EQ(fs::status(package / "key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT([&] { Pack::GenerateKey(package / "key"); }, Raises<Error>("exists"));

    package.order.out = package.order.source;
    EXPECT_THAT([&] { package.Build(); }, Raises<Error>("not a package"));
}

// Zero takes the plural, as two does; only exactly one is singular. All three counts get the same
// number, so each noun is tried in both forms.
TEST(PackedTest, SaysOneOfAThingInTheSingular) {
    const std::pair<std::size_t, std::string_view> cases[] = {{0, "0 bundles, 0 tables and 0 script files."},
                                                              {1, "1 bundle, 1 table and 1 script file."},
                                                              {2, "2 bundles, 2 tables and 2 script files."}};
    for (const auto& [count, counted] : cases) {
        const Pack::Packed packed{.out = "/out", .version = 7, .bundles = count, .tables = count, .scriptFiles = count};
        EXPECT_EQ(packed.Summary(), "Packed version 7 into /out: " + std::string(counted));
    }
}

TEST_F(PackerTest, TheProgramPacksTheSampleAndAnswersBadInputWithOneLine) {
    const TempFolder folder;
    const std::string program = ProgramPath("zarn-pack");
    const std::string sample = SourcePath("sample");
    const std::string key = folder / "key";
    const std::string out = folder / "out";
    const std::string cipher = std::string("ZARN_CIPHER_KEY=") + TestPackage::kCipherKey;
    ASSERT_EQ(Process({program, "keygen", key}).Wait(), 0);
    // The closed folder is for the case run by an ordinary user. The key is copied there and
    // opened to others, as its own mode is for the owner alone; otherwise the key might be what
    // that user cannot read, and not the source folder.
    const ClosedFolder closed;
    fs::copy_file(key, closed / "key");
    fs::permissions(closed / "key", fs::perms::others_read, fs::perm_options::add);
    Process packing({program, "build", sample, out, "--key", key, "--advise", "4"}, {cipher});
    ASSERT_EQ(packing.Wait(), 0);
    const std::string version = Files::Read(out + "/content/HotVersions.txt");
    // Without --version the program picks a number of twelve digits that starts with 10, which is
    // far more than 32 bits hold. The 4 comes from --advise, and the 0 is the forced version when
    // none is given.
    EXPECT_THAT(version, testing::ContainsRegex("^(10[0-9]{10}\n){2}4\n0\nAssetsMD5.txt\t"));
    const auto files = [](auto entries) {
        return std::ranges::count_if(entries, [](const fs::directory_entry& entry) { return entry.is_regular_file(); });
    };
    // Each entry in the bundles folder counts as one bundle, however many files it holds. Tables
    // are counted in their folder alone, and scripts through all their subfolders.
    const auto bundles = std::ranges::distance(fs::directory_iterator(sample + "/bundles"));
    const auto tables = files(fs::directory_iterator(sample + "/tables"));
    const auto scripts = files(fs::recursive_directory_iterator(sample + "/scripts"));
    // The version in the message must be the first line of the version file just written, so the
    // two cannot name different releases.
    EXPECT_EQ(packing.output(), Format("zarn-pack: Packed version {0} into {1}: {2} bundles, {3} tables and {4} script "
                                       "files.\n",
                                       version.substr(0, version.find('\n')), out, bundles, tables, scripts));

    // Each case holds the command, the environment setting and a part of the answer. The numbers
    // refused are the first that do not fit: 9223372036854775808 is 2 to the 63rd and 2147483648
    // is 2 to the 31st, each one above the largest signed value.
    const std::tuple<std::vector<std::string>, std::string, std::string> cases[]{
        {{program, "build", sample, out}, cipher, "--key"},
        {{program, "build", sample, out, "--key", sample + "/app.json"}, cipher, "app.json: Not a key"},
        {{program, "build", out, out, "--key", key}, cipher, "app.json"},
        {{program, "build", sample, out, "--key", key}, "ZARN_CIPHER_KEY=short", "ZARN_CIPHER_KEY holds 5 bytes"},
        {{program, "build", sample, out, "--key", key}, "ZARN_CIPHER_KEY=", "ZARN_CIPHER_KEY is not set"},
        {{program, "build", sample, out, "--key", folder / "nokey"},
         cipher,
         "nokey: No such key file; `zarn-pack keygen"},
        {{program, "build", folder / "nowhere", out, "--key", key}, cipher, "nowhere: No such folder"},
        {{program, "build", sample + "/app.json", out, "--key", key}, cipher, "app.json: A file, not a folder; SOURCE"},
        {AsOrdinaryUser({program, "build", closed.path(), closed / "out", "--key", closed / "key"}), cipher,
         "closed: Cannot be read: Permission denied; SOURCE"},
        {{program, "build", sample, key + "/out", "--key", key}, cipher, "OUT cannot be made: " + key + " is a file"},
        {{program, "build", out + "/content", out, "--key", key}, cipher, "content/app.json: Missing; a game's source"},
        {{program}, cipher, "A subcommand is required; run zarn-pack keygen FILE"},
        {{program, "build", sample, out, "--key", key, "--bogus"}, cipher, "--bogus is not a flag of zarn-pack"},
        {{program, "build", sample, out, "--key", key, "--version", "9223372036854775808"},
         cipher,
         "--version 9223372036854775808 is more than a 64-bit version holds."},
        {{program, "build", sample, out, "--key", key, "--force", "2147483648"},
         cipher,
         "--force 2147483648 is more than a 32-bit version holds."},
        {{program, "build", sample, out, "--key", key, "--advise", "1.5"}, cipher, "--advise 1.5 is not a whole"},
        {{program, "build", sample, out, "more", "--key", key},
         cipher,
         "more is one argument too many; run zarn-pack"}};
    // An exit status of 2 together with exactly one line end means that the program gave its
    // reason and nothing else, with no usage text around it.
    for (const auto& [command, setting, message] : cases) {
        Process packer(command, {setting});
        EXPECT_EQ(packer.Wait(), 2);
        EXPECT_THAT(packer.output(), HasSubstr(message));
        EXPECT_EQ(std::ranges::count(packer.output(), '\n'), 1);
    }
}

}  // namespace
}  // namespace Zarn::Testing
