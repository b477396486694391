/*
 * Lays out short texts in an area 80 wide and checks where lines break, how the size is fitted and
 * where tags, links and caret positions end up. The fixture holds the settings and the layout; a
 * query on the layout answers for the text last passed to Build.
 */
#include "platform/render/text/TextLayout.h"
#include "support/EngineTest.h"

namespace Zarn::Testing {
namespace {

class TextLayoutTest : public EngineTest {
protected:
    /// The position at which each line starts.
    std::vector<int> LineStarts(std::string_view text) {
        layout.Build(text, settings);
        std::vector<int> starts{0};
        // The loop runs to the caret after the last character, so a line break at the end of the
        // text adds one more start.
        for (int at = 1; at <= layout.characterCount(); ++at) {
            if (layout.CaretAt(at).y < layout.CaretAt(at - 1).y) starts.push_back(at);
        }
        return starts;
    }

    // A Chinese character is as wide as the font size, so four fit a line.
    TextSettings settings{.fontSize = 20, .area = {0, 0, 80, 1000}};
    TextLayout layout;
};

TEST_F(TextLayoutTest, BreaksLinesAsEachScriptAsks) {
    // A comma may not open a line and an opening bracket may not close one, so both texts break at
    // 3, not 4.
    const std::pair<const char*, std::vector<int>> cases[] = {{"一二三四五六七八九", {0, 4, 8}},
                                                              {"一二三四，五", {0, 3}},
                                                              {"一二三（四）", {0, 3}},
                                                              {"hero or monster", {0, 8}},
                                                              {"一二三hero", {0, 3}},
                                                              {"a\n\nb\n", {0, 2, 3, 5}},
                                                              {"WWWWWW", {0, 4}},
                                                              {"", {0}}};
    for (const auto& [text, starts] : cases) EXPECT_EQ(LineStarts(text), starts) << text;
}

TEST_F(TextLayoutTest, FitsItsPreferredSizeAndFindsTheBestSize) {
    const Vector2 size = TextLayout::PreferredSize("一二三四五", settings);
    EXPECT_FLOAT_EQ(size.x, 100);
    EXPECT_FLOAT_EQ(TextLayout::PreferredSize("一二三四五", settings, 80).y, 2 * size.y);

    settings.area.height = size.y;
    layout.Build("一二三四五", settings);
    EXPECT_EQ(layout.vertices().size(), 4 * 6) << "The second line is cut off.";
    settings.bestFit = true;
    layout.Build("一二三四五", settings);
    // Only one line fits the height, and five characters across 80 give 80 / 5 = 16.
    EXPECT_EQ(layout.fontSizeUsed(), 16);
    EXPECT_EQ(layout.vertices().size(), 5 * 6);
}

TEST_F(TextLayoutTest, ColoursTagsAndFindsLinksWhereTheyAreAligned) {
    settings.alignment = TextAnchor::LowerRight;
    layout.Build("一<link=\"go\"><color=#FF0000>二</color></link>三", settings);
    EXPECT_EQ(layout.vertices()[6].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(layout.vertices()[12].color, Color32());
    // Right-aligned, the three characters fill x = 20 to 80, so the link covers 40 to 60, and 55
    // is nearer the caret at 60.
    EXPECT_EQ(layout.LinkAt({50, 10}), "go");
    EXPECT_FALSE(layout.LinkAt({30, 10}) || layout.LinkAt({50, 100}));
    EXPECT_EQ(layout.PositionAt({55, 10}), 2);

    layout.Build("1<2</b><x>", settings);
    EXPECT_EQ(layout.characterCount(), 10) << "What is no tag is shown.";
}

}  // namespace
}  // namespace Zarn::Testing
