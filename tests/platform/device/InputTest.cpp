
/*
 * Sends pointer and key events to the input state and checks what each following frame reports of
 * them.
 */
#include "support/EngineTest.h"
#include "support/Hand.h"

namespace Zarn::Testing {
namespace {

using InputTest = EngineTest;

TEST_F(InputTest, APressAndItsReleaseWithinOneFrameAreBothSeenOnce) {
    Input::Send(PointerInput{PointerInput::Kind::Press, {3, 4}});
    Input::Send(PointerInput{PointerInput::Kind::Release, {3, 4}});
    Input::Send(KeyInput{Key::Escape});
    engine.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(0) && Input::GetKeyDown(Key::Escape));
    // Both edges are reported for this frame, but the held state already follows the release.
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || Input::GetKeyDown(Key::Escape));
}

TEST_F(InputTest, FollowsFingersThroughAPause) {
    Hand first(engine, 0);
    Hand second(engine, 1);
    first.Press({1, 1});
    second.Press({9, 9});
    // The second press has taken a frame of its own, so the first finger is no longer new.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector2{1, 1}));

    engine.SetPaused(true);
    first.Release();
    // A frame during the pause must not use up the release; the first frame after it still reports
    // the end.
    engine.Frame();
    engine.SetPaused(false);
    engine.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The ended touch is gone, so the other finger moves up to index 0 and keeps its id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

}  // namespace
}  // namespace Zarn::Testing
