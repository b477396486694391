#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

namespace Zarn::Platform {

class AsyncOperation;
struct RoutineState;

// What a routine can `co_await`, besides another `Routine` and a `shared_ptr` to an `AsyncOperation`. It resumes
// after the frame steps of a later frame or, for `WaitPhysicsStep`, after the components' next physics step.
struct NextFrame {};
struct WaitSeconds {
    float seconds;  ///< Of game time.
};
struct WaitRealSeconds {
    float seconds;
};
struct WaitPhysicsStep {};

/// A function that resumes over frames; see `Component::StartRoutine`. It outlives the call that made it, so it takes
/// its parameters by value. An error that leaves it goes to the routine that awaits it, or else to the log.
class [[nodiscard]] Routine {
public:
    using Wait =
        std::variant<NextFrame, WaitSeconds, WaitRealSeconds, WaitPhysicsStep, std::shared_ptr<AsyncOperation>>;
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume() const;

private:
    friend class RoutineRunner;

    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

class Routine::promise_type {
public:
    struct BackToCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(Handle done) noexcept { return done.promise().m_caller; }
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    BackToCaller final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { m_error = std::current_exception(); }

    std::suspend_always await_transform(Wait wait);
    Routine&& await_transform(Routine&& nested) { return std::move(nested); }

private:
    friend class Routine;
    friend class RoutineRunner;

    RoutineState* m_state = nullptr;
    std::coroutine_handle<> m_caller = std::noop_coroutine();
    std::exception_ptr m_error;
};

/// Observes a started routine. It tests true until the routine has ended or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_state(std::move(state)) {}

    explicit operator bool() const;
    /// A routine that stops itself runs on to its next wait. Stopping none does nothing.
    void Stop() const;

private:
    friend class RoutineRunner;

    std::weak_ptr<RoutineState> m_state;
};

}  // namespace Zarn::Platform
