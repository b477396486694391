/*
 * Flies bullets, boomerangs, formations, beams and tweened nodes in fixed time steps and compares
 * their positions with values computed by hand. Completion callbacks append marks to a shared
 * notes string, so one comparison shows which flights reported, how often and in what order. Many
 * tests replace, reset or destroy something in mid-flight, because a dropped flight must stay
 * silent. The mark x stands for a callback that must not run.
 */
#include "gameplay/flight/Boomerang.h"
#include "gameplay/flight/Bullet.h"
#include "gameplay/flight/Interlink.h"
#include "gameplay/flight/Semicircle.h"
#include "gameplay/flight/SuperBullet.h"
#include "gameplay/moves/MoveMgr.h"
#include "platform/base/maths/Random.h"
#include "platform/scene/loop/Time.h"
#include "support/CanvasTest.h"
#include "support/Stage.h"

namespace Zarn::Testing {
namespace {

// Base for the flight, beam and move tests. The callbacks from Note capture the fixture, so they
// may only run while the test is alive.
class FlightTest : public EngineTest {
protected:
    Action Note(char mark) {
        return [this, mark] { notes += mark; };
    }
    /// Eighths of a second add up exactly.
    void Eighths(int count) { engine.Frames(count, 0.125); }

    std::string notes;
};

TEST_F(FlightTest, ABulletOvershootsThenLandsExactlyAFrameLater) {
    const auto bullet = Place<Bullet>();
    // Flying 9 units in 0.45 s is 20 units a second, so the fourth eighth ends at 0.5 s and x =
    // 10, beyond the target. That frame runs onAheadTime; the next one sets the exact target and
    // reports completion.
    bullet->InitBullet(0.45f, 0);
    bullet->onAheadTime = Note('a');
    bullet->StartMove({}, {9, 0, 0}, Note('c'), true);
    EXPECT_NEAR(bullet->node()->eulerAngles().z, 180, 0.01);
    // Deactivating the bullet does not stop its flight: the positions below still advance.
    bullet->SetActive(false);
    Eighths(2);
    EXPECT_EQ(notes, "");
    Eighths(2);
    EXPECT_THAT(bullet->node()->position(), IsNear(Vector3{10, 0, 0}));
    EXPECT_EQ(notes, "a");
    Eighths(3);
    EXPECT_EQ(bullet->node()->position(), (Vector3{9, 0, 0}));
    EXPECT_EQ(notes, "ac");
}

TEST_F(FlightTest, ABulletArcsUpAndTowardsTheViewerAndTurnsATenthPerStep) {
    const auto bullet = Place<Bullet>();
    bullet->InitBullet(0.25f, 2);
    bullet->StartMove({}, {4, 0, 0}, {}, true);
    bullet->node()->set_eulerAngles({0, 0, 100});
    // Halfway through the 0.25 s, the bullet is 1 unit off the line, half of the given height 2.
    // That unit is shared equally between y and -z, 0.7071 each.
    Eighths(1);
    EXPECT_THAT(bullet->node()->position(), IsNear(Vector3{2, 0.7071f, -0.7071f}));
    // The direction is acos(-2 / sqrt(5)) = 153.43 degrees from -x, clockwise.
    EXPECT_NEAR(bullet->node()->eulerAngles().z, 100 + (206.565f - 100) / 10, 0.01);
}

TEST_F(FlightTest, OnlyTheFlightThatLandsReports) {
    const auto bullet = Place<Bullet>();
    bullet->StartMove({}, {0, 5, 0}, Note('x'), true);
    EXPECT_NEAR(bullet->node()->eulerAngles().z, 270, 0.01) << "Without a flight time it faces along the line.";
    bullet->StartMove(
        {}, {1, 0, 0},
        [&] {
            // Started from inside the completion callback, this flight moves the bullet to x = 2,
            // but its own callback is dropped, so its x never appears in notes.
            bullet->StartMove({}, {2, 0, 0}, Note('x'), false);
            notes += 'b';
        },
        false);
    // Start and end coincide, so this reports without replacing the flight to x = 1. That is why a
    // comes before b in notes.
    bullet->StartMove({3, 3, 3}, {3, 3, 3}, Note('a'), false);
    Eighths(3);
    EXPECT_EQ(bullet->node()->position().x, 2) << "A flight begun in the callback flies, but has lost its own.";

    bullet->StartMove({}, {1, 0, 0}, Note('x'), false);
    // Reset drops the flight together with its callback; the x would otherwise show up in the next
    // frame.
    bullet->Reset();
    Eighths(1);
    bullet->StartMove(
        {}, {1, 0, 0},
        [&] {
            // The callback destroys the very object that is calling it, so the bullet must not
            // depend on itself being alive once the callback returns.
            Object::DestroyImmediate(bullet->sceneObject());
            notes += 'c';
        },
        false);
    Eighths(2);
    EXPECT_EQ(notes, "abc");
}

TEST_F(FlightTest, ASuperBulletFliesItsRandomCurveAndStopsShort) {
    Random::Seed(7);
    // Repeats the bullet's own random draws for a line of 8 units. The order matters: the control
    // point near the end comes first, and x is drawn before y within each point. A further draw or
    // another order inside SuperBullet would break the expected position.
    const auto draw = [](float share) {
        const float x = 8 * (share + Random::Range(-0.25f, 0.25f));
        return Vector3{x, Random::Range(-3.0f, 3.0f), 0};
    };
    const Vector3 nearEnd = draw(0.75f);
    const Vector3 nearStart = draw(0.25f);

    // Seeding again with the same number gives the bullet the values just drawn above.
    Random::Seed(7);
    const auto bullet = Place<SuperBullet>();
    bullet->InitBullet(0.25f, 0.8f, 3);
    bullet->onAheadTime = Note('a');
    bullet->StartMove({}, {8, 0}, Note('c'), true);
    Eighths(4);
    // One eighth is half of the 0.25 s flight, and the cubic curve at 0.5 is (start + 3 *
    // nearStart + 3 * nearEnd + end) / 8, with the start at zero. The bullet stays there although
    // three more frames run, and completes without using onAheadTime.
    EXPECT_THAT(bullet->node()->position(), IsNear((nearStart * 3 + nearEnd * 3 + Vector3{8, 0, 0}) / 8));
    EXPECT_EQ(notes, "c");
    EXPECT_TRUE(bullet->onAheadTime);
}

TEST_F(FlightTest, ASuperBulletsGeometry) {
    const auto bullet = Place<SuperBullet>();
    bullet->InitBullet(1, 0, 0);
    bullet->StartMove({}, {-1, -1}, {}, false);
    EXPECT_NEAR(bullet->cubicBezierTangent(0.5f).z, 45.0228f + 90, 1e-3);
    EXPECT_THAT(bullet->quardaticBezier(1), IsNear(Vector3{-0.75f, -0.75f, 0}));
    EXPECT_EQ(SuperBullet::GetVerticalDir({1, 1, 0}), (Vector3{0, 0, -1}));
    // The results are unit vectors at right angles to the input: 4 * -0.6 + 3 * 0.8 = 0. The
    // inputs around this one cover a zero z, and a zero x and y.
    EXPECT_THAT(SuperBullet::GetVerticalDir({4, 0, 3}), IsNear(Vector3{-0.6f, 0, 0.8f}));
    EXPECT_EQ(SuperBullet::GetVerticalDir({0, 0, 2}), (Vector3{-1, 0, 0}));
}

TEST_F(FlightTest, ABoomerangsFirstThrowGoesStraightAndReturnsAbove) {
    const auto boomerang = Place<Boomerang>();
    boomerang->SetData(0.25f, 0.5f, 2, Ease::Linear, Ease::Linear);
    for (const float x : {4.0f, -4.0f}) {
        boomerang->StartMove({}, {}, {x, 0, 0}, Note('t'), Note('c'), true, true);
        // Half of the 0.25 s outward leg. Three more eighths reach 0.5 s, halfway through the 0.5
        // s return, where the height is 1, half of the given 2.
        Eighths(1);
        EXPECT_THAT(boomerang->node()->position(), IsNear(Vector3{x / 2, 0, 0}));
        Eighths(3);
        boomerang->Pause();
        // Longer than the rest of the flight, so a pause that failed to hold would show in the
        // position.
        Eighths(5);
        EXPECT_THAT(boomerang->node()->position(), IsNear(Vector3{x / 2, 1, 0}));
        boomerang->Play();
        Eighths(2);
    }
    // A throw to its own starting point reports both marks at once, before the next throw can
    // replace it.
    boomerang->StartMove({}, {}, {}, Note('1'), Note('2'), true, true);
    boomerang->StartMove({}, {}, {1, 0, 0}, Note('x'), Note('x'), true, true);
    boomerang->Reset();
    Eighths(9);
    EXPECT_EQ(notes, "tctc12");
}

TEST_F(FlightTest, ABoomerangsLaterThrowsCircleEitherWay) {
    Random::Seed(1);
    const auto boomerang = Place<Boomerang>();
    boomerang->SetData(0.25f, 0.25f, 2, Ease::Linear, Ease::Linear);
    std::set<long> sides;
    // The side is drawn at random for each throw; ten throws with a fixed seed are enough to see
    // both.
    for (int count = 0; count < 10; ++count) {
        boomerang->StartMove({9, 9, 9}, {}, {4, 0, 0}, {}, {}, false, false);
        Eighths(1);
        const float out = boomerang->node()->position().y;
        Eighths(2);
        // Halfway back the boomerang is on the opposite side of the line from where it flew out,
        // which closes the loop.
        EXPECT_THAT(boomerang->node()->position(), IsNear(Vector3{2, -out, 0}));
        // Rounding makes nearly equal heights one entry, so the set ends up with just the two
        // sides in ascending order.
        sides.insert(std::lround(out));
    }
    EXPECT_THAT(sides, ElementsAre(-1, 1));
}

TEST_F(FlightTest, FlightsSetUpForGameTimeGoSlowerInSlowMotionAndTheOthersDoNot) {
    Time::set_timeScale(0.5f);
    const auto onGameTime = Place<Bullet>();
    onGameTime->InitBullet(0.5f, 0);
    onGameTime->StartMove({}, {8, 0, 0}, {}, false);
    const auto onRealTime = Place<Bullet>();
    onRealTime->InitBullet(0.5f, 0);
    onRealTime->isTimeScale = false;
    onRealTime->StartMove({}, {8, 0, 0}, {}, false);
    const auto boomerang = Place<Boomerang>();
    boomerang->SetData(0.5f, 0.5f, 2, Ease::Linear, Ease::Linear);
    boomerang->StartMove({}, {}, {8, 0, 0}, {}, {}, true, false);

    // A quarter second is 0.125 s of game time here, a quarter of the 0.5 s flight, so x = 8 / 4 =
    // 2. On real time half the flight has passed, so x = 4.
    Eighths(2);
    EXPECT_NEAR(onGameTime->node()->position().x, 2, 1e-3);
    EXPECT_NEAR(onRealTime->node()->position().x, 4, 1e-3);
    EXPECT_NEAR(boomerang->node()->position().x, 2, 1e-3);
}

TEST_F(FlightTest, AFormationPlacesNewNodesAndGlidesTheOthers) {
    const auto formation = BuildBelow({}, R"({"name": "Arc", "Semicircle": {"radius": 2}, "children": [
        {"name": "PosNode", "children": [{"name": "0"}, {"name": "1"}, {"name": "2"}]}]})")
                               ->GetComponent<Semicircle>();
    std::vector<Ref<Node>> nodes{SceneObject::Create("A")->node()};
    formation->SetInfo(1);
    formation->Homing(nodes, Note('a'));
    EXPECT_THAT(nodes[0]->position(), IsNear(Vector3{0, 2, 0}));
    EXPECT_FALSE(formation->node()->Find("PosNode/1")->sceneObject()->activeSelf());

