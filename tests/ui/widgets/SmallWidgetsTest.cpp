/*
 * Checks small display widgets: texts and images that follow the language, greying and its
 * undoing, clickable links, frame animation and lookup in a list of references. Most of the
 * greying tests draw into a small headless picture and count pixels of pure colours, since what
 * matters is what can be seen, not which material is set. They count before greying, during it and
 * after undoing it, and compare the numbers. Frames have to run between a change and a count, as
 * texts, outlines and colours reach the picture only when it is drawn.
 */
#include "WidgetTest.h"
#include "content/LanguageMgr.h"
#include "support/Stage.h"
#include "ui/widgets/References.h"
#include "ui/widgets/images/ImageGroup.h"
#include "ui/widgets/images/LanguageImage.h"
#include "ui/widgets/images/UIGrayColor.h"
#include "ui/widgets/images/UIRawImageAnim.h"
#include "ui/widgets/text/TextGroup.h"
#include "ui/widgets/text/UIRichTextClick.h"
#include "ui/widgets/text/UITextOutline.h"

namespace Zarn::Testing {
namespace {

void Speak(GameLanguage language) {
    LanguageMgr::Inst().SetLanguage(language);
}

TEST_F(WidgetTest, TextsAndImagesFollowTheLanguageEvenAfterSleepingThroughAChange) {
    Start({{"tables/text_ch.json", R"({"records": [{"textId": "hi", "text1": "你好"}]})"},
           {"tables/text_en.json", R"({"records": [{"textId": "hi", "text1": "Hello"}]})"},
           {"bundles/icons/btn_ch.png", PngFile(8, 4, kRed)},
           {"bundles/icons/btn_en.png", PngFile(16, 4, kRed)}});
    Speak(GameLanguage::简体中文);
    // Four ways to be translated: a text directly, an id that no table has, a group that passes
    // the text to an inactive child, and an image. The sprite name btn_big_en matches neither
    // file, yet leads to btn_ch or btn_en, depending on the language.
    Show(R"({"children": [
        {"name": "Text", "CanvasText": {}, "TextGroup": {"isAutoGetText": false}, "LanguageText": {"m_TextId": "hi"}},
        {"name": "Unknown", "CanvasText": {"text": "kept"}, "LanguageText": {"m_TextId": "nothing"}},
        {"name": "Group", "TextGroup": {}, "LanguageText": {"m_TextId": "hi"}, "children": [{"name": "Hidden", "active": false, "RichWorldText": {}}]},
        {"name": "Image", "CanvasImage": {}, "LanguageImage": {"m_SpriteName": "btn_big_en"}}]})");
    const auto shown = [&] {
        return std::vector{At<CanvasText>("Text")->text(), At<CanvasText>("Unknown")->text(),
                           At<WorldText>("Group/Hidden")->text(), At<CanvasImage>("Image")->sprite()->name()};
    };
    EXPECT_THAT(shown(), ElementsAre("你好", "kept", "你好", "btn_ch"));
    // The text went to the CanvasText beside it, and the group that does not collect its texts was
    // left alone.
    EXPECT_EQ(At<TextGroup>("Text")->text(), "");

    Speak(GameLanguage::English);
    EXPECT_THAT(shown(), ElementsAre("Hello", "kept", "Hello", "btn_en"));
    // The image takes the size of the new sprite, 16 by 4, where the Chinese one was 8 by 4.
    EXPECT_EQ(At<RectNode>("Image")->sizeDelta(), (Vector2{16, 4}));

    // An inactive object does not hear of the change, so it keeps the old text and has to catch up
    // when it is activated again.
    root->SetActive(false);
    Speak(GameLanguage::简体中文);
    EXPECT_EQ(shown().front(), "Hello");
    root->SetActive(true);
    EXPECT_THAT(shown(), ElementsAre("你好", "kept", "你好", "btn_ch"));
}

