/*
 * Packs assets into archives in memory, loads them back, and checks what comes out or how the load
 * fails. Open writes the bytes to a temporary file and gives a Bundle, while TestPackage puts
 * files under resources/ for Resources to find by name without folder or extension. Asynchronous
 * requests are driven by engine.RunUntil until they are done, or ended at once by Finish. A
 * damaged asset gives an empty Ref and one logged error, which the tests take from the log by
 * name.
 */
#include "platform/assets/Resources.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/bundles/Archive.h"
#include "platform/assets/bundles/Bundle.h"
#include "platform/base/Files.h"
#include "platform/canvas/controls/ScrollView.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/device/audio/AudioSource.h"
#include "support/EngineTest.h"
#include "support/Stage.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

class AssetsTest : public EngineTest {
protected:
    Ref<Bundle> Open(const std::string& bytes, std::uint64_t offset = 0) {
        // Each call gets a new file name, "1", "2" and so on, so a later bundle never overwrites
        // the file of an earlier one.
        const std::filesystem::path file = folder / std::to_string(++m_files);
        Files::Write(file, bytes);
        return Bundle::Open(file, offset);
    }

    TempFolder folder;

private:
    int m_files = 0;
};

// The ScrollView names its content before the children that hold it are described, so the paths
// can be resolved only once the tree stands.
TEST_F(AssetsTest, ATemplatesPathsMayPointForwardsAndFollowItsCopies) {
    const Ref<SceneObject> source = Templates::Build(Json::Parse(R"({
        "name": "Panel", "layer": 5, "ScrollView": {"content": "View/List", "viewport": "/View"},
        "children": [{"name": "View", "RectNode": {}, "active": false, "children": [
            {"name": "List", "Node": {"localScale": [2, 3, 1]}, "RectNode": {"sizeDelta": [30, 40]},
             "CanvasImage": {"color": "#FF000080"}}]}]})"));
    EXPECT_FALSE(source->activeInHierarchy());

    // The copy's content must be the List inside the copy; a reference carried over unchanged
    // would still point into the source.
    const Ref<SceneObject> copy = Object::Instantiate(source);
    const Ref<RectNode> list = copy->GetComponent<ScrollView>()->content;
    EXPECT_EQ(list, copy->node()->Find("View/List"));
    EXPECT_EQ(list->sizeDelta(), (Vector2{30, 40}));
    EXPECT_EQ(list->localScale(), (Vector3{2, 3, 1}));
    EXPECT_EQ(list->GetComponent<CanvasImage>()->color().ToString(), "#FF000080");
    EXPECT_FALSE(list->parent()->sceneObject()->activeSelf());
    EXPECT_EQ(copy->layer(), 5);
}