    // The formation has only three position nodes, so asking for five logs the one warning counted
    // below, and the fourth node D keeps its place at zero.
    formation->SetInfo(5);
    formation->Homing(nodes, Note('x'));
    for (const char* name : {"B", "C", "D"}) nodes.push_back(SceneObject::Create(name)->node());
    // Replaces the glide that would have noted x. B and C are new and stand in place at once; A
    // glides from the top of the arc and b is reported when it arrives.
    formation->Homing(nodes, Note('b'));
    EXPECT_THAT(nodes[2]->position(), IsNear(Vector3{-1.732f, 1, 0}));
    Eighths(2);
    EXPECT_EQ(notes, "a");
    Eighths(1);
    EXPECT_EQ(notes, "ab");
    // The outer places lie on the radius of 2 at 30 and 150 degrees: 2 * cos 30 = 1.732 and 2 *
    // sin 30 = 1.
    EXPECT_THAT(nodes[0]->position(), IsNear(Vector3{1.732f, 1, 0}));
    EXPECT_EQ(nodes[3]->position(), Vector3::zero());
    EXPECT_EQ(log.Take(LogKind::Warning).size(), 1);

    Place<Semicircle>();
    EXPECT_EQ(log.TakeErrors("PosNode"), 1);
}

class BeamTest : public FlightTest {
protected:
    // The members are initialised in this order, and beam and box both look things up in object,
    // so it must stay first.
    Ref<SceneObject> object = BuildBelow({}, R"({"name": "Beam", "Interlink": {"interval": 0.5, "delay": 0.125,
        "m_startPoint": "A", "m_endPoint": "B", "m_line": "Line", "m_boxEffects": ["Box"], "m_bodyEffect": "Body",
        "m_bodyHideEffect": "Hide"}, "children": [{"name": "A"}, {"name": "B"}, {"name": "Line"}, {"name": "Body"},
        {"name": "Hide"}, {"name": "Box", "ParticleSystem": {}}]})");
    Ref<Interlink> beam = object->GetComponent<Interlink>();
    Ref<ParticleSystem> box = object->node()->Find("Box")->GetComponent<ParticleSystem>();
};

