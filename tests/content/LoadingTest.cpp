/*
 * Builds a small package of bundles and built-in resources, then loads from it through the bundle,
 * resource and scene managers, both at once and over several frames. The managers are singletons,
 * so the fixture initialises the bundle manager again for each test. Asynchronous requests report
 * by appending a label to a shared list; the tests run frames until enough labels have arrived,
 * then compare the list in order. Dependency counts and references that turn false show which
 * bundles and objects are still held.
 */
#include "content/ABEncryption.h"
#include "content/AppPath.h"
#include "content/loading/AssetBundleMgr.h"
#include "content/loading/ResourceMgr.h"
#include "content/loading/SceneMgr.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/bundles/Archive.h"
#include "platform/base/Files.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/device/Package.h"
#include "platform/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

class LoadingTest : public EngineTest {
protected:
    // The body runs after the members are initialised, so the package is in place before Init
    // needs its manifest.
    LoadingTest() { bundles.Init(); }

    /// A callback that notes `label`, followed by a "!" when it gets nothing.
    template <class T = Bundle>
    Callback<void(Ref<T>)> Note(const std::string& label) {
        // The callback captures the fixture itself, so it must not be called after the test has
        // ended.
        return [this, label](const Ref<T>& loaded) { calls.push_back(label + (loaded ? "" : "!")); };
    }
    // Waits for at least `count` calls in total, not `count` new ones. The three extra frames give
    // a surplus call time to arrive, so that a later comparison of the list would catch it.
    void AwaitCalls(std::size_t count) {
        EXPECT_TRUE(engine.RunUntil([&] { return calls.size() >= count; }));
        engine.Frames(3);
    }
    bool HasSprite(const Ref<SceneObject>& panel) { return panel->GetComponent<CanvasImage>()->sprite() != nullptr; }

    // Panel names its sprite "icon", which lives in another folder; this is what makes the Shop
    // bundle depend on Art. Assets are asked for by bare name, without folder or extension.
    TestPackage package{{{"bundles/Art/icon.png", PngFile(2, 2, Color::white())},
                         {"bundles/Shop/Panel.template.json", R"({"CanvasImage": {"sprite": "icon"}})"},
                         {"bundles/texts/note.txt", "old"},
                         {"bundles/town/Town.scene.json", R"([{"name": "Well"}, {"name": "Inn"}])"},
                         {"resources/ui/hint.txt", "built in"},
                         {"resources/ui/Box.template.json", "{}"}}};
    AssetBundleMgr& bundles = AssetBundleMgr::Inst();
    ResourceMgr& resources = ResourceMgr::Inst();
    std::vector<std::string> calls;
};

TEST(ABEncryptionTest, PublishedContentStaysReadable) {
    EXPECT_EQ(ABEncryption::GetABEncryptionOffSet(""), ABEncryption::KEY % ABEncryption::MAX_LENGTH);
    // The second character counts as the single UTF-16 unit 0x754C, not as its three UTF-8 bytes:
    // 97 * 31 + 30028 = 33035.
    EXPECT_EQ(ABEncryption::GetStringHashCode("a界"), 'a' * 31 + 0x754C);
    // The magnitude, 2147483648, does not fit a signed 32-bit integer, so the result has to be
    // wider than the hash.
    EXPECT_EQ(ABEncryption::GetStringHashCode("polygenelubricants"), 1ull << 31);  // Its hash is the most negative.
    // Zero bytes come out as the mask itself. It repeats every 255 bytes, not 256, so position 299
    // has the same value as position 44.
    const std::string mask = ABEncryption::Scramble(std::string(300, '\0'));
    for (const int at : {0, 147, 148, 299}) EXPECT_EQ(mask[at], (at + ABEncryption::CONFIG_CODE) % 255);
}

TEST_F(LoadingTest, ABundleBringsItsDependenciesAndCountsThemTwice) {
    const Ref<SceneObject> panel = resources.LoadAsset<SceneObject>("Panel");
    const Ref<Sprite> icon = panel->GetComponent<CanvasImage>()->sprite();
    EXPECT_EQ(bundles.GetDependCount("Art"), 2);

    // Bundle names are matched without regard to case. Unloading Shop destroys the panel but takes
    // only one of the two counts off Art, so the icon lives on.
    bundles.UnLoadAssetBundle("SHOP", true);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(icon);
    EXPECT_EQ(bundles.GetDependCount("Art"), 1);
    EXPECT_TRUE(HasSprite(resources.LoadAsset<SceneObject>("Panel")));
}

