/*
 * Builds small canvas trees from JSON, lets a frame or a forced rebuild lay them out, and compares
 * the resulting sizes and corners with figures worked out by hand. Children are looked up by their
 * path below the root, and an empty path means the root itself. Changes to a tree show in its
 * rectangles after the next layout pass, so the tests step the engine between a change and its
 * check.
 */
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/canvas/layout/GridLayoutGroup.h"
#include "platform/canvas/layout/LinearLayoutGroup.h"
#include "support/CanvasTest.h"

namespace Zarn::Testing {
namespace {

class LayoutTest : public CanvasTest {
protected:
    /// From the root's upper left corner, rightwards and downwards.
    Vector2 CornerOf(std::string_view path) const {
        // The rectangle's top left corner goes through world space into the root's own space,
        // where y points up. Subtracting from the root's top edge turns it into a distance
        // downwards.
        const RectNode& rect = *At<RectNode>(path);
        const Vector3 corner =
            root->node()->InverseTransformPoint(rect.TransformPoint({rect.rect().x, rect.rect().max().y, 0}));
        const Rect outer = At<RectNode>()->rect();
        return {corner.x - outer.x, outer.max().y - corner.y};
    }
    Vector2 SizeOf(std::string_view path = {}) const { return At<RectNode>(path)->rect().size(); }
};

TEST_F(LayoutTest, ARowGrantsLeastThenPreferredThenFlexibleWidths) {
    Show(
        R"({"RectNode": {}, "HorizontalLayoutGroup": {"spacing": 10, "padding": {"left": 5, "right": 5}, "controlWidth": true},
        "children": [
            {"name": "A", "LayoutOverride": {"minSize": [20, -1], "preferredSize": [100, -1]}},
            {"name": "Left out", "LayoutOverride": {"ignoreLayout": true}},
            {"name": "B", "LayoutOverride": {"minSize": [40, -1], "preferredSize": [60, -1], "flexibleSize": [1, -1]}}]})");
    // Padding and spacing take 20 of the room. At 50 the least widths do not fit and are kept all
    // the same. At 130 the remaining 110 lies halfway between the least sum 60 and the preferred
    // sum 160, so A gets 20 + 80 / 2 and B gets 40 + 20 / 2. At 300 the surplus of 120 goes to B,
    // the one child with a flexible width.
    const struct {
        float room, a, b;
    } cases[] = {{50, 20, 40}, {130, 60, 50}, {180, 100, 60}, {300, 100, 180}};
    for (const auto& [room, a, b] : cases) {
        SCOPED_TRACE(room);
        At<RectNode>()->SetSize(0, room);
        engine.Frame();
        EXPECT_FLOAT_EQ(SizeOf("A").x, a);
        EXPECT_FLOAT_EQ(SizeOf("B").x, b);
        // One gap before B, not two: the child that ignores the layout takes neither width nor
        // spacing.
        EXPECT_THAT(CornerOf("B"), IsNear(Vector2{5 + a + 10, 0}));
    }
}

TEST_F(LayoutTest, AFittedColumnFollowsItsWrappingTextAndItsChildren) {
    Show(R"({"RectNode": {"sizeDelta": [200, 0]}, "ContentSizeFitter": {"verticalFit": "PreferredSize"},
        "VerticalLayoutGroup": {"controlWidth": true, "controlHeight": true, "expandWidth": true},
        "children": [
            {"name": "Text", "CanvasText": {"text": "short", "fontSize": 20}},
            {"name": "Footer", "LayoutOverride": {"preferredSize": [-1, 30]}}]})");
    const float oneLine = SizeOf("Text").y;
    EXPECT_EQ(SizeOf(), (Vector2{200, oneLine + 30}));

    // These 25 full-width characters of size 20 fit ten to a line of 200, which makes three lines.
    At<CanvasText>("Text")->set_text("一二三四五六七八九十一二三四五六七八九十一二三四五");
    engine.Frame();
    EXPECT_NEAR(SizeOf("Text").y, 3 * oneLine, 3);
    EXPECT_THAT(CornerOf("Footer"), IsNear(Vector2{0, SizeOf("Text").y}));
    EXPECT_EQ(At<RectNode>("Text")->drivenProperties() & RectNode::kDrivenSize, RectNode::kDrivenSize);

    // An inactive child no longer counts, so the footer's 30 remains. RebuildNow applies this
    // without a frame.
    At<Node>("Text")->sceneObject()->SetActive(false);
    Layout::RebuildNow(At<RectNode>());
    EXPECT_EQ(SizeOf().y, 30);
}

TEST_F(LayoutTest, ATextFittedToItselfHasWholeUnitsAndRoomForAllItsGlyphs) {
    Show(R"({"RectNode": {}, "ContentSizeFitter": {"horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"},
        "CanvasText": {"text": "Hello world", "horizontalOverflow": "Wrap", "verticalOverflow": "Truncate"}})");
    const Ref<CanvasText> text = At<CanvasText>();
    for (const int fontSize : {13, 17, 23, 29, 31}) {
        SCOPED_TRACE(fontSize);
        text->set_fontSize(fontSize);
        engine.Frame();
        const Vector2 size = SizeOf();
        // A width rounded down would wrap the second word onto a new line, and the truncation
        // would then drop it.
        EXPECT_GE(size.x, text->preferredWidth());
        EXPECT_EQ(size.x, std::ceil(size.x));
        EXPECT_EQ(size.y, std::ceil(size.y));
        // Ten letters at six vertices each; the space draws nothing.
        EXPECT_EQ(text->layout().vertices().size(), 6u * 10);  // No glyph wrapped out of sight.
    }
}

TEST_F(LayoutTest, AGridFillsFromItsCornerAlongItsAxis) {
    Show(R"({"RectNode": {"sizeDelta": [320, 210]}, "GridLayoutGroup": {"spacing": [10, 10]}, "children": [
        {"RectNode": {}}, {"RectNode": {}}, {"RectNode": {}}, {"name": "Fourth", "RectNode": {}}]})");
    // Cells of 100 with gaps of 10 fill the root as three columns and two rows. Horizontally the
    // fourth cell opens the second row, which lies above the first when filling starts at the
    // lower right. Vertically two cells fill a column, so the fourth ends the second one.
    const struct {
        GridCorner corner;
        GridAxis axis;
        Vector2 fourth;
    } cases[] = {
        {GridCorner::UpperLeft, GridAxis::Horizontal, {0, 110}},
        {GridCorner::LowerRight, GridAxis::Horizontal, {220, 0}},
        {GridCorner::UpperLeft, GridAxis::Vertical, {110, 110}},
    };
    for (const auto& [corner, axis, fourth] : cases) {
        At<GridLayoutGroup>()->set_startCorner(corner);
        At<GridLayoutGroup>()->set_startAxis(axis);
        engine.Frame();
        EXPECT_THAT(CornerOf("Fourth"), IsNear(fourth));
    }
}

}  // namespace

}  // namespace Zarn::Testing