TEST_F(BeamTest, GrowsAlongItsLineAfterTheDelay) {
    beam->Play({}, {9, 0, 0}, false, Note('x'));
    beam->Play({1, 1, 0}, {1, 5, 0}, false, Note('c'));
    // The line is stretched so that its local point (1, 0, 0) falls on the beam's end.
    EXPECT_THAT(object->node()->Find("Line")->TransformPoint({1, 0, 0}), IsNear(Vector3{1, 5, 0}));
    Eighths(3);
    // Of the 0.375 s passed, 0.125 s was delay, leaving half of the 0.5 s interval and so half of
    // the 4 units. The box is centred half its length from the start, so it grows from that end
    // only.
    EXPECT_NEAR(box->shapeScale.x, 2, 0.1);
    EXPECT_THAT(box->node()->TransformPoint(box->shapePosition), IsNear(Vector3{1, 1 + box->shapeScale.x / 2, 0}));
    Eighths(3);
    EXPECT_EQ(box->shapeScale.x, 4);
    EXPECT_EQ(notes, "c");
    EXPECT_THAT([] { Place<Interlink>()->Play({}, {}, false, {}); }, Raises<InvalidOperationError>("m_startPoint"));
}

TEST_F(BeamTest, ReportsOnceWhicheverWayItEnds) {
    beam->Play({}, {1, 0, 0}, true, Note('h'));
    EXPECT_FALSE(object->node()->Find("Body")->sceneObject()->activeSelf());
    Eighths(2);
    EXPECT_EQ(notes, "h");
    EXPECT_FALSE(object->node()->Find("Hide")->sceneObject()->activeSelf());

    beam->Play({}, {1, 0, 0}, false, [&] {
        notes += 'o';
        // Deactivating the object within its own callback must not make it report a second time.
        object->SetActive(false);
    });
    Eighths(8);
    object->SetActive(true);
    // With game time stopped the beam cannot end by itself, so d is only noted when the object is
    // destroyed.
    Time::set_timeScale(0);
    beam->Play({}, {1, 0, 0}, true, Note('d'));
    Eighths(8);
    EXPECT_EQ(notes, "ho");
    Object::DestroyImmediate(object);
    EXPECT_EQ(notes, "hod");
}