TEST_F(WidgetTest, GreyingReachesImagesAndBothKindsOfTextAndIsUndone) {
    DrawHeadless(180, 320);
    // Each colour comes from another source: red from the ImageGroup, green from the text's own
    // colour, blue from a tag inside the rich text. Greying has to override all three.
    Show(R"({"RectNode": {}, "UIGrayColor": {"m_fontGrayColor": "#404040"}, "ImageGroup": {}, "children": [
        {"name": "Image", "RectNode": {"anchoredPosition": [0, 400]}, "CanvasImage": {}},
        {"RectNode": {"sizeDelta": [300, 300]}, "CanvasText": {"text": "H", "fontSize": 250, "color": "#0F0"}},
        {"RectNode": {"sizeDelta": [300, 300], "anchoredPosition": [0, -400]}, "RichCanvasText": {"text": "<color=#00F>H</color>", "fontSize": 250}}]})");
    At<ImageGroup>()->set_color(kRed);
    const auto count = [&] {
        engine.Frame();
        return std::vector{CountPixels(kRed), CountPixels(kGreen), CountPixels(kBlue)};
    };
    const std::vector<int> coloured = count();
    EXPECT_THAT(coloured, testing::Each(testing::Gt(100)));

    At<UIGrayColor>()->set_isGray(true);
    EXPECT_THAT(count(), testing::Each(0));
    // Both texts turn completely into the font grey, #404040 or about 0.25 per channel, so it
    // covers at least as many pixels as green and blue did together.
    EXPECT_GE(CountPixels({0.25f, 0.25f, 0.25f}), coloured[1] + coloured[2]);
    // The image's centre: 400 units are 100 pixels here, above the middle at (90, 160). Red must
    // become a real grey, with equal channels, and not black.
    const Color image = PixelAt(90, 260);
    EXPECT_TRUE(image.r > 0.1f && image.r == image.g && image.g == image.b);

    At<UIGrayColor>()->set_isGray(false);
    EXPECT_EQ(count(), coloured);
}

TEST_F(WidgetTest, AnOutlinedTextGreysWithoutItsNeighboursInTheFontAndGetsItsOutlineBack) {
    // A unit is a quarter of a pixel: the glyphs are 80 pixels high, and the outline is 8 pixels wide.
    DrawHeadless(180, 320);
    Show(R"({"RectNode": {"sizeDelta": [600, 600]}, "UIGrayColor": {"m_fontGrayColor": "#808080"},
        "CanvasText": {"text": "I", "fontSize": 320, "alignment": "MiddleCenter"},
        "UITextOutline": {"outlineColor": "#F00", "outlineWidth": 32}})");
    // Gives the outline time to be set up before the reference counts are taken.
    engine.Frames(4);
    Screenshot("outlined-text");
    const int fill = CountPixels(Color::white());
    const int outline = CountPixels(kRed);
    ASSERT_GT(fill, 100);

    // Both shaders that a game greys texts with keep to the glyph's own rectangle of the enlarged quad.
    const Color gray{0.5f, 0.5f, 0.5f};
    for (const char* shader : {"Silhouette", "Gray"}) {
        SCOPED_TRACE(shader);
        At<UIGrayColor>()->m_textGrayMat = Material::Create(shader);
        At<UIGrayColor>()->set_isGray(true);
        engine.Frame();
        Screenshot(std::string("gray-outlined-text-") + shader);
        EXPECT_EQ(CountPixels(kRed), 0);
        const int grayed = CountPixels(gray);
        // Within 5 % of the white fill, so only the glyph itself is grey: the outline vanishes and
        // does not turn grey along with it.
        EXPECT_NEAR(grayed, fill, fill / 20);

        // These come to lie right beside the "I" in the font's texture, within reach of its enlarged quad.
        for (const char32_t neighbour : std::u32string_view(shader[0] == 'S' ? U"HMW#" : U"圆国田"))
            Font::Default()->GetGlyph(neighbour, 80, FontStyle::Normal);
        // Each shader gets glyphs of its own, because those asked for in the first round are
        // already in the texture and would add nothing new. An unchanged grey count then means
        // that none of them shows through the enlarged quad.
        engine.Frames(2);
        EXPECT_EQ(CountPixels(gray), grayed);

        At<UIGrayColor>()->set_isGray(false);
        engine.Frame();
        EXPECT_EQ(CountPixels(kRed), outline);
        EXPECT_EQ(CountPixels(Color::white()), fill);
    }
}

