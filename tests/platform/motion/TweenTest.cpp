/*
 * Checks tweens against values worked out from elapsed time, with linear easing where a value is
 * read midway. Most tests drive one shared float and collect callback letters in a string, so
 * order and number are checked together. Tweens advance while the engine runs, in steps of 0.05
 * seconds under Wait, and jump at once when told to go to a time or to complete.
 */
#include "platform/motion/tweens/Tweens.h"
#include "platform/scene/loop/Time.h"
#include "support/EngineTest.h"
#include "support/Stage.h"

namespace Zarn::Testing {
namespace {

class TweenTest : public EngineTest {
protected:
    // The getter supplies the starting value, so a tween made after another has moved the float
    // continues from there.
    Tween To(float end, float seconds) {
        return Tweens::To<float>([&] { return value; }, [&](float next) { value = next; }, end, seconds)
            .SetEase(Ease::Linear);
    }
    Action Note(char mark) {
        return [this, mark] { notes += mark; };
    }
    void Wait(double seconds) { engine.Run({seconds, 0.05}); }

    float value = 0;
    std::string notes;
    Ref<Node> node = SceneObject::Create("Mover")->node();
};

TEST_F(TweenTest, EasesHaveTheirKnownValues) {
    // An unset ease behaves as a quadratic ease-out: 1 - 0.5 * 0.5 = 0.75.
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::Unset, 0.5f, 0.75f},        {Ease::InCubic, 0.5f, 0.125f},    {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutSine, 0.5f, 0.7071f},    {Ease::OutBack, 0.5f, 1.0877f},   {Ease::OutBounce, 0.5f, 0.7656f},
        {Ease::InOutExpo, 0.75f, 0.9844f}, {Ease::OutElastic, 0.5f, 1.0156f}};
    for (const auto& [ease, time, progress] : cases)
        EXPECT_NEAR(Eased(ease, time), progress, 1e-3) << static_cast<int>(ease);
}

TEST_F(TweenTest, WaitsPausesLoopsAndEndsExactly) {
    const Tween tween = To(10, 1).SetDelay(0.5f).SetLoops(3, LoopType::Yoyo).OnComplete(Note('c')).OnKill(Note('k'));
    Wait(0.75);
    EXPECT_NEAR(value, 2.5f, 1e-3);
    tween.Pause();
    Wait(1);
    tween.Play();
    Wait(1);
    // Without the pause 1.75 seconds have passed. Less the delay that is 1.25, a quarter into the
    // second loop, which runs back from 10.
    EXPECT_NEAR(value, 7.5f, 1e-3);
    // This reaches 3.5 seconds, the delay once and three loops. The third runs forwards, so the
    // end is exactly 10.
    Wait(1.75);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(notes, "ck");
    EXPECT_FALSE(tween.isActive());
}

TEST_F(TweenTest, JumpsAndIsKilledWithOrWithoutCompleting) {
    To(10, 1).OnComplete(Note('a')).OnKill(Note('A')).Kill();
    EXPECT_EQ(value, 0);
    To(10, 1).OnComplete(Note('b')).OnKill(Note('B')).Kill(true);
    EXPECT_EQ(value, 10);
    const Tween tween = To(20, 1).OnComplete(Note('c'));
    // Going to a time also stops the tween there, so the wait below leaves it halfway between 10
    // and 20.
    tween.Goto(0.5f);
    Wait(1);
    EXPECT_EQ(value, 15);
    // A time beyond the end completes the tween.
    tween.Goto(7);
    const Tween hasty = To(30, 9).OnComplete(Note('d'));
    // Completing a tween from its own update callback must end it just once, with a single 'd'.
    hasty.OnUpdate([&] { hasty.Kill(true); });
    engine.Frame();
    EXPECT_EQ(value, 30);
    EXPECT_EQ(notes, "AbBcd");
}

TEST_F(TweenTest, KeepsToItsClock) {
    // Scaled time now stands still, so the move makes no progress while the unscaled tween
    // finishes.
    Time::set_timeScale(0);
    To(1, 1).SetUnscaled(true);
    Tweens::Move(node, {1, 0, 0}, 1);
    Wait(1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(node->position(), Vector3::zero());
}

TEST_F(TweenTest, EndsWithItsTargetOrItsFailingSetterAndLetsTheOthersRun) {
    // The target dies during its tween's own update. The tween is then killed, not completed: 'k'
    // without 'c'.
    Tweens::Move(node, {1, 0, 0}, 1).OnComplete(Note('c')).OnKill(Note('k')).OnUpdate([&] {
        Object::DestroyImmediate(node->sceneObject());
    });
    // A setter that throws ends its tween after one logged error, without completing it.
    Tweens::To<float>([] { return 0.0f; }, [](float) { throw Error("setter"); }, 1, 1).OnComplete(Note('x'));
    Tween own = To(1, 1);
    // The callback starts a new tween and kills the running one, so the set of tweens changes
    // while it is being updated.
    own.OnUpdate([&] { std::exchange(own, To(5, 0.5f)).Kill(); });
    Wait(2);
    EXPECT_EQ(notes, "k");
    EXPECT_EQ(value, 5);
    EXPECT_EQ(log.TakeErrors("setter"), 1);
}

TEST_F(TweenTest, ASequenceRunsItsPartsInOrderInEveryLoop) {
    const auto sprite = PlaceSprite(MakeSquare(), kRed);
    // One loop lasts 2 seconds: 1 for the rise with the fade beside it, 'm', 0.5 of rest, 0.5 for
    // the fall, then 'e'.
    Tweens::Sequence()
        .Append(To(10, 1))
        .Join(Tweens::Fade(sprite, 0, 0.5f))
        .AppendCallback(Note('m'))
        .AppendInterval(0.5f)
        .Append(To(0, 0.5f))
        .AppendCallback(Note('e'))
        .SetLoops(2)
        .OnComplete(Note('c'));
    Wait(1.75);
    EXPECT_NEAR(value, 5, 1e-3);
    EXPECT_EQ(sprite->color(), kRed.WithAlpha(0));
    Wait(0.5);
    EXPECT_NEAR(value, 2.5f, 1e-3);
    // The second loop fades from full alpha again. The fade keeps the default ease, so at half its
    // time it has covered 0.75.
    EXPECT_NEAR(sprite->color().a, 0.25f, 1e-3);
    Wait(2);
    EXPECT_EQ(notes, "memec");
}

TEST_F(TweenTest, FollowsAPathAtAnEvenSpeedAndKeepsLargeIntegersExact) {
    Tweens::Path(node, {{3, 0, 0}, {3, 1, 0}}, 1).SetEase(Ease::Linear).OnWaypoint([&](int index) {
        notes += std::to_string(index);
    });
    // Doubles near this size lie 2048 apart, so interpolating through one would lose the ten
    // steps.
    std::uint64_t large = ~0ULL - 10;
    Tweens::To<std::uint64_t>([&] { return large; }, [&](std::uint64_t next) { large = next; }, ~0ULL, 1)
        .SetEase(Ease::Linear);
    Wait(0.5);
    // The path is 3 + 1 long, and half of it is 2, still on the first leg. Equal time for each leg
    // would have reached the corner.
    EXPECT_THAT(node->position(), IsNear(Vector3{2, 0, 0}));
    EXPECT_EQ(large, ~0ULL - 5);
    Wait(0.5);
    EXPECT_EQ(notes, "01");
}

}  // namespace
}  // namespace Zarn::Testing