TEST_F(LoadingTest, AsynchronousRequestsShareOneLoadAndAreCalledInOrder) {
    resources.AsynLoadAsset("Panel", Note<SceneObject>("first"));
    // An exception from one caller is logged and must not keep the later callers from being
    // served. This request adds no label, which is why three calls are awaited for four requests.
    resources.AsynLoadAsset<SceneObject>("Panel", [](Ref<SceneObject>) { throw Error("a caller's own"); });
    resources.AsynLoadAsset("Panel", Note<TextAsset>("mistyped"));
    resources.AsynLoadAsset("Panel", Note<SceneObject>("last"));
    AwaitCalls(3);
    EXPECT_EQ(log.TakeErrors("a caller's own"), 1);
    // Two is what a single load of Shop adds, so the four requests did not load it again.
    EXPECT_EQ(bundles.GetDependCount("art"), 2);

    // With the asset loaded, the callback runs before the call returns; no frame passes before the
    // list is compared.
    resources.AsynLoadAsset("Panel", Note<SceneObject>("at once"));
    EXPECT_THAT(calls, ElementsAre("first", "mistyped!", "last", "at once"));
    EXPECT_TRUE(HasSprite(resources.LoadAsset<SceneObject>("Panel")));
}

TEST_F(LoadingTest, ASynchronousLoadFinishesPendingOnesAndDropsNobody) {
    bundles.AsynLoadAssetBundle("art", Note("art"));
    resources.AsynLoadAsset("Panel", Note<SceneObject>("panel"));
    EXPECT_TRUE(HasSprite(resources.LoadAsset<SceneObject>("Panel")));
    // No frame has run yet, so both pending callbacks were called from inside the synchronous
    // load.
    EXPECT_THAT(calls, ElementsAre("art", "panel"));

    // Further frames must neither call anyone a second time nor raise the count again.
    engine.Frames(5);
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(bundles.GetDependCount("art"), 2);
}

TEST_F(LoadingTest, UnloadingAPendingBundleDropsItsCallersButBlocksNoLaterLoad) {
    resources.AsynLoadAsset("note", Note<TextAsset>("dropped"));
    // The bundle is still loading here. Its waiting caller is forgotten without even a null
    // result, while the request that follows starts afresh.
    bundles.UnLoadAssetBundle("texts", true);
    resources.AsynLoadAsset("note", Note<TextAsset>("again"));
    AwaitCalls(1);

    bundles.AsynLoadAssetBundle("shop", Note("dependent"));
    // Stops at the point where Shop's load has already counted Art, so that the unload below hits
    // a dependency in use by a pending load. Shop's caller must still get its bundle.
    ASSERT_TRUE(engine.RunUntil([&] { return bundles.GetDependCount("art") > 0; }));
    bundles.UnLoadAssetBundle("art", true);
    AwaitCalls(2);
    EXPECT_THAT(calls, ElementsAre("again", "dependent"));
}

TEST_F(LoadingTest, OnlyAFailureThatIsKnownAtOnceIsFinal) {
    const std::string good = Files::Read(package.content() / "texts.ab");
    const std::string art = Files::Read(package.content() / "art.ab");
    // Cutting off the last nine bytes leaves a file that is there but cannot be loaded.
    Files::Write(package.content() / "texts.ab", good.substr(0, good.size() - 9));
    Files::Delete(package.content() / "art.ab");
    bundles.AsynLoadAssetBundle("art", Note("missing"));
    // A missing file is reported within the call, before any frame; the damaged one is awaited
    // below.
    EXPECT_EQ(calls.size(), 1);
    bundles.AsynLoadAssetBundle("texts", Note("damaged"));
    AwaitCalls(2);
    EXPECT_THAT(calls, ElementsAre("missing!", "damaged!"));

    Files::Write(package.content() / "texts.ab", good);
    Files::Write(package.content() / "art.ab", art);
    EXPECT_TRUE(bundles.LoadAssetBundle("texts"));
    // The failure of the missing bundle is remembered even though its file is back, whereas the
    // damaged one could be loaded once repaired.
    EXPECT_FALSE(bundles.LoadAssetBundle("art"));
}

TEST_F(LoadingTest, AMissingOrMistypedAssetIsReported) {
    EXPECT_FALSE(resources.LoadAsset<TextAsset>("nowhere"));
    // An asset name that no bundle lists is tried as a bundle name. That bundle exists here but
    // holds no such asset, which gives the first two errors below and no warning.
    EXPECT_FALSE(resources.LoadAsset<TextAsset>("texts"));
    EXPECT_TRUE(resources.LoadAsset<TextAsset>("note"));
    EXPECT_FALSE(resources.LoadAsset<Sprite>("note"));
    EXPECT_FALSE(bundles.LoadAssetBundle(""));
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre("texts=null", "texts!=TextAsset", "note!=Sprite", "abName为空"));
    resources.AsynLoadAsset("elsewhere", Note<TextAsset>("elsewhere"));
    AwaitCalls(1);
    const auto unmapped = [](const std::string& name) {
        return "No bundle holds an asset named \"" + name + "\", so a bundle of that name was looked for.";
    };
    // Each unknown name gives two warnings in this order, first the file that cannot be opened and
    // then the missing mapping, whether the load was synchronous or not.
    EXPECT_THAT(log.Take(LogKind::Warning),
                ElementsAre(HasSubstr("/nowhere.ab cannot be opened"), unmapped("nowhere"),
                            HasSubstr("/elsewhere.ab cannot be opened"), unmapped("elsewhere")));

    Files::Delete(package.content() / "manifest");
    EXPECT_THAT([&] { bundles.Init(); }, Raises<IoError>("manifest"));
}

