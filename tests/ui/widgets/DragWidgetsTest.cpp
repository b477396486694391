/*
 * Simulates a pointer through `hand` and checks what the drag widgets report and where the dragged
 * nodes end up. A fixture builds a small layout from JSON, subscribes to the widget's callbacks
 * and gathers them in `heard`, so that a test can compare the order of events as well as the
 * positions. Its helpers stop with the pointer still down, and the test then decides how the drag
 * ends: by release, cancel, pause, disabling or destruction. Glides back need engine frames before
 * the place is checked.
 */
#include "WidgetTest.h"
#include "ui/widgets/drag/UIDrag.h"
#include "ui/widgets/drag/UIObjectDrag.h"
#include "ui/widgets/drag/UIScrollDrag.h"

namespace Zarn::Testing {
namespace {

TEST_F(WidgetTest, ScriptCodeHearsEveryPointerEventAndAPauseEndsTheDrag) {
    Show(R"({"CanvasImage": {}, "UIDrag": {}})");
    scripts.Set("drag", At<UIDrag>());
    // A handler appends "!" when it is called without an event. The pause ends the drag with no
    // pointer event behind it, hence "EndDrag!" at the end of the expected string, while the
    // events before it carry one.
    scripts.Run(R"(
        heard = {}
        for _, name in ipairs { "PointerDown", "PointerUp", "PointerClick", "BeginDrag", "Drag", "EndDrag" } do
          drag["on" .. name]:Add(function(event) table.insert(heard, name .. (event and "" or "!")) end)
        end)");
    hand.Click(PointOf());
    hand.Press(PointOf());
    hand.MoveTo(PointOf() + Vector2{20, 0});
    engine.SetPaused(true);
    EXPECT_EQ(scripts.Get<std::string>("table.concat(heard, ' ')"),
              "PointerDown PointerUp PointerClick PointerDown BeginDrag Drag EndDrag!");
}

class ObjectDragTest : public WidgetTest {
protected:
    ObjectDragTest() {
        // The empty second child gives the icon a sibling, so that coming home to the wrong place
        // in the order can be noticed.
        Show(
            R"({"CanvasImage": {}, "UIObjectDrag": {"m_followNode": "Icon"}, "children": [{"name": "Icon", "CanvasImage": {}}, {}]})");
        drag = At<UIObjectDrag>();
        icon = At<Node>("Icon");
        drag->onDrag = [this](int phase) { heard.push_back(phase); };
        drag->onClick = [this] { heard.push_back(kClick); };
    }

    // Leaves the pointer down. The two steps of 20 pixels are reported as 0, 1, 1: one begin, then
    // one drag per step.
    void Lift() {
        hand.Press(PointOf());
        hand.MoveTo(PointOf() + Vector2{40, 0}, 2);
    }
    // The parent alone is not enough: the icon must also be the first child again, ahead of its
    // sibling, and exactly at the local origin.
    bool IsHome() const { return root->node()->GetChild(0) == icon && icon->localPosition() == Vector3{}; }

