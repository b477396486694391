#include "platform/scene/loop/RoutineRunner.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/loop/AsyncOperation.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {

void RoutineState::Suspend(std::coroutine_handle<> at, Routine::Wait until) {
    innermost = at;
    wait = std::move(until);
    suspendedInFrame = Time::frameCount();
    if (const auto* scaled = std::get_if<WaitSeconds>(&wait)) dueTime = Time::time() + scaled->seconds;
    if (const auto* real = std::get_if<WaitRealSeconds>(&wait)) dueTime = Time::unscaledTime() + real->seconds;
}

bool RoutineState::IsDue() const {
    if (std::holds_alternative<WaitPhysicsStep>(wait)) return true;
    if (suspendedInFrame == Time::frameCount()) return false;
    if (std::holds_alternative<WaitSeconds>(wait)) return Time::time() + Time::kSlack >= dueTime;
    if (std::holds_alternative<WaitRealSeconds>(wait)) return Time::unscaledTime() + Time::kSlack >= dueTime;
    const auto* operation = std::get_if<std::shared_ptr<AsyncOperation>>(&wait);
    return !operation || !*operation || (*operation)->isDone();
}

RoutineHandle RoutineRunner::Add(Routine routine) {
    const auto& state = m_routines.emplace_back(std::make_shared<RoutineState>(std::move(routine)));
    state->root.m_handle.promise().m_state = state.get();
    state->innermost = state->root.m_handle;
    return RoutineHandle(state);
}

void RoutineRunner::Begin(const RoutineHandle& routine) {
    Resume(*routine.m_state.lock());
}

void RoutineRunner::ResumeDue(bool afterPhysics) {
    // Routines that start during this pass lie past `count`, and wait for the next.
    for (std::size_t index = 0, count = m_routines.size(); index < count; ++index) {
        RoutineState& state = *m_routines[index];
        if (!state.isOver && std::holds_alternative<WaitPhysicsStep>(state.wait) == afterPhysics && state.IsDue())
            Resume(state);
    }
}

void RoutineRunner::Resume(RoutineState& state) {
    state.innermost.resume();
    if (!state.root.m_handle.done()) return;
    state.isOver = true;
    Guarded([&] { state.root.await_resume(); }, LogKind::Exception);
}

void RoutineRunner::FreeEnded() {
    // They leave the list before they are freed: the destructors of their locals may start others.
    std::vector<std::shared_ptr<RoutineState>> ended;
    for (auto& state : m_routines) {
        if (state->isOver) ended.push_back(std::move(state));
    }
    std::erase(m_routines, nullptr);
}

}  // namespace Zarn::Platform