TEST_F(BeamTest, TheHideEffectLastsLongerInSlowMotion) {
    Time::set_timeScale(0.5f);
    beam->Play({}, {1, 0, 0}, true, {});
    const Ref<SceneObject> hide = object->node()->Find("Hide")->sceneObject();
    Eighths(6);
    EXPECT_TRUE(hide->activeSelf()) << "0.2 s divided by the scale is 0.4 s of game time, of which 0.375 s have passed";
    Eighths(1);
    EXPECT_FALSE(hide->activeSelf());
}

class MoveTest : public FlightTest {
protected:
    MoveTest() { engine.Frame(0); }
    void Steps(int count) { engine.Frames(count, 0.02); }

    MoveMgr& moves = MoveMgr::Inst();
    Ref<Node> node = Place<Component>({0, 0, 5})->node();
};

TEST_F(MoveTest, ACallbackThatHoldsItsOwnTweenerDoesNotKeepItOnceItHasLeftTheList) {
    // The callback owns its tweener, a cycle that would keep both alive for good. They can only be
    // freed if the callback is cleared when the tweener leaves the list, and the weak pointer
    // shows whether that happened.
    const auto ring = [&] {
        const auto move = moves.DoMove(node, {1, 0}, 3);
        move->onComplete = [move] {};
        return std::weak_ptr(move);
    };
    const auto killed = ring();
    const auto orphaned = ring();
    killed.lock()->Kill();
    Steps(2);
    EXPECT_TRUE(killed.expired());
    Object::DestroyImmediate(node->sceneObject());
    Steps(3);
    EXPECT_TRUE(orphaned.expired());
}

