/*
 * Exercises the schedulers for work counted in frames, for timers on real or scaled time, and for
 * tasks on a worker thread whose completions return to the main thread. Tests push actions and
 * then step the engine by hand, so the frame in which something runs can be stated exactly.
 * NoteFrame turns a run into a recorded frame number, and the shared calls list also holds markers
 * such as -1. Errors thrown by tasks are expected in the log and are taken out there. Where frame
 * tasks and timers must behave alike, one table of cases drives both.
 */
#include <thread>

#include "core/scheduling/FrameCounterMgr.h"
#include "core/scheduling/ThreadMgr.h"
#include "core/scheduling/TimerMgr.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/Time.h"
#include "support/EngineTest.h"

namespace Zarn::Testing {
namespace {

class SchedulingTest : public EngineTest {
protected:
    // The action keeps a reference to the list, so the list must outlive the pushed task. The
    // frame number is read when the action runs, not when it is pushed.
    Action NoteFrame(std::vector<int>& list) {
        return [&list] { list.push_back(static_cast<int>(Time::frameCount())); };
    }

    // Bases are constructed before members, so the managers are first asked for after EngineTest
    // has been set up.
    FrameCounterMgr& frames = FrameCounterMgr::Inst();
    TimerMgr& timers = TimerMgr::Inst();
    std::vector<int> calls;
};

TEST_F(SchedulingTest, FrameTasksRunAtTheirTicks) {
    std::vector<int> zero, two, loop;
    EXPECT_EQ(frames.PushOnceFarmeCounter(0, NoteFrame(zero)), 1u);
    frames.PushOnceFarmeCounter(2, NoteFrame(two));
    frames.PushLoopFarmeCounter(3, NoteFrame(loop), FCMUpdateType::Frame);
    // Delays of 0 and 1 both end at the first tick. This task runs in frame 1 and pushes with
    // delay 0 from inside the phase, which therefore runs in frame 2 and not at once.
    frames.PushOnceFarmeCounter(1, [&] { frames.PushOnceFarmeCounter(0, NoteFrame(calls)); });
    engine.Frames(9);
    EXPECT_THAT(zero, ElementsAre(1));
    EXPECT_THAT(two, ElementsAre(2));
    EXPECT_THAT(loop, ElementsAre(3, 6, 9));
    EXPECT_THAT(calls, ElementsAre(2)) << "a push from its own phase waits for the next tick";
    EXPECT_EQ(frames.OnceTaskCount(), 0);
}

TEST_F(SchedulingTest, AWaitingTaskIsCountedOffAtOnceAndARunningOneAtTheNextTick) {
    // The task is cancelled before any tick, so it leaves the count immediately and its callback
    // never runs.
    frames.PopFarmeCounter(frames.PushLoopFarmeCounter(1, NoteFrame(calls), FCMUpdateType::PhysicsStep));
    EXPECT_EQ(frames.LoopTaskCount(), 0);

    // The callback reads code by reference. That works because it first runs in engine.Frame(),
    // after the push has returned and code has been assigned.
    std::uint32_t code = frames.PushLoopFarmeCounter(1, [&] {
        calls.push_back(0);
        frames.PopFarmeCounter(code);
    });
    engine.Frame();
    // The task cancelled itself while running, so it is still counted until the next tick removes
    // it, but it is not called again.
    EXPECT_EQ(frames.LoopTaskCount(), 1);
    engine.Frames(3);
    EXPECT_EQ(frames.LoopTaskCount(), 0);
    EXPECT_THAT(calls, ElementsAre(0));
}

TEST_F(SchedulingTest, ARepeatingTaskEndsWhenItThrowsOrItsReceiverIsDestroyed) {
    const Ref<SceneObject> owner = SceneObject::Create("Owner");
    frames.PushLoopFarmeCounter(1, [] { throw Error("broken"); });
    timers.PushLoopTimer(0, [] { throw Error("broken"); });
    frames.PushLoopFarmeCounter(1, {owner.get(), [&] { calls.push_back(0); }});
    engine.Frames(2);
    Object::DestroyImmediate(owner);
    engine.Frames(2);
    // One error comes from the frame task and one from the timer. Had they gone on repeating, four
    // frames would have logged more.
    EXPECT_EQ(log.TakeErrors("broken"), 2);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(frames.LoopTaskCount() + timers.LoopTaskCount(), 0);
}

TEST_F(SchedulingTest, ACallbackMayCancelClearAndPushAgain) {
    const struct {
        const char* scheduler;
        std::function<std::uint32_t(bool loops, Action call)> push;
        std::function<void(std::uint32_t code)> cancel;
        std::function<void()> clear;
        std::function<int()> count;
    } cases[] = {
        {"frames",
         [&](bool loops, Action call) {
             return loops ? frames.PushLoopFarmeCounter(1, std::move(call))
                          : frames.PushOnceFarmeCounter(0, std::move(call));
         },
         [&](std::uint32_t code) { frames.PopFarmeCounter(code); }, [&] { frames.Clear(); },
         [&] { return frames.LoopTaskCount() + frames.OnceTaskCount(); }},
        {"timers",
         [&](bool loops, Action call) {
             return loops ? timers.PushLoopTimer(0, std::move(call)) : timers.PushOnceTimer(0, std::move(call));
         },
         [&](std::uint32_t code) { timers.PopTimer(code); }, [&] { timers.Clear(); },
         [&] { return timers.LoopTaskCount() + timers.OnceTaskCount(); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.scheduler);
        calls.clear();
        engine.Frame();
        const int start = static_cast<int>(Time::frameCount());
        // A text this long lives on the heap, so the callback would notice if its captures were
        // destroyed while it was still running.
        const std::string captured(100, 'x');
        std::uint32_t later = 0;
        int runs = 0;
        // The first run cancels a task that is due later in the same frame. The second clears
        // everything, including the running task itself, and then pushes a single new one.
        each.push(true, [&, captured] {
            if (++runs == 1) {
                each.cancel(later);
            } else {
                each.clear();
                each.push(false, NoteFrame(calls));
            }
            EXPECT_EQ(captured.size(), 100u);
        });
        // The running callback sees this code through its reference, since no frame passes before
        // it is assigned.
        later = each.push(true, [] { FAIL() << "cancelled"; });
        each.push(true, [&] { calls.push_back(-1); });
        engine.Frames(2);
        // Two frames on, the clear has removed the three loops, so just the action pushed after it
        // is counted.
        EXPECT_EQ(each.count(), 1);
        engine.Frames(3);
        // The third loop ran once, in the first frame; in the second the clear came before its
        // turn. The new action was pushed during frame start + 2 and so runs in start + 3.
        EXPECT_THAT(calls, ElementsAre(-1, start + 3));
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(each.count(), 0);
    }
}

TEST_F(SchedulingTest, APushWhileTheTasksAreClearedIsCountedAndRuns) {
    const struct {
        const char* scheduler;
        std::function<void(Action call)> push;
        std::function<void()> clear;
        std::function<int()> count;
    } cases[] = {
        {"frames", [&](Action call) { frames.PushOnceFarmeCounter(0, std::move(call)); }, [&] { frames.Clear(); },
         [&] { return frames.OnceTaskCount(); }},
        {"timers", [&](Action call) { timers.PushOnceTimer(0, std::move(call)); }, [&] { timers.Clear(); },
         [&] { return timers.OnceTaskCount(); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.scheduler);
        calls.clear();
        // Letting go of the dropped task pushes a new one, as the worker may at any moment of the clearing.
        auto pushWhenReleased = std::shared_ptr<void>(nullptr, [&](void*) { each.push(NoteFrame(calls)); });
        // The shared pointer holds null but still calls its deleter when the last owner goes. Once
        // the local one is reset, the captured copy is that owner, so clear() itself sets off the
        // push.
        each.push([pushWhenReleased] {});
        pushWhenReleased.reset();
        each.clear();
        // The push made during the clearing must be neither lost nor wiped out with the old tasks.
        EXPECT_EQ(each.count(), 1);
        engine.Frames(2);
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(each.count(), 0);
    }
}

TEST_F(SchedulingTest, FrameForSpreadsItemsOverFramesWithinItsBudget) {
    std::vector<int> done;
    // With no items the completion runs within the call, in frame 0, and the code returned is 0.
    EXPECT_EQ(frames.FrameFor(0, 5, {}, NoteFrame(done)), 0u);
    const auto slowItem = [&](int) {
        NoteFrame(calls)();
        engine.Advance(0.003);
    };
    // The budget is in milliseconds per frame and an item takes 3. After one item 3 of 5 are used,
    // so a second starts and ends at 6. Five items thus take frames 1, 1, 2, 2, 3, with the
    // completion in frame 3.
    frames.FrameFor(5, 5, slowItem, NoteFrame(done));
    // The first throwing item ends the whole run: one error is logged and the completion is not
    // called.
    frames.FrameFor(2, 5, [](int) { throw Error("item"); }, NoteFrame(done));
    // A budget of 0 leaves no room for an item, so this run adds nothing to either list in the six
    // frames.
    frames.FrameFor(2, 0, slowItem, NoteFrame(done));
    engine.Frames(6);
    EXPECT_THAT(calls, ElementsAre(1, 1, 2, 2, 3));
    EXPECT_THAT(done, ElementsAre(0, 3));
    EXPECT_EQ(log.TakeErrors("item"), 1);
}

TEST_F(SchedulingTest, TimersFollowTheirClockAndRepeatingOnesDrift) {
    std::vector<int> scaled, real;
    Time::set_timeScale(2);
    timers.PushLoopTimer(1, NoteFrame(calls));
    timers.PushOnceTimer(1, NoteFrame(scaled), true);
    const std::uint32_t once = timers.PushOnceTimer(0.9f, NoteFrame(real));
    EXPECT_TRUE(timers.CheckExist(once));
    engine.Frames(8, 0.3);
    // Real time reaches 1.2 in frame 4, and the next second is counted from there, not from 1.0.
    // It ends at 2.4 in frame 8; without the drift, 2.1 in frame 7 would have been enough.
    EXPECT_THAT(calls, ElementsAre(4, 8));
    // At time scale 2 a frame adds 0.6 scaled seconds, so one second is passed in frame 2.
    EXPECT_THAT(scaled, ElementsAre(2));
    EXPECT_THAT(real, ElementsAre(3));
    EXPECT_FALSE(timers.CheckExist(once));
}

TEST_F(SchedulingTest, TimerForRunsItsFirstStepAtOnce) {
    const struct {
        int count;
        // A count of 0 calls nothing, not even the completion. A count of 1 finishes inside the
        // call, so no timer remains and the code is 0. A count of 3 runs index 0 at once and the
        // others after one and two seconds.
        std::vector<int> atOnce, atLast;
    } cases[] = {{0, {}, {}}, {1, {0, -1}, {0, -1}}, {3, {0}, {0, 1, 2, -1}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.count);
        calls.clear();
        const auto code =
            timers.TimerFor(each.count, 1, [&](int index) { calls.push_back(index); }, [&] { calls.push_back(-1); });
        EXPECT_EQ(code != 0, each.count > 1);
        EXPECT_EQ(calls, each.atOnce);
        engine.Frames(8, 0.25);
        EXPECT_EQ(calls, each.atLast);
    }
    timers.PopTimer(timers.TimerFor(3, 1, {}, [] { FAIL() << "cancelled"; }));
    engine.Run({.seconds = 4});
}

TEST_F(SchedulingTest, WorkerCompletionsComeBackInOrderAlsoAfterAFailure) {
    ThreadMgr& worker = ThreadMgr::Inst();
    const auto completion = [&](int number) {
        // Yields -1 when run off the main thread, so the list checks the thread as well as the
        // order.
        return [&, number] { calls.push_back(Thread::IsMain() ? number : -1); };
    };
    worker.AsyncExecute([] { throw FormatError("bad"); }, completion(1));
    worker.AsyncExecute({}, completion(2));
    // The inner task is queued from the worker while this one is running, so its completion
    // follows completion 3.
    worker.AsyncExecute([&] { worker.AsyncExecute([] { EXPECT_FALSE(Thread::IsMain()); }, completion(4)); },
                        completion(3));
    // The tasks refer to locals of this test, so it has to wait for all four before going on.
    ASSERT_TRUE(engine.RunUntil([&] { return calls.size() == 4; }));
    EXPECT_THAT(calls, ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre("ThreadFormatError: bad"));
}

/// Counts its ends on the main thread.
class EndsCounted : public Error {
public:
    explicit EndsCounted(std::atomic<int>& endsOnMain) : Error("bad"), m_endsOnMain(&endsOnMain) {
        NoteStackTrace("at worker.lua:3: in function 'Load'");
    }
    // Copies point at the same counter, so the end of a copy on the main thread is noticed too.
    EndsCounted(const EndsCounted&) = default;
    ~EndsCounted() override {
        if (Thread::IsMain()) ++*m_endsOnMain;
    }
    std::string TypeName() const override { return "EndsCounted"; }

private:
    std::atomic<int>* m_endsOnMain;
};

// The worker keeps what it caught and hands over its text: a copy of the error on each thread would leave its end to
// whichever thread lets go last, ordered only by a count inside the C++ library.
TEST_F(SchedulingTest, AWorkerFailureEndsOnTheWorkerAndItsTextAndStackComeBack) {
    std::atomic<int> endsOnMain = 0;
    bool completed = false;
    ThreadMgr::Inst().AsyncExecute([&] { throw EndsCounted(endsOnMain); }, [&] { completed = true; });
    ASSERT_TRUE(engine.RunUntil([&] { return completed; }));
    // Gives an error object that was handed over late the chance to end on the main thread and be
    // counted.
    engine.Frames(2);
    EXPECT_EQ(endsOnMain, 0);
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre("ThreadEndsCounted: bad\nat worker.lua:3: in function 'Load'"));
}

TEST_F(SchedulingTest, QuitAbortsALongTaskAndDropsItsCompletion) {
    std::atomic<bool> started = false;
    ThreadMgr::Inst().AsyncExecute(
        [&] {
            started = true;
            Thread::Sleep(3'600'000);
        },
        [] { FAIL() << "abandoned"; });
    engine.Frame();
    // Waits until the task is really running, so that quitting meets it in the middle of its sleep
    // and not still queued.
    ASSERT_TRUE(engine.RunUntil([&] { return started.load(); }));
    engine.Quit();
    EXPECT_TRUE(Thread::AbortAll(30));
    engine.Frames(2);
}

TEST(WorkerDeathTest, ATaskThatIgnoresTheAbortDoesNotKeepTheAppAlive) {
    // This style starts the test program afresh for the child process, which suits code that runs
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto app = [] {
        Engine engine;
        ThreadMgr::Inst().AsyncExecute([&] {
            engine.RequestQuit();
            // The standard library's sleep knows nothing of the engine's abort, unlike
            // Thread::Sleep in the test above, so the task is still running when the app has to
            // exit.
            std::this_thread::sleep_for(std::chrono::hours(1));
        });
        engine.RunUntilQuit();
    };
    EXPECT_EXIT(app(), testing::ExitedWithCode(0), "still busy");
}

}  // namespace
}  // namespace Zarn::Testing