// A list row is commonly greyed in the frame that makes it, before its outline's plain copy and any rebuild.
TEST_F(WidgetTest, ARowGreyedAsItIsMadeStaysGreyThroughWhatComesLaterAndIsThenShownAsItWas) {
    DrawHeadless(180, 320);
    Start();
    // Built directly and greyed before a single frame has run, so the grey is there before the
    // outline is set up.
    root = BuildBelow(
        ui.mainCanvas()->node(),
        R"({"RectNode": {"sizeDelta": [700, 1200]}, "UIGrayColor": {"m_fontGrayColor": "#808080"}, "children": [
        {"name": "Text", "RectNode": {"sizeDelta": [600, 600]}, "CanvasText": {"text": "I", "fontSize": 320, "alignment": "MiddleCenter"},
         "UITextOutline": {"outlineColor": "#F00", "outlineWidth": 32}}]})");
    At<UIGrayColor>()->set_isGray(true);
    engine.Frames(4);
    Screenshot("row-greyed-as-made");
    const Color gray{0.5f, 0.5f, 0.5f};
    // No white and no red: the outline that is set up after the greying must not bring either
    // colour back.
    EXPECT_EQ(CountPixels(Color::white()), 0);
    EXPECT_EQ(CountPixels(kRed), 0);
    const int grayText = CountPixels(gray);
    EXPECT_GT(grayText, 100);

    // Made, rebuilt and moved below the grey afterwards.
    BuildBelow(
        root->node(),
        R"({"RectNode": {"sizeDelta": [200, 200], "anchoredPosition": [0, 450]}, "CanvasImage": {"color": "#0F0"}})");
    // Made outside the grey and then moved into it, while the green image above is made inside.
    // Both ways of arriving have to be noticed.
    const Ref<SceneObject> moved = BuildBelow(
        ui.mainCanvas()->node(),
        R"({"RectNode": {"sizeDelta": [200, 200], "anchoredPosition": [0, -450]}, "CanvasImage": {"color": "#00F"}})");
    moved->node()->SetParent(root->node(), false);
    // A longer text forces new glyph geometry, and the grey has to survive that. The second letter
    // and the two images also explain why there are more grey pixels than before.
    At<CanvasText>("Text")->set_text("II");
    engine.Frames(2);
    EXPECT_EQ(CountPixels(Color::white()) + CountPixels(kRed) + CountPixels(kGreen) + CountPixels(kBlue), 0);
    EXPECT_GT(CountPixels(gray), grayText);

    At<UIGrayColor>()->set_isGray(false);
    engine.Frames(2);
    EXPECT_GT(CountPixels(Color::white()), 100);
    EXPECT_GT(CountPixels(kRed), 100);
    // A square of 200 units is 50 pixels wide, about 2500 in all. The late arrivals get their own
    // colours back too, though they were not there when the grey was switched on.
    EXPECT_GT(CountPixels(kGreen), 1000);
    EXPECT_GT(CountPixels(kBlue), 1000);
}

TEST_F(WidgetTest, NestedGreysGiveBackExactlyWhatEachCoveredWhenTheyAreUndoneInAnyOrder) {
    DrawHeadless(180, 320);
    // One image belongs to Outer alone; the other image and the outlined text lie below both
    // greys. The counts are green, blue, red and white, so the first tells of Outer's own part and
    // the rest of the shared one.
    Show(R"({"name": "Outer", "RectNode": {"sizeDelta": [700, 1200]}, "UIGrayColor": {}, "children": [
        {"RectNode": {"sizeDelta": [200, 200], "anchoredPosition": [-200, 450]}, "CanvasImage": {"color": "#0F0"}},
        {"name": "Inner", "RectNode": {"sizeDelta": [700, 800], "anchoredPosition": [0, -200]}, "UIGrayColor": {}, "children": [
            {"RectNode": {"sizeDelta": [200, 200], "anchoredPosition": [200, 250]}, "CanvasImage": {"color": "#00F"}},
            {"RectNode": {"sizeDelta": [600, 600], "anchoredPosition": [0, -150]}, "CanvasText": {"text": "I", "fontSize": 320, "alignment": "MiddleCenter"},
             "UITextOutline": {"outlineColor": "#F00", "outlineWidth": 32}}]}]})");
    engine.Frames(4);
    const auto colours = [&] {
        engine.Frame();
        return std::vector{CountPixels(kGreen), CountPixels(kBlue), CountPixels(kRed), CountPixels(Color::white())};
    };
    const std::vector<int> before = colours();
    ASSERT_THAT(before, testing::Each(testing::Gt(100)));
    const Ref<UIGrayColor> outer = At<UIGrayColor>();
    const Ref<UIGrayColor> inner = At<UIGrayColor>("Inner");

    // Outer, inner, outer back, inner back; then inner, outer, inner back, outer back.
    outer->set_isGray(true);
    EXPECT_THAT(colours(), testing::Each(0));
    inner->set_isGray(true);
    EXPECT_THAT(colours(), testing::Each(0));
    // Only green may return, since Inner still covers the others.
    outer->set_isGray(false);
    EXPECT_THAT(colours(), ElementsAre(before[0], 0, 0, 0));
    // Inner was greyed while Outer's grey was already on. If it gave back simply what it had
    // found, the old grey would return in place of the colours.
    inner->set_isGray(false);
    EXPECT_EQ(colours(), before);
    Screenshot("nested-greys-restored");

    inner->set_isGray(true);
    outer->set_isGray(true);
    // The reverse case: what Inner releases is still below Outer, so nothing may show yet.
    inner->set_isGray(false);
    EXPECT_THAT(colours(), testing::Each(0));
    outer->set_isGray(false);
    EXPECT_EQ(colours(), before);
}

