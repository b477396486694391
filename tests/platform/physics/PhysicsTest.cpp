/*
 * Checks contacts, ray casts and pointer presses on simple shapes whose meeting points can be
 * worked out by hand. A small listener records what a collider hears as characters, so a whole
 * exchange is compared as one string. The broad search for overlapping rectangles is tested
 * separately, against a plain comparison of all pairs.
 */
#include "core/tools/Tools.h"
#include "platform/base/maths/Random.h"
#include "platform/device/display/Screen.h"
#include "platform/physics/OverlapGrid.h"
#include "platform/physics/Physics.h"
#include "support/EngineTest.h"
#include "support/Hand.h"
#include "support/Stage.h"

namespace Zarn::Testing {
namespace {

// Writes '+' and '-' for a contact's begin and end, 'v' and '^' for press and release.
struct Ear : Component, IColliderListener {
    void OnContact(const Ref<AnyCollider>&, bool hasBegun) override { heard += hasBegun ? '+' : '-'; }
    void OnPress(bool isDown) override { heard += isDown ? 'v' : '^'; }
    std::string heard;
};

class PhysicsTest : public EngineTest {
protected:
    /// What a trigger at the origin, turned by 45 degrees, hears as the other comes to each x in turn.
    template <class Trigger, class Other>
    std::string Heard(std::initializer_list<float> places, float z = 0) {
        const Ref<Trigger> trigger = Place<Trigger>();
        trigger->isTrigger = true;
        trigger->node()->set_eulerAngles({0, 0, 45});
        const auto ear = trigger->sceneObject()->template AddComponent<Ear>();
        const Ref<Other> other = Place<Other>();
        for (const float x : places) {
            other->node()->set_position({x, 0, z});
            engine.Frame(0.05);
            // The dot closes a step, so ".+." means no contact at the first place and a new one at
            // the second.
            ear->heard += '.';
        }
        // Both shapes remain in the scene and would otherwise meet those of the next call.
        trigger->set_enabled(false);
        other->set_enabled(false);
        return ear->heard;
    }
};

TEST_F(PhysicsTest, ContactsBeginAndEndWhereTheShapesMeet) {
    // A turned unit box reaches 0.707 along x.
    EXPECT_EQ((Heard<BoxCollider2D, BoxCollider2D>({1.25f, 1.15f, 0, 1.25f}, 7)), ".+..-.");
    EXPECT_EQ((Heard<BoxCollider2D, CircleCollider2D>({1.25f, 1.15f})), ".+.");
    EXPECT_EQ((Heard<CircleCollider2D, CircleCollider2D>({1.05f, 0.95f})), ".+.");
    EXPECT_EQ((Heard<BoxCollider, BoxCollider>({1.25f, 1.15f})), ".+.");
    // The sphere's centre lies 0.3 behind the box's back face, which leaves a reach of 0.4 in the
    // plane: contact begins at 0.707 + 0.4 = 1.107.
    EXPECT_EQ((Heard<BoxCollider, SphereCollider>({1.15f, 1.05f}, 0.8f)), ".+.");
    // 1.1 in depth exceeds the two halves of 0.5.
    EXPECT_EQ((Heard<SphereCollider, BoxCollider>({0}, 1.1f)), ".");
    // A 3D and a 2D shape never meet, even at the same place.
    EXPECT_EQ((Heard<BoxCollider, BoxCollider2D>({0})), ".");
}

TEST_F(PhysicsTest, TheGridFindsExactlyThePairsThatTouch) {
    Random::Seed(5);
    std::vector<Rect> bounds;
    for (int index = 0; index < 300; ++index) {
        // Six large rectangles among the small ones span much of the field, and widths may come
        // close to zero.
        const float size = index % 50 == 0 ? 40 : 2;
        bounds.push_back({Random::Range(-30.0f, 30.0f), Random::Range(-30.0f, 30.0f), Random::Range(0.0f, size), size});
    }
    std::vector<OverlapGrid::Pair> expected;
    for (std::uint32_t a = 0; a < bounds.size(); ++a) {
        for (std::uint32_t b = a + 1; b < bounds.size(); ++b) {
            if (bounds[a].Overlaps(bounds[b])) expected.emplace_back(a, b);
        }
    }
    std::vector<OverlapGrid::Pair> found;
    OverlapGrid grid;
    // The grid may report a pair either way round and in any sequence, while the expected list is
    // already ordered. A pair reported twice would make the lists differ.
    for (const auto& [a, b] : grid.FindPairs(bounds)) found.emplace_back(std::minmax(a, b));
    std::ranges::sort(found);
    EXPECT_EQ(found, expected);
}

TEST_F(PhysicsTest, ARayHitsTheNearestColliderOfItsLayers) {
    const auto far = Place<BoxCollider2D>({8, 0, 3});
    const auto near = Place<CircleCollider2D>({4, 0, 0});
    far->sceneObject()->set_layer(3);
    Place<SphereCollider>({2, 0, 0});
    // The sphere at 2 is nearer, but a 2D ray passes 3D shapes by.
    EXPECT_EQ(Tools::Raycast2D({}, {2, 0}), near->node());
    EXPECT_EQ(Tools::Raycast2D({}, {1, 0}, 1 << 3), far->node());
    // A ray that starts inside a collider hits it even without a direction.
    EXPECT_EQ(Tools::Raycast2D({8.2f, 0}, {}), far->node());
    // Three misses: pointing away, no direction at an empty place, and a length of 3 when the
    // circle begins at 3.5.
    EXPECT_FALSE(Tools::Raycast2D({}, {-1, 0}) || Tools::Raycast2D({}, {}) || Physics::Raycast2D({}, {1, 0}, 3));
    EXPECT_THAT(Physics::Raycast({}, {1, 0, 0})->point, IsNear(Vector3{1.5f, 0, 0}));
}

TEST_F(PhysicsTest, APressGoesToTheNearestColliderAndSoDoesItsRelease) {
    Screen::SetSize(200, 200);
    MakeCamera();
    // At 20 pixels a unit, x = 145 is 2.25 in the world, where both shapes lie and the front one
    // wins. 155 is 2.75, on the back one alone, and 100 meets neither.
    const auto front = Place<BoxCollider2D>({2, 0, -1})->sceneObject()->AddComponent<Ear>();
    const auto back = Place<SphereCollider>({2.5f, 0, 1})->sceneObject()->AddComponent<Ear>();
    Hand hand(engine);
    // The drag ends away from the front shape, which still hears the release because it took the
    // press.
    hand.Drag({145, 100}, {10, 10});
    hand.Click({155, 100});
    hand.Click({155, 100});
    hand.Click({100, 100});
    EXPECT_EQ(front->heard, "v^");
    EXPECT_EQ(back->heard, "v^v^");
}

}  // namespace
}  // namespace Zarn::Testing
