#include "platform/scene/loop/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>

#include "platform/base/Log.h"
#include "platform/base/Thread.h"
#include "platform/scene/ObjectStore.h"
#include "platform/scene/loop/App.h"
#include "platform/scene/loop/ComponentSteps.h"
#include "platform/scene/loop/DelayedCalls.h"
#include "platform/scene/loop/RoutineRunner.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {
namespace {

constexpr double kThreadGraceSeconds = 2;
constexpr int kPausedPollsPerSecond = 20;

std::atomic<Engine*> s_current{nullptr};
std::vector<Action> s_shutdownCleanUps;

}  // namespace

Engine::Engine()
    : m_objects(std::make_unique<ObjectStore>()),
      m_steps(std::make_unique<ComponentSteps>()),
      m_routines(std::make_unique<RoutineRunner>()),
      m_delayedCalls(std::make_unique<DelayedCalls>()) {
    if (s_current) throw InvalidOperationError("An engine is running already.");
    s_current = this;
    Time::Reset();
}

Engine::~Engine() {
    Quit();
    constexpr double kForever = std::numeric_limits<double>::max();
    Thread::AbortAll(kForever);
    m_objects->DestroyAll();
    Thread::AbortAll(kForever);  // Destruction callbacks may have started some.
    FreeEnded();

    for (const Action& cleanUp : s_shutdownCleanUps) Guarded(cleanUp);
    DestroyServices();
    m_posted.clear();
    m_objects->DestroyAll();
    FreeEnded();
    DestroyServices();
    s_current = nullptr;
}

Engine& Engine::Current() {
    Engine* engine = s_current;
    if (!engine) throw InvalidOperationError("No engine is running.");
    return *engine;
}

bool Engine::Exists() {
    return s_current != nullptr;
}

void Engine::Step() {
    RunPhase(FramePhase::Input);
    if (m_isPaused) return;

    Time::BeginFrame();
    RunPosted();
    RunPhase(FramePhase::Pointer);
    while (Time::BeginPhysicsStep()) {
        m_steps->RunPhysicsStep();
        RunPhase(FramePhase::Physics);
        m_routines->ResumeAfterPhysicsStep();
    }

    m_steps->RunFrameStep();
    m_delayedCalls->CallDue();
    m_routines->ResumeAfterFrameStep();
    RunPhase(FramePhase::Animation);
    m_steps->RunLateStep();
    m_objects->DestroyDue();

    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
    FreeEnded();
}

void Engine::RunUntilQuit() {
    using namespace std::chrono;
    auto due = steady_clock::now();
    while (!m_quitRequested) {
        Step();
        const int rate = m_isPaused ? kPausedPollsPerSecond : App::targetFrameRate;
        // A late frame is not made up for by hurrying the next ones.
        due = std::max(due + (rate > 0 ? nanoseconds(1s) / rate : 0ns), steady_clock::now());
        std::this_thread::sleep_until(due);
    }

    Quit();
    if (!Thread::AbortAll(kThreadGraceSeconds)) {
        Log::Warning("A thread is still busy; the app ends without waiting for it.");
        std::_Exit(EXIT_SUCCESS);
    }
}

void Engine::Quit() {
    m_quitRequested = true;
    if (!std::exchange(m_hasQuit, true)) ComponentSteps::SendQuit();
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(m_isPaused, paused) != paused) ComponentSteps::SendPause(paused);
}

void Engine::Post(Action work) {
    const std::lock_guard lock(m_postedMutex);
    m_posted.push_back(std::move(work));
}

void Engine::RunPosted() {
    std::vector<Action> posted;
    {
        const std::lock_guard lock(m_postedMutex);
        posted.swap(m_posted);
    }
    for (const Action& work : posted) Guarded(work, LogKind::Exception);
}

void Engine::AtEveryShutdown(Action cleanUp) {
    s_shutdownCleanUps.push_back(std::move(cleanUp));
}

EngineService& Engine::AddService(std::unique_ptr<EngineService> service, void (*forget)()) {
    Thread::RequireMain("Starting an engine service");
    m_services.push_back({std::move(service), forget});
    return *m_services.back().service;
}

void Engine::RunPhase(FramePhase phase) {
    // By position: one service may start another.
    for (std::size_t index = 0; index < m_services.size(); ++index) {
        Guarded([&] { m_services[index].service->OnPhase(phase); }, LogKind::Exception);
    }
}

void Engine::FreeEnded() {
    m_routines->FreeEnded();
    m_objects->FreeRetired();
}

void Engine::DestroyServices() {
    while (!m_services.empty()) {
        const OwnedService last = std::move(m_services.back());
        m_services.pop_back();
        last.forget();
    }
}

}  // namespace Zarn::Platform
