/*
 * Drives the canvas controls as a user would, with a simulated hand that presses, drags and types,
 * and checks the resulting state and events. Show builds the element under test from JSON, At
 * finds a component by its path below that element, and PointOf gives the place to touch; without
 * a path both mean the element itself. Listeners count or record what the controls report, so an
 * event too many fails a test as surely as a missing one.
 */
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/controls/Button.h"
#include "platform/canvas/controls/DropDown.h"
#include "platform/canvas/controls/InputField.h"
#include "platform/canvas/controls/ScrollView.h"
#include "platform/canvas/controls/Slider.h"
#include "platform/canvas/controls/Toggle.h"
#include "platform/canvas/pointer/PointerRouter.h"
#include "platform/device/display/Screen.h"
#include "support/CanvasTest.h"
#include "support/Stage.h"

namespace Zarn::Testing {
namespace {

class ControlsTest : public CanvasTest {
protected:
    // All buttons registered here add to the same counter, so a test with two of them sees the
    // sum.
    void CountClicks(std::string_view path = {}) {
        At<Button>(path)->onClick.Add([this] { ++clicks; });
    }

    /// A view of 200 x 200 on content 1000 high, with a button at its top and one out of sight.
    void ShowList() {
        // Top's centre lies 500 - 400 = 100 below the content's upper edge, in the middle of the
        // view. Hidden's lies 500 - 200 = 300 below it, past the 200 that the view shows.
        Show(R"({"RectNode": {"sizeDelta": [200, 200]}, "CanvasImage": {}, "RectMask": {},
            "ScrollView": {"content": "Content", "horizontal": false}, "children": [
            {"name": "Content", "RectNode": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1000]},
             "children": [{"name": "Top", "RectNode": {"anchoredPosition": [0, 400]}, "CanvasImage": {}, "Button": {}},
                          {"name": "Hidden", "RectNode": {"anchoredPosition": [0, 200]}, "CanvasImage": {}, "Button": {}}]}]})");
    }
    // This grows as the content moves up, from 0 at the top to 1000 - 200 = 800 at the bottom.
    float Scrolled() const { return At<RectNode>("Content")->anchoredPosition().y; }

    int clicks = 0;
};

TEST_F(ControlsTest, AButtonTakesAPressAndReleaseOnItselfOrItsLabel) {
    Show(R"({"CanvasGroup": {}, "CanvasImage": {}, "Button": {}, "children": [{"name": "Label", "CanvasText": {}}]})");
    CountClicks();
    hand.Press(PointOf("Label"));
    EXPECT_EQ(At<Graphic>()->tint(), At<Button>()->pressedTint);
    hand.Release();
    EXPECT_EQ(At<Graphic>()->tint(), Color::white());
    // After the click, Return works the same button without the pointer, which makes the second
    // click.
    hand.Hit(Key::Return);
    EXPECT_EQ(clicks, 2);

    // Nothing below may add a click: a release away from the button, a disabled group, and a group
    // that lets rays through.
    hand.Drag(PointOf(), {0, 0});
    At<CanvasGroup>()->set_interactable(false);
    Click();
    EXPECT_EQ(At<Graphic>()->tint(), At<Button>()->disabledTint);
    At<CanvasGroup>()->set_interactable(true);
    At<CanvasGroup>()->set_blocksRaycasts(false);
    Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, AHandlerMayThrowOrDestroyItsCanvas) {
    Show(R"({"CanvasImage": {}, "Button": {}})");
    At<Button>()->onClick.Add([this] {
        if (++clicks == 1) throw Error("listener failed");
        Object::DestroyImmediate(canvas->sceneObject());
    });
    // The point is taken beforehand, because the second click destroys the canvas and PointOf
    // would have no element left to ask. The third click then meets nothing.
    const Vector2 point = PointOf();
    for (int click = 0; click < 3; ++click) hand.Click(point);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log.TakeErrors("listener failed"), 1);
}

