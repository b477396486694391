/*
 * Checks three small widgets: a progress bar that eases towards a target, a number that rolls to
 * its target, and an invisible surface that catches presses. The first two move a little at a time
 * from a loop task of FrameCounterMgr and report what they show through callbacks, which the
 * fixtures collect. The tests count frames and reports, and also that no loop task is left behind.
 * The bar runs on real time and the number on game time, so a time scale of 0 stops only the
 * latter.
 */
#include "core/scheduling/FrameCounterMgr.h"
#include "platform/canvas/controls/Button.h"
#include "platform/scene/loop/Time.h"
#include "support/CanvasTest.h"
#include "ui/widgets/NumberRoll.h"
#include "ui/widgets/UIRaycast.h"
#include "ui/widgets/UITweenProgress.h"

namespace Zarn::Testing {
namespace {

class ProgressBarTest : public CanvasTest {
protected:
    ProgressBarTest() {
        Show(
            R"({"RectNode": {}, "UITweenProgress": {"m_image": "Bar", "m_value": "Text", "m_pNode": "Marker"}, "children": [
            {"name": "Bar", "RectNode": {"sizeDelta": [200, 20]}, "CanvasImage": {"type": "Filled", "fillAmount": 0}},
            {"name": "Text", "CanvasText": {}}, {"name": "Marker", "RectNode": {}}]})");
        bar = At<UITweenProgress>();
        bar->progressChanged = [this](float shown) { steps.push_back(shown); };
        bar->progressCompleted = [this] { ++completions; };
    }

    Ref<UITweenProgress> bar;
    std::vector<float> steps;
    int completions = 0;
};

TEST_F(ProgressBarTest, AReversedBarShowsWhatIsLeft) {
    bar->m_reverse = true;
    // The return value is what the bar shows, 1 - 0.25, while GetCurProgress keeps the progress as
    // it was given. The marker stands at the end of the filled part, 0.75 * 200 = 150.
    EXPECT_EQ(bar->SetCurProgress(0.25f), 0.75f);
    EXPECT_EQ(bar->GetCurProgress(), 0.25f);
    EXPECT_EQ(At<CanvasText>("Text")->text(), "75%");
    EXPECT_EQ(At<RectNode>("Marker")->anchoredPosition(), (Vector2{150, 0}));

    // Not a number shows as 0%, even on a reversed bar, and does not reach the text.
    bar->SetCurProgress(std::nanf(""));
    EXPECT_EQ(At<CanvasText>("Text")->text(), "0%");
}

