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

void PlainFunctions(State& state) {
    long calls = 0;
    const std::vector<std::function<void()>> functions(kTasks, [&] { ++calls; });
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

class Counting : public Component {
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

/// Virtual calls on objects as large as the components above and kept together as the engine keeps components, so
/// that both sides go through the same amount of memory and the ratio is that of the frame's own work.
void PlainVirtualCalls(State& state) {
    struct Base {
        virtual ~Base() = default;
        virtual void Step() = 0;
    };
    struct Derived : Base {
        void Step() override { ++frames; }
        long frames = 0;
    };
    struct alignas(Counting) AsLargeAsAComponent : Derived {
        std::byte rest[sizeof(Counting) - sizeof(Derived)];
    };
    static_assert(sizeof(AsLargeAsAComponent) == sizeof(Counting));
    std::vector<AsLargeAsAComponent> storage(kComponents);
    std::vector<Base*> objects;
    for (AsLargeAsAComponent& object : storage) objects.push_back(&object);
    benchmark::DoNotOptimize(objects.data());
    for (auto _ : state) {
        for (Base* object : objects) object->Step();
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
