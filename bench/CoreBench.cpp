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

template <int count>
void OneShotTasksEnding(State& state) {
    SteppedEngine engine;
    for (auto _ : state) {
        state.PauseTiming();
        for (int task = 0; task < count; ++task) FrameCounterMgr::Inst().PushOnceFarmeCounter(0, [] {});
        state.ResumeTiming();
        engine.Frame();
    }
    state.SetItemsProcessed(state.iterations() * count);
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

void PlainVirtualCalls(State& state) {
    struct Base {
        virtual ~Base() = default;
        virtual void Step() = 0;
    };
    struct Derived : Base {
        void Step() override { ++frames; }
        long frames = 0;
    };
    std::vector<std::unique_ptr<Base>> objects(kComponents);
    for (auto& object : objects) object = std::make_unique<Derived>();
    benchmark::DoNotOptimize(objects.data());
    for (auto _ : state) {
        for (const auto& object : objects) object->Step();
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