    // Lies outside the phases 0, 1 and 2 that onDrag reports, so both callbacks can share one
    // list.
    static constexpr int kClick = -1;
    Ref<UIObjectDrag> drag;
    Ref<Node> icon;
    std::vector<int> heard;
};

TEST_F(ObjectDragTest, TheNodeFollowsUnderTheCanvasAndGlidesHome) {
    Lift();
    EXPECT_EQ(icon->parent(), ui.mainCanvas()->node());
    EXPECT_THAT(ScreenPointOf(icon), IsAt(PointOf() + Vector2{40, 0}));
    hand.Release();
    // There is no kClick after the 2: a release that ends a drag does not count as a click. The
    // plain click further down does.
    EXPECT_THAT(heard, ElementsAre(0, 1, 1, 2));

    // 40 screen pixels are 0.31 world units, whose root over the speed is 0.028 s.
    EXPECT_FALSE(IsHome());
    engine.Frames(2);
    EXPECT_TRUE(IsHome());
    hand.Click(PointOf());
    EXPECT_EQ(heard.back(), kClick);
}

TEST_F(ObjectDragTest, ACancelledDragLeavesTheNodeAndAPausedOneBringsItBack) {
    Lift();
    drag->CancelDrag();
    // The pointer is still down after the cancel. Neither this move nor the release may report
    // anything or shift the icon, and the 30 frames would show a glide if one had begun.
    hand.MoveTo({0, 0});
    hand.Release();
    engine.Frames(30);
    EXPECT_THAT(heard, ElementsAre(0, 1, 1));
    EXPECT_THAT(ScreenPointOf(icon), IsAt(PointOf() + Vector2{40, 0}));

    // The cancelled icon is still out, so it is brought back before the next lift. With the return
    // animation off, the pause must put it home at once, since no frame runs before the check.
    drag->ResetPos();
    drag->m_needPlayResetAni = false;
    Lift();
    engine.SetPaused(true);
    EXPECT_EQ(heard.back(), 2);
    EXPECT_TRUE(IsHome());
}

TEST_F(ObjectDragTest, ALiftedNodeSharesTheFateOfItsPanel) {
    Lift();
    // The lifted icon hangs below the main canvas, not below root, so hiding root does not reach
    // it through the hierarchy. The widget has to pass the change on, and the same goes for the
    // destruction below.
    root->SetActive(false);
    EXPECT_FALSE(icon->sceneObject()->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(IsHome() && icon->sceneObject()->activeInHierarchy());

    Lift();
    Object::Destroy(root);
    engine.Frames(2);
    EXPECT_FALSE(icon);
}

TEST_F(ObjectDragTest, AnotherCanvasMapsThePointerButOnlyTheFirstDragChoosesWhereTheNodeIsLifted) {
    // The side camera stands far from the UI and has its own size, so a pointer mapped through the
    // wrong camera would put the icon somewhere else entirely. Its cullingMask of 0 keeps it from
    // drawing anything.
    const Ref<SceneObject> side = BuildBelow(nullptr, R"({"name": "Side", "children": [
        {"name": "Camera", "Node": {"localPosition": [300, 200, -50]}, "Camera": {"orthographicSize": 2, "cullingMask": 0}},
        {"name": "Canvas", "RectNode": {}, "Canvas": {"mode": "World", "camera": "../Camera"}}]})");
    const Ref<Canvas> sideCanvas = side->node()->Find("Canvas")->GetComponent<Canvas>();
    drag->m_needPlayResetAni = false;
    drag->SetCameraAndCanvas(side->node()->Find("Camera")->GetComponent<Camera>(), sideCanvas);
    Lift();
    EXPECT_EQ(icon->parent(), sideCanvas->node());
    EXPECT_THAT(ScreenPointOf(icon), IsAt(PointOf() + Vector2{40, 0}));
    hand.Release();
    EXPECT_TRUE(IsHome());

    // The camera is exchanged but the parent stays: the icon goes below the side canvas again,
    // while its position now follows the UI camera. That is why world positions are compared here.
    drag->SetCameraAndCanvas(ui.uiCamera(), ui.mainCanvas());
    Lift();
    EXPECT_EQ(icon->parent(), sideCanvas->node());
    EXPECT_THAT(icon->position(), IsNear(ui.ScreenPointToUI(PointOf() + Vector2{40, 0})));
}

class ScrollDragTest : public WidgetTest {
protected:
    ScrollDragTest() {
        Show(
            R"({"RectNode": {"sizeDelta": [300, 100]}, "RectMask": {}, "ScrollView": {"content": "Row", "vertical": false},
            "UIScrollDrag": {"m_scrollRect": ".", "autoRestorationSpeed": 20}, "children": [
            {"name": "Row", "RectNode": {"sizeDelta": [2000, 100]}, "children": [
                {"name": "A", "CanvasImage": {}, "UIScrollDragChild": {}},
                {"name": "B", "RectNode": {"anchoredPosition": [100, 0]}, "CanvasImage": {}, "UIScrollDragChild": {}}]}]})");
        pull = At<UIScrollDrag>();
        pull->onBeginDrag = [this](const UIScrollDrag::Item& item) { heard.push_back("out " + item->name()); };
        pull->onEndDrag = [this](const UIScrollDrag::Item& item) { heard.push_back("back " + item->name()); };
    }