TEST_F(ProgressBarTest, EasesOnRealTimeAndCompletesOnce) {
    Time::set_timeScale(0);
    bar->SetTargetProgress(0.5f);
    // Replaces the first target. The first step is a sixth of the way to 1; towards 0.5 it would
    // have been half as long.
    bar->SetTargetProgress(1);
    engine.Frames(60);
    EXPECT_EQ(steps.size(), 38u);
    EXPECT_NEAR(steps.front(), 1.0 / 6, 1e-4);
    // Exactly 1, not merely close. If each step takes a sixth of what is left, about 0.001 still
    // remains after 38 of them, so the last step has to close the gap.
    EXPECT_EQ(steps.back(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(At<CanvasText>("Text")->text(), "100%");
    EXPECT_EQ(FrameCounterMgr::Inst().LoopTaskCount(), 0);
}

TEST_F(ProgressBarTest, JumpsBackLimitsItsStepsAndStopsWhenHidden) {
    bar->SetCurProgress(0.5f);
    // A target behind the current value is taken at once, without easing. Neither of these two
    // calls is reported to progressChanged, as the count of ten steps below confirms.
    bar->SetTargetProgress(0.1f);
    EXPECT_EQ(bar->GetCurProgress(), 0.1f);

    // Ten frames of at most 0.01 lead from 0.1 to 0.2. Hiding the bar ends the movement for good:
    // the target set while hidden is dropped, and showing the bar again does not resume the old
    // one.
    bar->framMaxProgress = 0.01f;
    bar->SetTargetProgress(1);
    engine.Frames(10);
    root->SetActive(false);
    bar->SetTargetProgress(0);
    root->SetActive(true);
    engine.Frames(10);
    EXPECT_EQ(steps.size(), 10u);
    EXPECT_NEAR(bar->GetCurProgress(), 0.2, 1e-4);
}

class NumberRollTest : public EngineTest {
protected:
    NumberRollTest() {
        roll->onChanged = [this](std::int64_t shown) { reports.push_back(shown); };
    }

    Ref<NumberRoll> roll = SceneObject::Create("Roll")->AddComponent<NumberRoll>();
    std::vector<std::int64_t> reports;
};

TEST_F(NumberRollTest, EndsExactlyOnItsTargetAfterItsTime) {
    using Limits = std::numeric_limits<std::int64_t>;
    // Short ways take less than the interval, 0.075 s for each unit: 5 units take 0.375 s and 4
    // take 0.3 s. An interval of 0 still needs one tick of 0.1 s. The distance in the last case
    // does not fit in a signed 64-bit number, so a plain subtraction would overflow.
    const struct {
        std::int64_t from, to;
        float interval;
        double seconds;
    } cases[] = {{0, 100, 1.5f, 1.5},
                 {0, 5, 1.5f, 0.375},
                 {7, 3, 1.5f, 0.3},
                 {0, 50, 0, 0.1},
                 {Limits::min(), Limits::max(), 1, 1}};
    for (const auto& [from, to, interval, seconds] : cases) {
        SCOPED_TRACE(to);
        roll->interval = interval;
        roll->SetCurValue(from);
        roll->SetTargetValue(to);
        // Drops anything reported while the values were being set.
        reports.clear();
        int frames = 0;
        // Stops at the first report of the target, or after 200 frames if it never comes.
        for (; frames < 200 && (reports.empty() || reports.back() != to); ++frames) engine.Frame();
        // The tolerance is a little over one tick, as the value changes only every 0.1 s.
        EXPECT_NEAR(frames * SteppedEngine::kFrameSeconds, seconds, 0.13);
        EXPECT_LE(static_cast<double>(reports.size()), seconds / 0.1 + 1);
        // Running one way and ending on the target also means that the number never overshoots.
        EXPECT_TRUE(std::ranges::is_sorted(reports, [&](auto a, auto b) { return from < to ? a < b : a > b; }));
    }
}

TEST_F(NumberRollTest, StandsStillWithGameTimeAndEndsWithItsComponent) {
    roll->SetTargetValue(100);
    Time::set_timeScale(0);
    engine.Frames(30);
    EXPECT_THAT(reports, IsEmpty());
    // The roll has not finished, so its loop task is still there when the component goes, and has
    // to go with it.
    Object::DestroyImmediate(roll);
    engine.Frame();
    EXPECT_EQ(FrameCounterMgr::Inst().LoopTaskCount(), 0);
}

TEST_F(CanvasTest, ARayCastBlockerSwallowsPressesWithoutDrawing) {
    // Blocker comes after Button and so lies above it, where it takes the press first. It has no
    // vertices, so nothing of it is drawn, and disabling it lets the click through again.
    Show(
        R"({"RectNode": {}, "children": [{"name": "Button", "CanvasImage": {}, "Button": {}}, {"name": "Blocker", "UIRaycast": {}}]})");
    int clicks = 0;
    At<Button>("Button")->onClick.Add([&] { ++clicks; });
    Click("Button");
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(At<UIRaycast>("Blocker")->vertices(), IsEmpty());
    At<UIRaycast>("Blocker")->set_enabled(false);
    Click("Button");
    EXPECT_EQ(clicks, 1);
}

}  // namespace

}  // namespace Zarn::Testing
