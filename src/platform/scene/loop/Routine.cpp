#include "platform/scene/loop/Routine.h"

#include "platform/scene/loop/RoutineRunner.h"

namespace Zarn::Platform {

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    m_handle.promise().m_state = caller.promise().m_state;
    m_handle.promise().m_caller = caller;
    return m_handle;
}

void Routine::await_resume() const {
    if (m_handle.promise().m_error) std::rethrow_exception(m_handle.promise().m_error);
}

std::suspend_always Routine::promise_type::await_transform(Wait wait) {
    m_state->Suspend(Handle::from_promise(*this), std::move(wait));
    return {};
}

RoutineHandle::operator bool() const {
    const auto state = m_state.lock();
    return state && !state->isOver;
}

void RoutineHandle::Stop() const {
    if (const auto state = m_state.lock()) state->isOver = true;
}

}  // namespace Zarn::Platform