TEST_F(ControlsTest, RaysMeetHigherSortingOrdersAndLaterSiblingsFirst) {
    Show(R"({"RectNode": {}, "children": [
        {"name": "Raised", "Canvas": {"overrideSorting": true, "sortingOrder": 5}, "CanvasRayCaster": {}, "CanvasImage": {}},
        {"name": "No caster", "Canvas": {"overrideSorting": true, "sortingOrder": 9}, "CanvasImage": {}},
        {"name": "Early", "CanvasImage": {}},
        {"name": "No target", "CanvasImage": {"raycastTarget": false}},
        {"name": "Late", "CanvasImage": {}}]})");
    std::vector<std::string> names;
    for (const Ref<Graphic>& hit : PointerRouter::RayCastAll(PointOf())) names.push_back(hit->name());
    // "No caster" has the highest order, but its own canvas lacks a CanvasRayCaster, so rays pass
    // it by. "No target" opts out itself.
    EXPECT_THAT(names, ElementsAre("Raised", "Late", "Early"));
}

TEST_F(ControlsTest, AScaledCanvasBeforeACameraIsHitWhereItIsSeen) {
    canvas->mode = CanvasMode::Camera;
    canvas->camera = MakeCamera();
    canvas->sceneObject()->AddComponent(*TypeRegistry::Find("CanvasScaler"));
    Screen::SetSize(720, 640);
    Show(
        R"({"RectNode": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1]}, "CanvasImage": {}, "Button": {}})");
    // The canvas is twice the screen's 720 x 640, so the button's 100 x 100 units cover 50 x 50
    // pixels in the upper right corner, from (670, 590). The first click below is 2 pixels inside
    // that edge and the second 2 pixels outside.
    EXPECT_THAT(canvas->rectNode()->rect().size(), IsNear(Vector2{1440, 1280}));
    CountClicks();
    hand.Click({672, 592});
    hand.Click({668, 592});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ScrollingIsNoClickAndWhatIsClippedIsNotHit) {
    ShowList();
    CountClicks("Content/Top");
    CountClicks("Content/Hidden");
    const Vector2 top = PointOf("Content/Top");
    // A movement of 8 is too short to start a drag, so it still counts as a click and scrolls
    // nothing.
    hand.Drag(top, top + Vector2{0, 8});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Scrolled(), 0);

    // Hidden lies outside the RectMask, so this click must not reach it.
    Click("Content/Hidden");
    hand.Press(top);
    hand.MoveTo(top + Vector2{0, 40}, 4);
    // Of the 40 moved, 10 are used up before the drag begins, and the content follows the
    // remaining 30.
    EXPECT_NEAR(Scrolled(), 30, 0.01) << "the drag begins at the threshold, without a jump";
    // Once the drag starts, the button gives up its press, so the release below is no click.
    EXPECT_EQ(At<Graphic>("Content/Top")->tint(), Color::white());
    hand.Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AScrollViewGlidesOnAndSpringsBackFromItsEnds) {
    ShowList();
    hand.Drag(PointOf(), PointOf() + Vector2{0, 100});
    const float released = Scrolled();
    engine.Run({.seconds = 5});
    // The content moves over 100 further after the release, and by the end its velocity is exactly
    // zero, not merely small.
    EXPECT_GT(Scrolled(), released + 100);
    EXPECT_EQ(At<ScrollView>()->velocity, Vector2{});

    At<ScrollView>()->set_normalizedPosition({0, 0});
    EXPECT_NEAR(Scrolled(), 800, 0.01);
    hand.Press(PointOf());
    hand.MoveTo(PointOf() + Vector2{0, 300}, 10);
    // The pull of 300 beyond the end meets resistance: the content gives way by more than 50 but
    // less than 200. After the release it returns to 800.
    EXPECT_GT(Scrolled(), 850);
    EXPECT_LT(Scrolled(), 1000);
    hand.Release();
    engine.Run({.seconds = 2});
    EXPECT_NEAR(Scrolled(), 800, 0.02);

    At<ScrollView>()->ends = ScrollEnds::Clamped;
    hand.Drag(PointOf(), PointOf() + Vector2{0, 300});
    EXPECT_NEAR(Scrolled(), 800, 0.02);
}

