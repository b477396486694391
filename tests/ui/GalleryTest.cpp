/*
 * Walks through the pages of the sample's gallery with a real pointer and compares the texts they
 * show. The constructor packs the gallery's bundle and a small text table, picks the language and
 * loads the two scripts, and only then opens the panel. Visit presses a tab, while Tap and Drag
 * work on objects below Shown, the page in view. Settle lets movements end before it takes a
 * picture.
 */
#include "content/LanguageMgr.h"
#include "platform/base/Files.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "support/UITest.h"

namespace Zarn::Testing {
namespace {

const std::string kPanel = "UIGallery";

/// The sample's gallery, packed and scripted as it ships. An error in the log fails the test.
class GalleryTest : public UITest {
protected:
    // The bundle must be added before Start packs the files. Both languages get the same text, so
    // "Hello" is expected on the text page even after its Language button was pressed.
    GalleryTest() {
        // Drawing is slow without a graphics card, so it is left to those who want to look at the pages.
        if (std::getenv("ZARN_SCREENSHOTS")) DrawHeadless();
        package.AddFromSample("bundles/uigallery");
        const std::string texts = R"({"records": [{"textId": "login.title", "text1": "Hello"}]})";
        Start({{"tables/text_ch.json", texts}, {"tables/text_en.json", texts}});
        LanguageMgr::Inst().SetLanguage(GameLanguage::English);

        ScriptModule::Files files;
        for (const char* path : {"gallery/UIGallery.lua", "gallery/GalleryPages.lua"})
            files[path] = Files::Read(SourcePath("sample/scripts") / path);
        scripts.Load(files);
        ui.OpenUIByName(kPanel);
    }

    void Visit(const std::string& page) {
        Click(kPanel, "Tabs/" + page);
        // A few frames let the page appear before the next action looks up objects below Shown.
        engine.Frames(4);
    }
    void Tap(const std::string& path) { Click(kPanel, "Shown/" + path); }
    void Drag(const std::string& path, Vector2 by) {
        const Vector2 from = ScreenPointOf(NodeIn(kPanel, "Shown/" + path));
        hand.Drag(from, from + by);
    }
    void Settle(const std::string& picture) {
        // Fifteen frames of 0.1 s. Texts that appear at the end of a movement, such as the
        // selected card, can be read only afterwards.
        engine.Run({.seconds = 1.5, .frameSeconds = 0.1});
        Screenshot("gallery-" + picture);
    }
    /// The texts on the page.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& text : NodeIn(kPanel, "Shown")->sceneObject()->GetComponentsInChildren<TextGraphic>())
            texts.push_back(text->text());
        return texts;
    }
};

TEST_F(GalleryTest, EveryPageOpensAndAnswersThePointer) {
    using testing::Contains;

    Visit("Controls");
    // A drag of 400 to the right has to take the slider to its end, as the full percentage, the
    // largest number and the message show.
    Drag("Slider", {400, 0});
    Settle("controls");
    EXPECT_THAT(Texts(), testing::IsSupersetOf({"100%", "10000", "The bar is full"}));

    Visit("List");
    // Three drags of 500 move the list far enough that Row 0 is no longer among the texts, so a
    // row out of view does not keep its text there.
    for (int drag = 0; drag < 3; ++drag) Drag("View", {0, 500});
    EXPECT_THAT(Texts(), testing::Not(Contains("Row 0")));
    Settle("list");

    Visit("Carousel");
    Tap("Next");
    Settle("carousel");
    EXPECT_THAT(Texts(), Contains("Card 1 is selected"));

    Visit("Grid");
    Drag("View", {0, 600});
    EXPECT_THAT(Texts(), Contains("36"));
    Settle("grid");

    Visit("Drag");
    Drag("Home", {200, 0});
    EXPECT_THAT(Texts(), Contains("Dropped"));
    Drag("Pad", {100, 0});
    // Card2 is pulled out of its scrolling view, and the page must report its release by name.
    Drag("View/Content/Card2", {0, 300});
    Settle("drag");
    EXPECT_THAT(Texts(), Contains("Card2 was let go"));

    Visit("Layouts");
    Drag("View", {0, 100});
    Settle("layouts");

    Visit("Text");
    // Aims 5 to the left of the middle of Links; the colour code expected below is the page's
    // answer to the link hit there.
    hand.Click(ScreenPointOf(NodeIn(kPanel, "Links")) + Vector2{-5, 0});
    Tap("Language");
    Settle("text");
    EXPECT_THAT(Texts(), testing::IsSupersetOf({"Hello", "#C8503C"}));

    Visit("Images");
    Settle("images");
    Tap("Sprite");
    Tap("Gray");
    Settle("images-gray");
    // The name ends in _en because the constructor chose English.
    EXPECT_THAT(Texts(), Contains("galleryBadge_en"));

    Click(kPanel, "Back");
    EXPECT_FALSE(ui.CheckUIOpen(kPanel));
}

}  // namespace

}  // namespace Zarn::Testing