TEST_F(WidgetTest, OfNestedGreysWithTheirOwnFontColoursTheNearestColoursTheTexts) {
    DrawHeadless(180, 320);
    const Color dark = *Color::Parse("#404040");
    const Color light = *Color::Parse("#B0B0B0");
    // The three texts show the same letter at the same size, one below Outer alone and two below
    // Inner. The share of each grey can therefore be told from the pixel counts.
    Show(R"({"name": "Outer", "RectNode": {"sizeDelta": [700, 1200]}, "UIGrayColor": {}, "children": [
        {"RectNode": {"sizeDelta": [300, 300], "anchoredPosition": [0, 400]}, "CanvasText": {"text": "H", "fontSize": 250, "color": "#0F0"}},
        {"name": "Inner", "RectNode": {"sizeDelta": [700, 700], "anchoredPosition": [0, -250]}, "UIGrayColor": {}, "children": [
            {"RectNode": {"sizeDelta": [300, 300], "anchoredPosition": [0, 150]}, "CanvasText": {"text": "H", "fontSize": 250, "color": "#0F0"}},
            {"RectNode": {"sizeDelta": [300, 300], "anchoredPosition": [0, -150]}, "RichCanvasText": {"text": "<color=#00F>H</color>", "fontSize": 250}}]}]})");
    const Ref<UIGrayColor> outer = At<UIGrayColor>();
    const Ref<UIGrayColor> inner = At<UIGrayColor>("Inner");
    outer->SetFontGrayColor(dark);
    inner->SetFontGrayColor(light);
    const auto shades = [&] {
        engine.Frames(2);
        return std::vector{CountPixels(dark), CountPixels(light)};
    };

    // Whichever is greyed first, the inner texts take the inner colour and the outer text the outer one.
    for (const bool innerFirst : {false, true}) {
        SCOPED_TRACE(innerFirst);
        innerFirst ? inner->set_isGray(true) : outer->set_isGray(true);
        innerFirst ? outer->set_isGray(true) : inner->set_isGray(true);
        const std::vector<int> both = shades();
        EXPECT_GT(both[0], 200);
        // If one letter covers 300 pixels, dark has 300 and light 600, well above the 450 asked
        // for.
        EXPECT_GT(both[1], both[0] * 3 / 2) << "Two of the three texts are the inner grey's.";
        // With Inner's grey gone, its texts turn to Outer's colour and not to their own: all three
        // letters are dark, 900 pixels in the same example, against a limit of 750.
        inner->set_isGray(false);
        EXPECT_THAT(shades(), ElementsAre(testing::Gt(both[0] * 5 / 2), 0)) << both[0] << " " << both[1];
        outer->set_isGray(false);
        EXPECT_THAT(shades(), ElementsAre(0, 0));
    }
}