TEST_F(ControlsTest, TogglesAndSlidersReportChangesOnly) {
    Show(R"({"RectNode": {}, "children": [
        {"name": "Toggle", "CanvasImage": {}, "Toggle": {"checkMark": "Mark"}, "children": [{"name": "Mark", "CanvasImage": {}}]},
        {"name": "Slider", "RectNode": {"anchoredPosition": [0, 200], "sizeDelta": [200, 40]}, "CanvasImage": {},
         "Slider": {"handle": "Handle", "maxValue": 10, "wholeNumbers": true}, "children": [{"name": "Handle", "RectNode": {}}]}]})");
    std::vector<float> reports;
    At<Toggle>("Toggle")->onValueChanged.Add([&](bool on) { reports.push_back(on); });
    At<Slider>("Slider")->onValueChanged.Add([&](float value) { reports.push_back(value); });

    EXPECT_EQ(At<Graphic>("Toggle/Mark")->tint().a, 0);
    Click("Toggle");
    // The toggle is already on, so setting it again must report nothing.
    At<Toggle>("Toggle")->set_isOn(true);
    EXPECT_EQ(At<Graphic>("Toggle/Mark")->tint().a, 1);
    // The slider is 200 wide for 10 whole steps. At -38 from the centre the hand is 62 from the
    // left, which is 3.1 and rounds to 3; far beyond the right end the value stops at 10 and is
    // reported once.
    hand.Drag(PointOf("Slider") + Vector2{-38, 0}, PointOf("Slider") + Vector2{500, 0}, 2);
    EXPECT_THAT(reports, ElementsAre(1, 3, 10));
    EXPECT_THAT(PointOf("Slider/Handle"), IsNear(PointOf("Slider") + Vector2{100, 0}));
}

TEST_F(ControlsTest, AnInputFieldEditsWholeCharactersAndKeepsItsCaretInView) {
    Show(R"({"CanvasImage": {}, "InputField": {"textComponent": "Text", "characterLimit": 12},
        "children": [{"name": "Text", "CanvasText": {"fontSize": 20}}]})");
    const Ref<InputField> field = At<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& text) { ended.push_back(text); });

    hand.Type("unheard");
    Click();
    hand.Type("你好吗");
    // Left puts the caret before the last character, so Backspace removes the middle one whole,
    // all three of its bytes. The typed tag stays plain text.
    hand.Hit(Key::Left);
    hand.Hit(Key::Backspace);
    hand.Type("<b>");
    hand.Hit(Key::Return);
    hand.Type("unheard");
    EXPECT_THAT(ended, ElementsAre("你<b>吗"));

    field->set_text("");
    Click();
    // Of these 14 characters the limit of 12 refuses the last two. At size 20 five fit into the
    // width of 100, so the text shows the last five, next to the caret, and the first five again
    // once editing ends.
    hand.Type("一二三四五六七八九十甲乙丙丁");
    EXPECT_EQ(At<CanvasText>("Text")->text(), "八九十甲乙");
    hand.Click({0, 0});
    EXPECT_EQ(ended.back(), "一二三四五六七八九十甲乙");
    EXPECT_EQ(At<CanvasText>("Text")->text(), "一二三四五");
}

TEST_F(ControlsTest, ADropDownClosesOnAChoiceOrAClickElsewhere) {
    Show(
        R"({"RectNode": {"sizeDelta": [200, 50]}, "CanvasImage": {}, "DropDown": {"captionText": "Caption", "options": ["60", "45", "30"]},
        "children": [{"name": "Caption", "CanvasText": {}}]})");
    std::vector<int> chosen;
    At<DropDown>()->onValueChanged.Add([&](int value) { chosen.push_back(value); });
    Click();
    // The list exists once the control is open, and its options are as high as the control, 50
    // each: option 2 lies 3 * 50 = 150 below it.
    EXPECT_THAT(PointOf("List/View/Content/Option2/Label"), IsNear(PointOf() + Vector2{0, -150}));
    Click("List/View/Content/Option2");
    EXPECT_EQ(At<CanvasText>("Caption")->text(), "30");
    EXPECT_FALSE(At<DropDown>()->isOpen());

    Click();
    EXPECT_TRUE(At<DropDown>()->isOpen());
    // A click elsewhere closes the list without choosing, so no second value is recorded.
    hand.Click({5, 5});
    EXPECT_FALSE(At<DropDown>()->isOpen());
    EXPECT_THAT(chosen, ElementsAre(2));
}

}  // namespace

}  // namespace Zarn::Testing
