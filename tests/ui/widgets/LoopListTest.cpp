/*
 * Checks an endless carousel that keeps three copies of its items in a grid and moves the strip by
 * drags, single steps or a timer. Make builds the list with four items and records in `selections`
 * the index of whatever comes to rest in the middle. Moves take time, so a test runs the engine
 * before it looks. The expected indices wrap round, from 0 back to 3 as well as from 3 on to 0.
 */
#include "support/CanvasTest.h"
#include "ui/widgets/lists/LoopList.h"

namespace Zarn::Testing {
namespace {

/// Four items in cells of 400, one of them in view.
class LoopListTest : public CanvasTest {
protected:
    void Make(bool vertical = false) {
        Show(
            R"({"CanvasImage": {}, "LoopList": {"showCount": 1, "m_gridLayoutGroup": "Grid", "m_itemPrb": "Item", "speed": 2000},
            "children": [{"name": "Item", "active": false, "RectNode": {}},
            {"name": "Grid", "GridLayoutGroup": {"cellSize": [400, 400], "constraint": "FixedRowCount", "constraintCount": 1,
                                                 "childAlignment": "MiddleCenter"}}]})");
        list = At<LoopList>();
        // Besides the direction, the grid has to become a single column. Both are set before the
        // list is filled and positioned.
        if (vertical) {
            list->m_direction = LoopList::DropDirection::Verticle;
            At<RectNode>("Grid")->set_anchoredPosition({});
            list->m_gridLayoutGroup->set_constraint(GridConstraint::FixedColumnCount);
        }
        list->RefreshList(4);
        list->ResetPos();
        selections.clear();
        // Subscribed only after the list is filled and positioned, so `selections` holds just what
        // the test itself causes.
        list->onSelectItem = [this](int index, const Ref<SceneObject>& item) {
            EXPECT_EQ(item->name(), std::to_string(index));
            selections.push_back(index);
        };
    }

    Ref<LoopList> list;
    std::vector<int> selections;
};

TEST_F(LoopListTest, ARefreshReusesAndRenamesThreeCopies) {
    Make();
    std::vector<int> reported;
    list->onRefreshItem = [&](const std::shared_ptr<LoopList::Items>& items) {
        for (int position = 0; position < items->Count(); ++position) reported.push_back(items->GetValue(position));
    };
    // Two items in three copies use six of the twelve children. The other six are kept, inactive,
    // for a later, longer list.
    list->RefreshList(2);
    EXPECT_THAT(reported, ElementsAre(0, 1, 0, 1, 0, 1));
    EXPECT_EQ(At<Node>("Grid")->childCount(), 12);
    // Places 1, 3 and 5 now stand for index 1. Place 9 is left over from the list of four and
    // still has its old index, 9 % 4 = 1.
    EXPECT_EQ(list->GetObjectsByIndex(1).size(), 4u) << "with one inactive leftover";
    EXPECT_EQ(selections.size(), 1u);

    // The smallest count whose three copies no longer fit in an int. It must be refused before any
    // child is touched, so place 5, the last one in use, is still active.
    EXPECT_THAT([&] { list->RefreshList(std::numeric_limits<int>::max() / 3 + 1); },
                Raises<OutOfRangeError>("Too many items"));
    EXPECT_TRUE(At<Node>("Grid")->GetChild(5)->sceneObject()->activeSelf()) << "The refused list changed nothing.";

    // An empty list has nothing to put in the middle, so no selection is added, not even in later
    // frames.
    list->RefreshList(0);
    engine.Frames(5);
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(LoopListTest, ADragSnapsOnOrFallsBack) {
    // Cells are 400 wide. Sideways, 24 is enough to move on and 16 is not; in the vertical list
    // the limit lies between 70 and 90. Dragging right brings the previous item, 3, and dragging
    // up brings the next, 1. Falling back reports the old item, 0, again.
    const struct {
        bool vertical;
        Vector2 drag;
        int selected;
        float speed = 2000;
    } cases[] = {{false, {24, 0}, 3}, {false, {16, 0}, 0}, {false, {-24, 0}, 1},  {false, {-16, 0}, 0},
                 {true, {0, 90}, 1},  {true, {0, 70}, 0},  {false, {24, 0}, 3, 0}};
    for (const auto& [vertical, drag, selected, speed] : cases) {
        SCOPED_TRACE(testing::Message() << drag.ToString() << " at " << speed);
        Make(vertical);
        list->speed = speed;
        hand.Drag(PointOf(), PointOf() + drag, 1);
        // Without a speed the strip is in place at the next frame.
        if (speed > 0)
            engine.Run({.seconds = 0.5});
        else
            engine.Frames(1);
        EXPECT_THAT(selections, ElementsAre(selected));
        EXPECT_THAT(list->GetCenterObj()->node()->position(), IsNear(root->node()->position()));
    }
}

TEST_F(LoopListTest, StepsGoRoundWithoutEndAndOneAtATime) {
    for (const bool vertical : {false, true}) {
        Make(vertical);
        const Vector2 home = At<RectNode>("Grid")->anchoredPosition();
        for (int step = 0; step < 8; ++step) {
            list->Next(1);
            // Ignored, because the step begun by Next is still running. If it counted, the index
            // would not go up by one each round.
            list->Last(1);
            // A cell of 400 at a speed of 2000 takes 0.2 s, so the step is over.
            engine.Run({.seconds = 0.4});
            EXPECT_EQ(selections.back(), (step + 1) % 4);
        }
        // Two full rounds leave the strip where it began: it does not wander off as it goes round.
        EXPECT_THAT(At<RectNode>("Grid")->anchoredPosition(), IsNear(home));
    }
}

TEST_F(LoopListTest, AnAutomaticStepWaitsForTheFinger) {
    Make();
    list->bAutoTiming = true;
    list->eAutoExcType = LoopList::AutoExcType::Last;
    list->eAutoTimeType = LoopList::AutoTimeType::分钟;
    // In minutes, so 3 seconds. Switching the component off and on again starts the timer with
    // these settings.
    list->fAutoIntervalTime = 0.05f;
    list->set_enabled(false);
    list->set_enabled(true);
    hand.Press(PointOf());
    hand.MoveTo(PointOf() + Vector2{12, 0});
    // More than two intervals pass with the finger down, and nothing moves. Once it lifts, the
    // strip first falls back to 0 and then takes a single step to 3, well before another 3 seconds
    // are over.
    engine.Run({.seconds = 7});
    EXPECT_THAT(selections, IsEmpty());
    hand.Release();
    engine.Run({.seconds = 1});
    EXPECT_THAT(selections, ElementsAre(0, 3));
}

}  // namespace

}  // namespace Zarn::Testing