TEST_F(AssetsTest, AnImageLoadsBottomRowFirstAsTextureOrSprite) {
    Image image = Image::Filled(4, 2, Color::black());
    // PNG stores the top row first, but the texture must begin with row 0. The white pixel at x 3
    // of that row then has its first byte at 3 * kBytesPerPixel.
    image.SetPixel(3, 0, Color::white());
    const Ref<Bundle> bundle = Open(
        "junk" + Archive::Pack(
                     {{"dot.png", image.ToPng()},
                      {"half.sprite.json", R"({"texture": "dot", "rect": [2, 0, 2, 2], "border": [1, 0, 1, 0]})"}}),
        4);

    const auto request = bundle->LoadAsync("dot", TypeOf<Sprite>());
    ASSERT_TRUE(engine.RunUntil([&] { return request->isDone(); }));
    const Ref<Texture> texture = request->Finish().As<Sprite>()->texture;
    EXPECT_EQ(texture, bundle->Load<Texture>("dot"));
    EXPECT_EQ(texture->image().pixels[3 * Image::kBytesPerPixel], 255);
    // The rectangle of 2 x 2 at x 2, divided by the texture's 4 x 2, gives 2/4, 0, 2/4 and 2/2.
    EXPECT_EQ(bundle->Load<Sprite>("half")->uvRect(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_FALSE(bundle->Load<TextAsset>("dot"));
}

TEST_F(AssetsTest, AClipOfEitherFormatLastsAsLongAsItsSoundAndPlaysThatLong) {
    struct Clip {
        std::string file;
        std::string bytes;
        double seconds;
    };
    const Clip clips[] = {{"square.wav", WavFile(0.25), 0.25},
                          {"mono.ogg", OggFile(0.5), 0.5},
                          {"stereo.ogg", OggFile(0.25, 44100, 2), 0.25}};
    TestPackage package;
    for (const Clip& clip : clips) package.Add({{"resources/" + clip.file, clip.bytes}});
    package.Build();
    package.Install();

    const Ref<AudioSource> source = Place<AudioSource>();
    for (const Clip& clip : clips) {
        SCOPED_TRACE(clip.file);
        const auto request = Resources::LoadAsync(clip.file.substr(0, clip.file.find('.')), TypeOf<AudioClip>());
        ASSERT_TRUE(engine.RunUntil([&] { return request->isDone(); }));
        source->set_clip(request->Finish().As<AudioClip>());
        ASSERT_TRUE(source->clip());
        EXPECT_NEAR(source->clip()->length(), clip.seconds, 1e-3);
        source->Play();
        // The source is looked at 0.05 s before the end and 0.05 s after it: for a clip of 0.25 s,
        // at 0.20 and at 0.30.
        engine.Run({.seconds = clip.seconds - 0.05});
        EXPECT_TRUE(source->isPlaying());
        engine.Run({.seconds = 0.1});
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AssetsTest, ADamagedBundleOrAssetIsAFailedLoad) {
    const std::string good = Archive::Pack({{"text.txt", std::string(2000, 'a') + "the end"}});
    EXPECT_FALSE(Open(good.substr(0, good.size() - 9)));
    EXPECT_FALSE(Open("junk" + good, 7));
    EXPECT_FALSE(Open(good, good.size() + 1));

    // Both archives still open, and the load of their entry fails. A ZIP directory record keeps
    // the uncompressed size as a little-endian number at byte 24, so huge claims 0x7FFFFFF0 bytes
    // for a text of 2007.
    std::string huge = good;
    huge.replace(huge.find("PK\1\2") + 24, 4, "\xF0\xFF\xFF\x7F");
    std::string flipped = good;
    // One bit changes just before the directory, at the tail of the only entry, and the directory
    // itself stays whole.
    flipped[flipped.find("PK\1\2") - 4] ^= 0x10;
    for (const std::string& bytes : {huge, flipped}) {
        EXPECT_FALSE(Open(bytes)->Load<TextAsset>("text"));
        EXPECT_EQ(log.TakeErrors("text.txt"), 1);
    }

    const std::string png = PngFile(64, 64, Color::white());
    const std::string ogg = OggFile(0.25);
    // The template "loop" names itself as its content, so its load has to notice the circle
    // instead of recursing without end.
    const Ref<Bundle> bundle = Open(Archive::Pack({{"cut.png", png.substr(0, png.size() / 2)},
                                                   {"noise.wav", "RIFF and nothing else"},
                                                   {"halved.ogg", ogg.substr(0, ogg.size() / 2)},
                                                   {"loop.template.json", R"({"ScrollView": {"content": "@loop"}})"}}));
    for (const char* name : {"cut", "noise", "halved", "loop"}) {
        EXPECT_FALSE(bundle->LoadAsync(name, TypeOf<Object>())->Finish());
        EXPECT_EQ(log.TakeErrors(name), 1);
    }
}

TEST_F(AssetsTest, TheSweepTakesOnlyWhatNothingUses) {
    const TestPackage package({{"resources/kept.png", PngFile(1, 1, Color::white())},
                               {"resources/freed.png", PngFile(1, 1, Color::white())},
                               {"resources/a.template.json", R"({"CanvasImage": {"sprite": "kept"}})"},
                               {"resources/b.template.json", R"({"CanvasImage": {"sprite": "freed"}})"}});
    const Ref<SceneObject> instance = Object::Instantiate(Resources::Load<SceneObject>("a"));
    // The returned Ref is dropped at once, which leaves template b, and through it the freed
    // texture, without a user.
    Resources::Load<SceneObject>("b");

    Resources::UnloadUnused();
    engine.Frames(6);
    const std::vector<Ref<Texture>> textures = Object::FindAll<Texture>();
    ASSERT_EQ(textures.size(), 1);
    EXPECT_EQ(instance->GetComponent<CanvasImage>()->sprite()->texture, textures.front());
    // Template a is gone as well: its instance keeps the sprite by itself.
    EXPECT_THAT(Object::FindAll<SceneObject>(), ElementsAre(instance));
}

}  // namespace
}  // namespace Zarn::Testing