TEST_F(WidgetTest, AClickOnALinkReportsItsId) {
    Show(R"({"RectNode": {"sizeDelta": [300, 40]}, "UIRichTextClick": {},
        "RichCanvasText": {"text": "<link=\"a\">一二</link>三<link=\"b\">四五</link>", "fontSize": 30, "alignment": "MiddleCenter"}})");
    std::vector<std::string> links;
    At<UIRichTextClick>()->onClick = [&](const std::string& id) { links.push_back(id); };
    // Five characters of 30 units each reach from -75 to 75. At 45 the click falls where the two
    // characters of link b meet, at 0 on the one without a link, and at -45 within link a. At 120
    // it is inside the rectangle but beside the text, and reports nothing.
    for (const float x : {45.0f, 0.0f, -45.0f, 120.0f}) hand.Click(PointOf() + Vector2{x, 0});
    EXPECT_THAT(links, ElementsAre("b", "a"));
}

TEST_F(CanvasTest, AFrameAnimationWaitsBeforeEachPassAndMayStopOnItsLastFrame) {
    Show(R"({"UIRawImageAnim": {"m_delay": 0.5, "m_interval": 0.25}})");
    const Ref<UIRawImageAnim> anim = At<UIRawImageAnim>();
    anim->set_texture(Object::Make<Texture>(Image::Filled(512, 256, kRed)));
    anim->ResetAnim();
    anim->SetNativeSize();
    // A quarter of the texture: the animation uses two rows and two columns, and the native size
    // is that of one frame, not of the whole sheet.
    EXPECT_EQ(anim->rectNode()->sizeDelta(), (Vector2{256, 128}));
    const auto play = [&](int steps) {
        std::string frames;
        for (int step = 0; step < steps; ++step) {
            // The time is passed in by hand, so the result does not depend on how the engine
            // steps.
            anim->OnUpdate(0.25f);
            // Turns the rectangle into a frame number, counted from the top left. At x 0.5 and y
            // 0.5 it is 1, at x 0 and y 0 it is 2, and at x 0.5 and y 0 it is 3.
            frames += std::to_string(static_cast<int>(anim->uvRect().x * 2 + (0.5f - anim->uvRect().y) * 4));
        }
        return frames;
    };
    // The delay of 0.5 s is two steps: frame 3 stays for both before the next pass begins with 0.
    // Without looping, the second run goes on from there and stays on 3.
    EXPECT_EQ(play(6), "012330");
    anim->m_loop = false;
    EXPECT_EQ(play(6), "123333");

    // With no rows or columns there is no frame size to divide out, and the whole texture is
    // shown.
    anim->m_rowCount = anim->m_colCount = 0;
    anim->ResetAnim();
    EXPECT_EQ(anim->uvRect(), (Rect{0, 0, 1, 1}));
}

TEST_F(CanvasTest, AReferenceListGivesTheFirstOfANameAndOfExactlyTheType) {
    Show(R"({"ObjectReference": {}, "children": [
        {"name": "Icon", "UIRawImageAnim": {}}, {"name": "Icon", "CanvasRawImage": {}}, {"name": "Icon", "CanvasRawImage": {}}]})");
    const auto images = root->GetComponentsInChildren<CanvasRawImage>();
    // The empty entry must be skipped. The animation is a CanvasRawImage by inheritance, as it was
    // found by that type, and has the right name, but it is passed over because its type is not
    // exactly the one asked for. Of the two that fit, the earlier wins.
    At<ObjectReference>()->m_objects = {nullptr, images[0], images[1], images[2]};
    EXPECT_EQ(At<ObjectReference>()->GetObject(TypeOf<CanvasRawImage>(), "Icon"), images[1]);
    EXPECT_FALSE(At<ObjectReference>()->GetObject(TypeOf<CanvasRawImage>(), "Other"));
}

}  // namespace

}  // namespace Zarn::Testing