TEST_F(MoveTest, RestsBeyondItsTargetUntilItIsRestarted) {
    const auto move = moves.DoMove(node, {1, 0}, 3);
    move->onComplete = Note('c');
    // A new move does not run until Play, so these three steps must not count towards its
    // distance.
    Steps(3);
    move->Play();
    // A step covers 3 * 0.02 = 0.06 units, so 16 steps reach 0.96. The 17th passes the target at
    // 1.02, where the node rests without being pulled back, while the move still counts as
    // playing.
    Steps(16);
    EXPECT_EQ(notes, "");
    Steps(5);
    EXPECT_THAT(node->position(), IsNear(Vector3{1.02f, 0, 0}));
    EXPECT_TRUE(move->isPlay());

    move->onPosChanged = [](Vector2 point) { return Vector3::From(point, point.x); };
    move->Restart();
    Steps(20);
    EXPECT_THAT(node->position(), IsNear(Vector3{1.02f, 0, 1.02f}));
    EXPECT_EQ(notes, "cc");
}

TEST_F(MoveTest, AKillSkipsTheNextTweenerButADestroyedObjectDoesNot) {
    const Ref<Node> doomed = SceneObject::Create("Doomed")->node();
    const std::weak_ptr<MoveTweener> orphan = moves.DoMove(doomed, {1, 0}, 1);
    MoveTweener& killer = *moves.DoMove(SceneObject::Create("Killer")->node(), {1, 0}, 100);
    killer.onComplete = [&] {
        // Killing itself during the update takes the tweener out of the list, and the follower
        // behind it misses that step. Three steps therefore give only two f marks.
        killer.Kill();
        notes += 'k';
    };
    killer.Play();
    const auto follower = moves.DoFollowV2(node, Place<Component>({8, 0, 0})->node(), 25);
    follower->onUpdate = Note('f');
    follower->Play();
    Object::DestroyImmediate(doomed->sceneObject());
    Steps(3);
    EXPECT_EQ(notes, "kff");
    // The follower covers 25 * 0.02 = half of the remaining distance each step, so two steps go
    // from 0 to 4 to 6. Its z stays at 5.
    EXPECT_THAT(node->position(), IsNear(Vector3{6, 0, 5}));
    EXPECT_TRUE(orphan.expired());
}

}  // namespace
}  // namespace Zarn::Testing