TEST_F(LoadingTest, ListedFilesComeFromTheWritableFolder) {
    TestPackage update;
    update.Add({{"bundles/texts/note.txt", "new"}});
    update.Build();
    // Only this one bundle is copied over; the second package is built but not installed.
    std::filesystem::copy(update.content() / "texts.ab", AppPath::OutsidePackagePath());

    // The list is case-sensitive, unlike bundle names: this entry does not match, so the packaged
    // text is still read although the newer file is already in place.
    AppPath::OutsideAsset.Add("Texts.ab");
    EXPECT_EQ(resources.LoadAsset<TextAsset>("note")->text(), "old");
    // Without the unload, the bundle already in memory would go on answering and the new entry
    // would have no effect.
    bundles.UnLoadAssetBundle("texts", true);
    AppPath::OutsideAsset.Add("texts.ab");
    EXPECT_EQ(resources.LoadAsset<TextAsset>("note")->text(), "new");
}

TEST_F(LoadingTest, BuiltInResourcesLoadByNameAndAgainAfterAnUnload) {
    resources.AsynLoadRes("hint", Note<TextAsset>("pending"));
    const Ref<TextAsset> hint = resources.LoadRes<TextAsset>("hint");
    EXPECT_THAT(calls, ElementsAre("pending"));
    resources.UnLoadRes("hint");
    EXPECT_FALSE(hint);
    EXPECT_EQ(resources.LoadRes<TextAsset>("hint")->text(), "built in");

    // The ids show that a new object was made after the unload, not the former one handed out
    // again.
    const std::int64_t first = resources.LoadRes<SceneObject>("Box")->id();
    resources.UnLoadRes("Box");
    EXPECT_NE(resources.LoadRes<SceneObject>("Box")->id(), first);
    // Built-in resources are known by name alone, not by path, and bundle assets are not among
    // them: asking for one throws instead of logging an error.
    EXPECT_FALSE(resources.ExistRes("ui/hint"));
    EXPECT_THAT([&] { resources.LoadRes<TextAsset>("note"); }, Raises<KeyNotFoundError>());
}

using ResourceListTest = EngineTest;

// Each line of the list holds a name, a TAB and a path. The empty line has no TAB, which is logged
// once and ends the reading, so Box stays unknown although its file is in the archive.
TEST_F(ResourceListTest, IsReadUpToItsFirstEmptyLine) {
    TestPackage package;
    package.Build();
    // The packer writes no empty line, so the list is put in by hand.
    Files::Write(
        package.order.out / Package::kResourcesFile,
        Archive::Pack(
            {{"ResList.txt", "hint\tui/hint\n\nBox\tui/Box"}, {"hint.txt", "built in"}, {"Box.template.json", "{}"}}));
    package.Install();
    ResourceMgr& resources = ResourceMgr::Inst();
    EXPECT_EQ(log.TakeErrors("no TAB"), 1);
    EXPECT_EQ(resources.LoadRes<TextAsset>("hint")->text(), "built in");
    EXPECT_FALSE(resources.ExistRes("Box"));
}

TEST_F(LoadingTest, ScenesLoadOneAtATimeAndAMissingOneChangesNothing) {
    const Ref<SceneObject> old = SceneObject::Create("Old");
    SceneMgr& scenes = SceneMgr::Inst();
    // A missing scene is only logged: its callback is not called and the objects of the current
    // scene stay.
    scenes.SyncLoadScene("Nowhere", [&] { calls.push_back("nowhere"); });
    ASSERT_TRUE(engine.RunUntil([&] { return log.TakeErrors("Nowhere") > 0; }));
    EXPECT_TRUE(old);

    // The second pass loads the scene that is already current. Awaiting the callback in each pass
    // matters, since a request made during a load throws, naming the scene in progress.
    for (const std::size_t count : {1, 2}) {
        // The name is read inside the callback, which shows that the new scene is already current
        // by then.
        scenes.SyncLoadScene("Town", [&] { calls.push_back(Scene::name()); });
        EXPECT_THAT([&] { scenes.SyncLoadScene("Blank", {}); }, Raises<Error>("正在加载:Town 请等"));
        AwaitCalls(count);
        EXPECT_FALSE(SceneObject::Find("Inn")->node()->parent());
    }
    EXPECT_FALSE(old);
    EXPECT_THAT(calls, ElementsAre("Town", "Town"));
}

}  // namespace
}  // namespace Zarn::Testing
