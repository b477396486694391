#include <functional>

#include "Figure.h"
#include "core/pools/ReferencePool.h"
#include "core/scheduling/FrameCounterMgr.h"
#include "core/scheduling/TimerMgr.h"
#include "platform/scene/SceneObject.h"
#include "support/SteppedEngine.h"

namespace Zarn::Bench {
namespace {

using benchmark::State;
using Testing::SteppedEngine;

constexpr int kTasks = 100'000;
constexpr int kComponents = 10'000;

void StepFrames(State& state, SteppedEngine& engine) {
    engine.Frames(3);
    for (auto _ : state) engine.Frame();
}

/// Each function holds more than `std::function` keeps in place, so each lives on the heap as a task's callback does.
/// With callables kept in the vector itself the baseline went through a third of the memory that the tasks do, and the
/// ratio moved by a quarter with the state of the machine (see docs/performance.md).
void PlainFunctions(State& state) {
    long calls = 0;
    std::vector<std::function<void()>> functions;
    for (int function = 0; function < kTasks; ++function) {
        functions.emplace_back([&calls, weight = 1L, bonus = 0L] { calls += weight + bonus; });
    }
    for (auto _ : state) {
        for (const auto& function : functions) function();
    }
}

void RepeatingFrameTasks(State& state) {
    SteppedEngine engine;
    long calls = 0;
    for (int task = 0; task < kTasks; ++task) FrameCounterMgr::Inst().PushLoopFarmeCounter(1, [&] { ++calls; });
    StepFrames(state, engine);
}

void RepeatingTimers(State& state) {
    SteppedEngine engine;
    long calls = 0;
    for (int task = 0; task < kTasks; ++task) TimerMgr::Inst().PushLoopTimer(0, [&] { ++calls; });
    StepFrames(state, engine);
}

/// Each iteration ends two batches. Ending a batch frees its callbacks in the order of the tasks, and the heap hands
/// that memory out again last-freed first, so the next batch meets its callbacks the other way round, which costs
/// another amount of time once the batch outgrows the caches: a round then depended on which of the two it began with.
template <int count>
void OneShotTasksEnding(State& state) {
    SteppedEngine engine;
    const auto batch = [&] {
        for (int task = 0; task < count; ++task) FrameCounterMgr::Inst().PushOnceFarmeCounter(0, [] {});
    };
    // The first batch grows the task lists, which would otherwise land in the first timed frame.
    batch();
    engine.Frame();
    for (auto _ : state) {
        for (int half = 0; half < 2; ++half) {
            state.PauseTiming();
            batch();
            state.ResumeTiming();
            engine.Frame();
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * count);
}

struct Steppable {
    virtual ~Steppable() = default;
    virtual void Step() = 0;
};

struct Record : IReference {
    void Clear() override {}
};

template <int count>
void ReleaseRecords(State& state) {
    std::vector<std::shared_ptr<Record>> records(count);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& record : records) record = ReferencePool::Acquire<Record>();
        state.ResumeTiming();
        ReferencePool::ReleaseAll(records);
    }
    state.SetItemsProcessed(state.iterations() * count);
    ReferencePool::ClearAll();
}

/// Counts its frames; `Step` is the same count by a virtual call that is not the engine's. It starts on a cache line,
/// so that every round meets the same layout: placed wherever the heap put it, a round's baseline took about 21 or
/// about 37 us by where the components of that round fell, and the rounds' ratios lay between 0.8 and 1.9.
class alignas(64) Counting : public Component, public Steppable {
public:
    void Step() override { ++m_frames; }

private:
    void OnFrame() override { ++m_frames; }
    long m_frames = 0;
};

class Idle : public Component {};

template <class T, int count>
void ComponentFrames(State& state) {
    SteppedEngine engine;
    for (int made = 0; made < count; ++made) SceneObject::Create("Unit")->AddComponent<T>();
    StepFrames(state, engine);
}

/// A plain loop of virtual calls on the very components that the frame above runs, so that both sides go through the
/// same objects where the engine placed them, and the ratio is that of the frame's own work.
void PlainVirtualCalls(State& state) {
    SteppedEngine engine;
    std::vector<Steppable*> components;
    for (int made = 0; made < kComponents; ++made)
        components.push_back(SceneObject::Create("Unit")->AddComponent<Counting>().get());
    engine.Frames(3);
    benchmark::DoNotOptimize(components.data());
    for (auto _ : state) {
        for (Steppable* component : components) component->Step();
    }
}

void SteadyFrameAllocations(State& state) {
    SteppedEngine engine;
    for (const auto phase : {FCMUpdateType::Frame, FCMUpdateType::PhysicsStep, FCMUpdateType::LateStep}) {
        FrameCounterMgr::Inst().PushLoopFarmeCounter(1, [] {}, phase);
    }
    TimerMgr::Inst().PushLoopTimer(0.05f, [] {});
    engine.Frames(10);
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = Allocations();
        engine.Frame();
        allocations += Allocations() - before;
    }
    state.counters["figure"] = static_cast<double>(allocations);
}

const Figure kFigures[] = {
    {"core: tick of 100,000 frame tasks", RepeatingFrameTasks, PlainFunctions, 5},
    {"core: tick of 100,000 timers", RepeatingTimers, PlainFunctions, 5},
    {"core: one-shot task ending, 100,000 against 1,000", OneShotTasksEnding<kTasks>, OneShotTasksEnding<1000>, 3},
    {"core: pool release, 100,000 against 1,000", ReleaseRecords<kTasks>, ReleaseRecords<1000>, 3},
    {"core: frame of 10,000 components", ComponentFrames<Counting, kComponents>, PlainVirtualCalls, 3},
    {"core: frame of 10,000 idle components against none", ComponentFrames<Idle, kComponents>, ComponentFrames<Idle, 0>,
     1.2},
    {"core: allocations in steady frames", SteadyFrameAllocations, 0},
};

}  // namespace
}  // namespace Zarn::Bench
