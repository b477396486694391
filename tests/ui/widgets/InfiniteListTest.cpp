/*
 * Drives a recycling list by dragging its view and checks which rows its few items stand for and
 * where they lie. ShowList builds a layout and installs an onVisible handler that gives each
 * filled item a height depending on its index; Initialize then sets the number of rows, the number
 * of items and the end to start from. Because the heights are known, Scrolled can work out the
 * scroll distance from any item, and so notices an item that was placed or measured wrongly.
 * Layouts without the needed parts or with too few items are checked by their messages.
 */
#include "platform/base/text/Format.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/canvas/layout/LayoutOverride.h"
#include "support/CanvasTest.h"
#include "ui/widgets/lists/InfiniteList.h"

namespace Zarn::Testing {
namespace {

/// A view 300 high, whose even rows are 50 high and whose odd ones are 70.
class InfiniteListTest : public CanvasTest {
protected:
    // The view's pivot is on its top edge, so root's position is the top that Scrolled measures
    // from. Without inertia the content stops with the finger. The fitter turns the preferred
    // height that onVisible sets into the item's real height.
    static constexpr std::string_view kList =
        R"({"name": "View", "RectNode": {"sizeDelta": [200, 300], "pivot": [0.5, 1]}, "CanvasImage": {},
            "ScrollView": {"content": "Content", "horizontal": false, "inertia": false}, "children": [
            {"name": "Content", "InfiniteList": {"m_ChildPrb": "Item"}, "children": [
                {"name": "Item", "InfiniteListChild": {}, "CanvasImage": {}, "LayoutOverride": {},
                 "UIContentSizeFitter": {"verticalFit": "PreferredSize"}}]}]})";

    InfiniteListTest() { ShowList(kList); }

    void ShowList(std::string_view json, std::string_view path = "Content") {
        Show(json);
        list = At<InfiniteList>(path);
        list->onVisible = [this](const Ref<InfiniteListChild>& item) {
            ++fills;
            // Rows of unequal height are the point: a list that assumed one height would drift as
            // it recycles. A test that changes rowScale cannot use Scrolled, which counts on 50
            // and 70.
            item->GetComponent<LayoutOverride>()->set_preferredSize(
                {-1, rowScale * (item->index() % 2 == 0 ? 50 : 70)});
        };
    }

    std::vector<Ref<InfiniteListChild>> Items() const { return root->GetComponentsInChildren<InfiniteListChild>(); }
    /// Where row 0 would be, above the view's top, going by each item. All must agree.
    float Scrolled() const {
        // Needs at least one item, as front() is read below.
        std::vector<float> tops;
        for (const auto& item : Items()) {
            // Height of all rows before this one, at 120 for each pair. For index 5 that is 2 *
            // 120 + 50 = 290, the same as 50 + 70 + 50 + 70 + 50.
            const int above = item->index() / 2 * 120 + item->index() % 2 * 50;
            tops.push_back(item->node()->position().y - root->node()->position().y + static_cast<float>(above));
        }
        EXPECT_THAT(tops, testing::Each(testing::FloatNear(tops.front(), 0.01f)));
        return tops.front();
    }
    // A positive distance drags upwards, towards the later rows.
    void Scroll(float distance, int steps) { hand.Drag(PointOf(), PointOf() + Vector2{0, distance}, steps); }

    Ref<InfiniteList> list;
    float rowScale = 1;
    int fills = 0;
};

TEST_F(InfiniteListTest, RowsStayUnderTheFingerWhileItemsAreRecycledBothWays) {
    list->Initialize(100, 16, false);
    hand.Press(PointOf());
    // These 10 pixels only get the drag started. They are added to each target below and do not
    // show in Scrolled.
    hand.MoveTo(PointOf() + Vector2{0, 10});
    for (const float distance : {1500.0f, 3000.0f, 700.0f, 0.0f}) {
        hand.MoveTo(PointOf() + Vector2{0, 10 + distance}, 60);
        EXPECT_NEAR(Scrolled(), distance, 0.1);
    }
    EXPECT_EQ(Items().front()->index(), 0);
    // Sixteen items and the template, which stays among the children: recycling has made no more,
    // however far the list went.
    EXPECT_EQ(list->node()->childCount(), 17);
}

TEST_F(InfiniteListTest, StartsAtTheBottomAndGoesPastItOnceItHasGrown) {
    list->Initialize(100, 16, true);
    // The last 16 of 100 rows are 84 to 99. Fifty pairs of 120 make 6000, of which the view shows
    // the last 300.
    EXPECT_EQ(Items().front()->index(), 84);
    EXPECT_NEAR(Scrolled(), 6000 - 300, 0.01);
    Scroll(100, 5);
    EXPECT_EQ(Items().back()->index(), 99);

    list->SetTotalCount(103);
    Scroll(100, 5);
    EXPECT_EQ(Items().back()->index(), 102);

    // Three rows are 50 + 70 + 50 = 170 high and do not fill the view, so starting at the bottom
    // makes no difference. No more items are made than there are rows.
    list->Initialize(3, 10, true);
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(InfiniteListTest, AnEmptiedListLoadsNothingAndASingleItemIsRecycled) {
    list->Initialize(100, 16, false);
    list->Initialize(100, 0, false);
    // The first Initialize has filled items, so the count starts anew here.
    fills = 0;
    Scroll(900, 10);
    EXPECT_EQ(fills, 0);

    // The rows are now 500 and 700 high. A single one covers the view, which lets one item pass
    // through all three rows.
    rowScale = 10;
    list->Initialize(3, 1, false);
    Scroll(200, 10);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items().front()->index(), 2);
}

