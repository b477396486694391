/*
 * Builds small trees from JSON and checks where four kinds of layout put or how they size their
 * nodes. The expected numbers follow from the settings in the JSON. Several tests also check when
 * a layout acts: on request, on the next frame, over time or after scrolling.
 */
#include "platform/canvas/layout/LayoutGroup.h"
#include "platform/canvas/layout/LayoutOverride.h"
#include "support/CanvasTest.h"
#include "ui/widgets/layouts/RoundAnimaton.h"
#include "ui/widgets/layouts/RoundLayout.h"
#include "ui/widgets/layouts/SuperTiltLayout.h"
#include "ui/widgets/layouts/UIContentSizeFitter.h"

namespace Zarn::Testing {
namespace {

using WidgetLayoutsTest = CanvasTest;

TEST_F(WidgetLayoutsTest, ALimitedFitterLaysOutFromTheInsideAndOnlyWhenAsked) {
    Show(
        R"({"VerticalLayoutGroup": {}, "UIContentSizeFitter": {"horizontalFit": "PreferredSize", "verticalFit": "PreferredSize",
        "minHorizontalSize": 100, "maxHorizontalSize": 300, "minVerticalSize": 20}, "children": [
        {"name": "Inner", "LayoutOverride": {}, "UIContentSizeFitter": {"horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"}}]})");
    // Settles the layout before the first case, which expects a frame alone to change nothing.
    At<UIContentSizeFitter>()->RefreshLayout();
    const struct {
        // Width is held between 100 and 300, while height has a lower limit of 20 and no upper
        // one, so 900 passes unchanged.
        Vector2 content, size;
    } cases[] = {{{40, 5}, {100, 20}}, {{500, 900}, {300, 900}}, {{200, 30}, {200, 30}}};
    for (const auto& [content, size] : cases) {
        const Vector2 before = At<RectNode>()->sizeDelta();
        At<LayoutOverride>("Inner")->set_preferredSize(content);
        engine.Frame();
        EXPECT_EQ(At<RectNode>()->sizeDelta(), before);
        // One call has to size Inner first and the outer node after it. The other way round, the
        // outer node would still get the size of the previous case.
        At<UIContentSizeFitter>()->RefreshLayout();
        EXPECT_EQ(At<RectNode>()->sizeDelta(), size);
    }
    // The group is left switched off after a refresh, which is why the frames above had no effect.
    // SetAllEnable makes changes follow by themselves again.
    EXPECT_FALSE(At<LayoutGroup>()->enabled());

    At<UIContentSizeFitter>()->SetAllEnable();
    At<LayoutOverride>("Inner")->set_preferredSize({150, 60});
    engine.Frame();
    EXPECT_EQ(At<RectNode>()->sizeDelta(), (Vector2{150, 60}));
}

TEST_F(WidgetLayoutsTest, AFanSpreadsItsActiveChildren) {
    Show(R"({"RoundLayout": {"radius": 100}, "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})");
    // Neighbours are 30 degrees apart around the top, so A sits at 120 degrees: 100 * cos(120) =
    // -50 and 100 * sin(120) = 86.6.
    EXPECT_THAT(At<Node>("A")->localPosition(), IsNear(Vector3{-50, 86.6025f, 0}));
    EXPECT_THAT(At<Node>("B")->localPosition(), IsNear(Vector3{0, 100, 0}));
    EXPECT_THAT(At<Node>("A")->localEulerAngles(), IsNear(Vector3{}));

    At<RoundLayout>()->isRotaChild = true;
    At<Node>("B")->sceneObject()->SetActive(false);
    engine.Frame();
    // The inactive child takes no place. Two remain with the same 30 degrees between them, so A
    // leans by half of that.
    EXPECT_NEAR(At<Node>("A")->localEulerAngles().z, 15, 0.01);
}

TEST_F(WidgetLayoutsTest, FollowersSettleOnATurningRingAndOnlyShrink) {
    Show(
        R"({"children": [{"name": "Ring", "RoundAnimaton": {"m_rotateNode": ".", "m_pointPrb": "Point", "m_radius": 10},
        "children": [{"name": "Point"}]}, {"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]})");
    At<Node>("B")->set_localScale(Vector3::one() * 0.25f);
    At<RoundAnimaton>("Ring")->Play(std::vector{At<Node>("A"), At<Node>("B"), At<Node>("C"), At<Node>("D")}, 0.5f);
    // The points run counterclockwise from the top, a quarter turn apart for four followers.
    EXPECT_THAT(At<Node>("Ring")->GetChild(1)->localPosition(), IsNear(Vector3{-10, 0, 0}));
    engine.Run({.seconds = 1});
    At<RoundAnimaton>("Ring")->Stop();
    engine.Run({.seconds = 1});

    EXPECT_NEAR(At<Node>("Ring")->localEulerAngles().z, 350, 0.3);
    // The ring has turned by -10 degrees, which carries the top point to x = 10 * sin(10) = 1.74,
    // and A has caught up with it.
    EXPECT_NEAR(At<Node>("A")->localPosition().x, 1.7, 0.1);
    EXPECT_THAT(At<Node>("A")->localScale(), IsNear(Vector3::one() * 0.5f));
    // B began below the requested 0.5 and must not grow to it.
    EXPECT_EQ(At<Node>("B")->localScale().x, 0.25f);
}

TEST_F(WidgetLayoutsTest, ASlantFollowsTheRowsAndTheScrolling) {
    Show(
        R"({"RectNode": {"anchoredPosition": [0, 30]}, "SuperTiltLayout": {}, "TiltLayout": {"m_slope": 2}, "children": [
        {"name": "Direct", "RectNode": {"anchoredPosition": [0, -100]}, "TiltChild": {}},
        {"name": "Row", "RectNode": {"anchoredPosition": [0, -200]}, "children": [{"name": "Nested", "TiltChild": {}}]}]})");
    const auto shifts = [&] {
        return Vector2{At<Node>("Direct")->localPosition().x, At<Node>("Row/Nested")->localPosition().x};
    };
    // The shift is the height of the direct child or of its row, plus the scroll of 30: -100 + 30
    // and -200 + 30.
    EXPECT_EQ(shifts(), (Vector2{-70, -170}));

    At<TiltLayout>()->RefreshLayout();
    engine.Frame();
    // TiltLayout multiplies the height by its slope of 2 and leaves the scroll out.
    EXPECT_EQ(shifts(), (Vector2{-200, -400})) << "it has not scrolled, so the other layout's result stays";

    At<SuperTiltLayout>()->m_isAnchoredPosition = true;
    At<SuperTiltLayout>()->m_offsetX = 5;
    At<RectNode>()->set_anchoredPosition({0, 100});
    engine.Frame();
    // Moving the content makes the first layout compute again: -100 + 100 + 5 and -200 + 100 + 5.
    EXPECT_EQ(shifts(), (Vector2{5, -95}));
}

}  // namespace

}  // namespace Zarn::Testing