    // The default way is 400 pixels straight up in 40 steps of 10, steep enough to pull the item
    // out. The pointer stays down for the caller to release.
    void Pull(std::string_view item, Vector2 by = {0, 400}) {
        hand.Press(PointOf(item));
        hand.MoveTo(PointOf(item) + by, 40);
    }
    // A pulled item carries a Canvas of its own, which draws it above the list. It counts as back
    // only when that Canvas is gone too, not merely when the position fits.
    bool IsInPlace(std::string_view item, float x) const {
        return Vector3::Distance(At<Node>(item)->localPosition(), {x, 0, 0}) < 0.01f && !At<Canvas>(item);
    }

    Ref<UIScrollDrag> pull;
    std::vector<std::string> heard;
};

TEST_F(ScrollDragTest, OnlyASteepDragPullsAndTheListThenStandsStill) {
    // The slope is taken from the press. The move from (20, 0) to (20, 20) is vertical in itself,
    // yet does not pull, and neither does (30, 35), a slope of 1.17. At (30, 40) the slope is 1.33
    // and the item comes out.
    const Vector2 start = PointOf("Row/A");
    hand.Press(start);
    hand.MoveTo(start + Vector2{20, 0}, 2);
    hand.MoveTo(start + Vector2{20, 20}, 2);
    hand.MoveTo(start + Vector2{30, 35});
    EXPECT_THAT(heard, IsEmpty());

    hand.MoveTo(start + Vector2{30, 40});
    // Taken once the pull has begun. The pointer goes another 170 pixels sideways after this,
    // which would scroll the row if the list still followed it.
    const Vector2 scrolled = PointOf("Row");
    hand.MoveTo(start + Vector2{200, 300}, 3);
    EXPECT_THAT(PointOf("Row/A"), IsAt(start + Vector2{200, 300}));
    EXPECT_EQ(At<Canvas>("Row/A")->sortingOrder(), 1);
    hand.Release();
    engine.Run({.seconds = 1.1});
    EXPECT_TRUE(IsInPlace("Row/A", 0));
    EXPECT_THAT(PointOf("Row"), IsAt(scrolled));
    EXPECT_THAT(heard, ElementsAre("out A", "back A"));
}

TEST_F(ScrollDragTest, BoundsKeepAPointerBesideTheViewFromPulling) {
    pull->boundaryRestrictions = true;
    // The view is 300 wide, so its edge is 150 from the centre. This move takes the pointer
    // sideways from 100 to 200, and the steep rise that follows happens outside.
    Pull("Row/B", {100, 0});
    hand.MoveTo(PointOf() + Vector2{200, 300}, 5);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(ScrollDragTest, AResetMovesOnlyWhatIsOutOrGliding) {
    Pull("Row/A");
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_TRUE(IsInPlace("Row/A", 0));
    hand.Release();

    // A sideways drag scrolls the row but leaves B in it. The reset then has nothing to bring back
    // and reports nothing, so "out B" and "back B" appear just once, from the pull below.
    Pull("Row/B", {30, 0});
    pull->ForceResetToOrgPosition();
    EXPECT_TRUE(IsInPlace("Row/B", 100)) << "it was merely touched";
    hand.Release();

    Pull("Row/B");
    hand.Release();
    // B is still gliding at this point, and disabling the widget has to finish the way at once.
    pull->set_enabled(false);
    EXPECT_TRUE(IsInPlace("Row/B", 100));
    EXPECT_THAT(heard, ElementsAre("out A", "back A", "out B", "back B"));
}

TEST_F(ScrollDragTest, WithoutAGlideSpeedALetGoItemIsBackAtOnce) {
    pull->autoRestorationSpeed = 0;
    Pull("Row/A");
    hand.Release();
    engine.Frame();
    EXPECT_TRUE(IsInPlace("Row/A", 0));
    EXPECT_THAT(heard, ElementsAre("out A", "back A"));
}

TEST_F(ScrollDragTest, AnItemCaughtOnItsWayBackStillReturnsToItsOwnPlace) {
    // The pointer presses A, but the appointed child B is what moves. At the low speed B is still
    // on its way when the second round catches it, so its home must not be taken anew from where
    // it is then.
    pull->m_appointChild = At<UIScrollDragChild>("Row/B");
    pull->autoRestorationSpeed = 5;
    for (int round = 0; round < 2; ++round) {
        Pull("Row/A");
        hand.Release();
    }
    engine.Run({.seconds = 5});
    EXPECT_TRUE(IsInPlace("Row/B", 100));
}

}  // namespace

}  // namespace Zarn::Testing