TEST_F(InfiniteListTest, AHandlerMayEmptyTheListInTheMiddleOfALoad) {
    list->Initialize(100, 16, false);
    // The list loses its items while it is still handing one out. The load must notice this on
    // return from the handler and not go on with items that are gone.
    list->onVisible = [this](const Ref<InfiniteListChild>&) { list->Initialize(0, 0, false); };
    Scroll(900, 10);
    EXPECT_THAT(Items(), IsEmpty());
}

// A panel's script gets its OnInit when the panel is made, before the widgets below it are.
TEST_F(InfiniteListTest, APanelsScriptMayStartTheListBeforeTheListIsMade) {
    // Panel starts inactive, and the list below it is given its rows before it is activated. What
    // Initialize sets up has to hold until then and still lead to measured items.
    ShowList(R"({"name": "Panel", "active": false, "RectNode": {}, "children": [)" + std::string(kList) + "]}",
             "View/Content");
    list->Initialize(100, 16, false);
    root->SetActive(true);
    engine.Frame();
    const Vector2 inside = PointOf("View") - Vector2{0, 10};
    hand.Drag(inside, inside + Vector2{0, 1500}, 60);
    EXPECT_GT(Scrolled(), 1400);  // And every item agrees where row 0 is: each has been measured.
    EXPECT_EQ(list->node()->childCount(), 17);
}

TEST_F(InfiniteListTest, AMissingPartIsNamedWithWhereItIsMissing) {
    // Each layout lacks just the part that its message names. The missing fitter is found on a
    // copy, so that message ends in the copy's name, 1, and not in the template's.
    const struct {
        std::string_view json, path, message;
    } cases[] = {
        {R"({"name": "List", "children": [{"name": "Content", "InfiniteList": {"m_ChildPrb": "Item"}, "children": [{"name": "Item", "InfiniteListChild": {}, "UIContentSizeFitter": {}}]}]})",
         "Content", "The InfiniteList of Canvas/List/Content is not on a ScrollView's content."},
        {R"({"name": "List", "ScrollView": {"content": "Content"}, "children": [{"name": "Content", "InfiniteList": {}}]})",
         "Content", "The InfiniteList of Canvas/List/Content has no item template, m_ChildPrb."},
        {R"({"name": "List", "ScrollView": {"content": "Content"}, "children": [{"name": "Content", "InfiniteList": {"m_ChildPrb": "Item"}, "children": [{"name": "Item", "InfiniteListChild": {}, "LayoutOverride": {}}]}]})",
         "Content",
         "The InfiniteList item Canvas/List/Content/1 has no UIContentSizeFitter beside its InfiniteListChild"},
    };
    for (const auto& [json, path, message] : cases) {
        ShowList(json, path);
        EXPECT_THAT([&] { list->Initialize(3, 2, false); }, Raises<NullReferenceError>(std::string(message))) << json;
    }
}

// Six rows, 50 and 70 high in turn, fill the view of 300, and a load moves up to six more. Four rows leave the view
// unfilled, and tell of five more by their average height.
TEST_F(InfiniteListTest, TooFewItemsForTheViewAreNamedOnceWithBothCounts) {
    // The second number is the sum of the rows that fill the view and those a load may move. Five
    // rows are only 290 high, so it takes six to cover 300, and six more make 12.
    const std::string tooFew = "The InfiniteList of Canvas/View/Content shows {0} items, and its view needs {1}";
    const struct {
        int total, shown;
        std::string warning;
    } cases[] = {
        {100, 8, Format(tooFew, 8, 12)},
        {100, 4, Format(tooFew, 4, 11)},
        {100, 12, ""},
        {4, 4, ""},
    };
    // The layout is built anew for each case because a list warns once: the second Initialize on
    // the same list must stay silent. In the last case all four rows are shown, so nothing is ever
    // recycled and a short list is no reason to warn.
    for (const auto& [total, shown, warning] : cases) {
        SCOPED_TRACE(shown);
        ShowList(kList);
        list->Initialize(total, shown, false);
        list->Initialize(total, shown, false);
        const std::vector<std::string> warnings = log.Take(LogKind::Warning);
        if (warning.empty()) {
            EXPECT_THAT(warnings, IsEmpty());
        } else {
            EXPECT_THAT(warnings, ElementsAre(testing::StartsWith(warning)));
        }
    }
}

TEST_F(InfiniteListTest, TheDemonstrationStripesThreeRows) {
    // The component is looked up by its registered name and starts the list by itself. The colours
    // show that it filled three items, alternating by row.
    root->AddComponent(*TypeRegistry::Find("test"));
    engine.Frame();
    std::vector<Color> colors;
    for (const auto& item : Items()) colors.push_back(item->GetComponent<CanvasImage>()->color());
    EXPECT_THAT(colors, ElementsAre(Color::black(), Color::white(), Color::black()));
}

}  // namespace

}  // namespace Zarn::Testing
