/*
 * Fills and scrolls a grid of three columns and checks its size, the places of its items and the
 * cells it reports. Both visibility callbacks feed one list, so only the order tells what left
 * from what came. Taking the reports empties that list, so a check sees just what was added since
 * the last one.
 */
#include "WidgetTest.h"
#include "platform/scene/loop/App.h"
#include "ui/widgets/lists/UISuperLayoutGroup.h"

namespace Zarn::Testing {
namespace {

using Cells = std::vector<int>;

/// Three columns of cells of 100 in a view 250 high: with the margin, five rows are visible at first.
class SuperLayoutGroupTest : public WidgetTest {
protected:
    SuperLayoutGroupTest() {
        Show(R"({"RectNode": {"sizeDelta": [300, 250]}, "CanvasImage": {}, "RectMask": {},
            "ScrollView": {"content": "Grid", "horizontal": false, "inertia": false}, "children": [
            {"name": "Grid", "RectNode": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 0]},
             "UISuperLayoutGroup": {"constraint": "FixedColumnCount", "constraintCount": 3, "minVerticalSize": 40},
             "children": [{"name": "Item", "RectNode": {}}]}]})");
        grid = At<UISuperLayoutGroup>("Grid");
        grid->onInvisible = grid->onVisible = [this](const Cells& cells) { reports.push_back(cells); };
    }

    std::vector<Cells> Reports() { return std::exchange(reports, {}); }

    Ref<UISuperLayoutGroup> grid;
    std::vector<Cells> reports;  ///< By turns: what left, what came.
};

TEST_F(SuperLayoutGroupTest, ScrollingReportsWhatLeftAndThenWhatCame) {
    grid->SpawnList(100);
    EXPECT_THAT(Reports(), ElementsAre(IsEmpty(), testing::SizeIs(15)));
    // Three units bring no other row into range, so neither callback may run, not even with an
    // empty list.
    grid->rectNode()->set_anchoredPosition({0, 3});
    engine.Frame();
    EXPECT_THAT(Reports(), IsEmpty());

    hand.Press(PointOf());
    hand.MoveTo(PointOf() + Vector2{0, 10});
    // The content ends a little over 300 up, where rows 3 to 5 show. Two spare rows on each side
    // make that rows 1 to 7, so row 0 leaves and rows 5 to 7 come.
    hand.MoveTo(PointOf() + Vector2{0, 320});
    EXPECT_THAT(Reports(), ElementsAre(Cells{0, 1, 2}, Cells{15, 16, 17, 18, 19, 20, 21, 22, 23}));

    grid->Clear();
    // The scroll position outlives the clearing, so the same seven rows come again, 21 cells.
    grid->RefreshVisible();
    EXPECT_THAT(Reports(), ElementsAre(IsEmpty(), testing::SizeIs(21)));
}

TEST_F(SuperLayoutGroupTest, SizesItselfAndPlacesItemsOnItsCellsOnly) {
    grid->SpawnList(7);
    EXPECT_EQ(grid->rectNode()->sizeDelta(), (Vector2{300, 300}));
    // Cell 6 opens the third row, so its centre lies at x 50 and y -(200 + 50).
    grid->SetChildPos(At<Node>("Grid/Item"), 6);
    engine.Frame();
    EXPECT_EQ(At<Node>("Grid/Item")->localPosition(), (Vector3{50, -250, 0}));
    EXPECT_THAT([&] { grid->SetChildPos(At<Node>("Grid/Item"), 7); }, Raises<OutOfRangeError>());

    Reports();
    grid->SpawnList(0);
    EXPECT_EQ(grid->rectNode()->sizeDelta(), (Vector2{300, 40}));
    EXPECT_THAT(Reports(), ElementsAre(IsEmpty(), IsEmpty()));

    grid->set_constraint(GridConstraint::Flexible);
    // Cells without a size give nothing to divide the view by, yet all five must be reported.
    grid->set_cellSize({0, 0});
    grid->SpawnList(5);
    EXPECT_THAT(Reports(), ElementsAre(IsEmpty(), Cells{0, 1, 2, 3, 4}));
}

TEST_F(SuperLayoutGroupTest, OutsidePlayItPlacesItsChildrenLikeAnyGrid) {
    App::isPlaying = false;
    Layout::RebuildNow(grid->rectNode());
    App::isPlaying = true;
    EXPECT_EQ(At<Node>("Grid/Item")->localPosition(), (Vector3{50, -50, 0}));
    EXPECT_EQ(grid->rectNode()->sizeDelta(), (Vector2{300, 100}));
}

}  // namespace
}  // namespace Zarn::Testing
