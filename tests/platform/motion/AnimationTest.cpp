/*
 * Plays keyed animator states and bone animations in stepped time and checks poses, callbacks and
 * visibility. Callbacks append one letter each to a string, so a single comparison covers their
 * number and their order. Time steps are chosen to land on or between known keys, which lets the
 * expected poses be worked out by hand.
 */
#include "core/tools/Tools.h"
#include "gameplay/effects/AutoResetSkeleton.h"
#include "gameplay/effects/SkeletonEnable.h"
#include "platform/assets/AssetReader.h"
#include "platform/motion/animator/Animator.h"
#include "support/PixelTest.h"
#include "support/Stage.h"

namespace Zarn::Testing {
namespace {

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        // Slide gives no duration and lasts until its last key at 1. Spin rests at 4 from 0.5
        // until its loop ends at 1.
        animator->animations = AnimationSet::FromJson(Json::Parse(R"({"states": {
            "Slide": {"tracks": [{"component": "Node", "field": "localPosition", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]},
            "Spin": {"loop": true, "duration": 1, "tracks": [
                {"component": "Node", "field": "localPosition", "keys": [[0, [0, 0, 0], "InQuad"], [0.5, [4, 0, 0]]]}]}}})"),
                                                      AssetReader());
        // Starts disabled, so a test can tell whether a single play puts the flag back.
        animator->set_enabled(false);
    }

    float x() const { return animator->node()->position().x; }
    // Notes 'c' when the play completes and 'x' when it is broken off.
    void PlayOnce(const std::string& state) {
        Tools::PlaySingleAnim(animator, state, [&] { notes += 'c'; }, [&] { notes += 'x'; });
    }

    Ref<Animator> animator = Place<Animator>();
    std::string notes;
};

TEST_F(AnimatorTest, ShowsAPoseWithoutPlaying) {
    Tools::GoToAnim(animator, "Slide", 0.3f);
    engine.Frames(5);
    EXPECT_FLOAT_EQ(x(), 3);
    // 2.25 wraps to 0.25 in the loop, halfway to the key at 0.5. Quadratic easing makes that a
    // quarter of the way to 4.
    Tools::GoToAnim(animator, "Spin", 2.25f);
    EXPECT_FLOAT_EQ(x(), 1);
    EXPECT_THAT([&] { animator->Play("Fly"); }, Raises<KeyNotFoundError>("Fly"));
}

TEST_F(AnimatorTest, ASinglePlayEndsOnceAndRestoresTheFlagUnlessItLoops) {
    PlayOnce("Slide");
    engine.Run({.seconds = 0.9});
    EXPECT_EQ(notes, "");
    engine.Run({.seconds = 1});
    EXPECT_EQ(x(), 10);
    EXPECT_FALSE(animator->enabled());
    PlayOnce("Spin");
    engine.Run({.seconds = 3});
    EXPECT_TRUE(animator->enabled());
    // One 'c' for each play, although Spin has passed its end more than once.
    EXPECT_EQ(notes, "cc");

    // The second play starts on an object that is still inactive. The two interrupted plays
    // together add two 'x' and no further 'c'.
    PlayOnce("Slide");
    animator->sceneObject()->SetActive(false);
    engine.Frames(2);
    PlayOnce("Slide");
    Object::DestroyImmediate(animator);
    engine.Frames(2);
    EXPECT_EQ(notes, "ccxx");
}

class SkeletonTest : public PixelTest {
protected:
    // The reader answers any asset request with a square. The holder is inactive before the
    // skeleton is placed under it, so each test decides when it wakes. The events are listed out
    // of time order on purpose to the runs below, which expect "s" at 0 before "h" at 0.5.
    SkeletonTest() {
        const AssetReader reader([](const std::string&, const Type&) { return MakeSquare(); });
        holder->SetActive(false);
        skeleton = Place<SkeletonAnimation>({}, holder->node());
        skeleton->skeletonData = SkeletonData::FromJson(Json::Parse(R"({
            "bones": [{"name": "arm"}, {"name": "hand", "parent": "arm", "position": [2, 0]}],
            "slots": [{"name": "glove", "bone": "hand", "sprite": "square", "color": "#FF0000"}],
            "animations": {"raise": {"bones": {"arm": {"rotation": [[0, 0], [1, 90]]}},
                                     "events": [{"time": 0.5, "name": "h"}, {"time": 0, "name": "s"}]}}})"),
                                                        reader);
    }

    Ref<Camera> camera = MakeCamera();
    Ref<SceneObject> holder = SceneObject::Create("Hero");
    Ref<SkeletonAnimation> skeleton;
    std::string notes;
};

TEST_F(SkeletonTest, MovesItsImagesAndReportsEventsInEveryRun) {
    // Nothing can be played while the holder is inactive.
    EXPECT_FALSE(Tools::PlaySkeletonAnim(skeleton, "raise", true));
    holder->SetActive(true);
    const auto entry = Tools::PlaySkeletonAnim(skeleton, "raise", true);
    entry->onEvent.Add([&](auto, const AnimationEvent& event) { notes += event.name; });
    skeleton->state()->onComplete.Add([&](auto) { notes += 'c'; });
    // Nine steps of 0.25 pass the start, 0.5, 1, 1.5 and 2. At each loop's end the completion
    // comes before the next run's event at 0.
    engine.Run({2.25, 0.25});
    EXPECT_EQ(notes, "shcshcs");

    Tools::PlaySkeletonAnim(skeleton, "raise", false);
    engine.Run({3, 0.25});
    // The event handler belonged to the replaced entry and stays silent, while the one on the
    // state still hears the completion.
    EXPECT_EQ(notes, "shcshcsc");
    // The arm's 90 degrees carry the hand from (2, 0) to (0, 2), and the pose is held after the
    // end. At 20 pixels a unit that is 40 above the centre.
    EXPECT_THAT(PixelAt(100, 140), LooksLike(kRed));

    EXPECT_FALSE(Tools::PlaySkeletonAnim(skeleton, "fly", false));
    EXPECT_EQ(log.TakeErrors("Hero:KeyNotFoundError"), 1);
    // The failed request has returned the bones to their setup pose.
    EXPECT_THAT(skeleton->skeleton()->GetBonePosition("hand"), IsNear(Vector2{2, 0}));
}

TEST_F(SkeletonTest, IsReplayedAtEachEnablingAndThenHidden) {
    skeleton->startingAnimation = "raise";
    holder->AddComponent<AutoResetSkeleton>()->onPlayCompleted = [&] { notes += 'd'; };
    // Without a restart at the second enabling, 0.75 + 0.75 would pass the clip's end at 1 and
    // hide the image too early. The last run does pass it, once.
    for (const double seconds : {0.75, 0.75, 1.5}) {
        holder->SetActive(false);
        holder->SetActive(true);
        engine.Run({seconds, 0.25});
        EXPECT_EQ(CountPixels(kRed) > 0, seconds < 1);
    }
    EXPECT_EQ(notes, "d");
}

TEST_F(SkeletonTest, RestsWhileNoCameraSeesIt) {
    skeleton->sceneObject()->AddComponent<SkeletonEnable>();
    holder->SetActive(true);
    // The return to 0 shows that a disabled skeleton still learns that it is visible again.
    for (const float x : {0.0f, 50.0f, 0.0f}) {
        holder->node()->set_position({x, 0, 0});
        engine.Frame();
        EXPECT_EQ(skeleton->enabled(), x == 0);
    }
}

}  // namespace
}  // namespace Zarn::Testing
