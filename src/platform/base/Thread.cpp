/*
 * Runs thread bodies and ends them cooperatively. `Start` lists the shared state in `s_unjoined`,
 * `RunBody` clears `running` as its last step, and `JoinEnded` joins and unlists what has ended.
 * An abort only sets a flag and signals `s_changed`, which wakes sleepers and joiners to look at
 * it.
 */
#include "platform/base/Thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/base/Log.h"

namespace Zarn::Platform {

// `started` and `running` are guarded by `s_mutex`; `aborted` is atomic because it is also read
// without the lock. `started` is not reset, so a thread runs once.
struct Thread::State {
    Action body;
    std::thread thread;
    std::atomic<bool> aborted{false};
    bool started = false;
    bool running = false;
};

namespace {

// Keeps a wait within the clock's range: 1e7 seconds are 1e16 nanoseconds, which fit in 64 bits,
// while an unbounded value might not.
constexpr double kLongestWaitSeconds = 1e7;

/// One lock and one signal serve all threads: there are few, and they change state rarely.
std::mutex s_mutex;
std::condition_variable s_changed;
std::vector<std::shared_ptr<Thread::State>> s_unjoined;
// Null on threads that this class did not start, the main thread included, so those never count as
// aborted.
thread_local Thread::State* s_current = nullptr;

std::chrono::duration<double> WaitOf(double seconds) {
    return std::chrono::duration<double>(seconds > 0 ? std::min(seconds, kLongestWaitSeconds) : 0);
}

void RunBody(Thread::State& state) {
    s_current = &state;
    try {
        if (const Action body = std::move(state.body)) body();
    } catch (const std::exception& error) {
        // After an abort, whatever exception ends the body goes unlogged, not just
        // `ThreadAbortError`.
        if (!state.aborted) Log::Write(LogKind::Exception, ErrorText(error));
    }
    const std::lock_guard lock(s_mutex);
    state.running = false;
    s_changed.notify_all();
}

/// The caller holds the lock; a thread that is no longer running does not take it again.
void JoinEnded() {
    std::erase_if(s_unjoined, [](const auto& state) {
        // The join must come before the erase, as destroying a joinable `std::thread` terminates
        // the process.
        if (!state->running) state->thread.join();
        return !state->running;
    });
}

}  // namespace

Thread::Thread(Action body) : m_state(std::make_shared<State>()) {
    m_state->body = std::move(body);
}

void Thread::Start() {
    ThrowIfAborted();
    const std::lock_guard lock(s_mutex);
    if (m_state->started) throw InvalidOperationError("The thread has been started already.");
    JoinEnded();
    // The caller may have been aborted while it waited for the lock. Its new thread then starts
    // out aborted, so `AbortAll` does not miss it.
    if (IsAborted()) m_state->aborted = true;
    m_state->thread = std::thread(RunBody, std::ref(*m_state));
    // Set after the thread exists, yet in time: `RunBody` needs the lock held here before it can
    // clear `running`.
    m_state->started = m_state->running = true;
    s_unjoined.push_back(m_state);
}

void Thread::Abort() {
    const std::lock_guard lock(s_mutex);
    m_state->aborted = true;
    s_changed.notify_all();
}

bool Thread::Join(double seconds) {
    std::unique_lock lock(s_mutex);
    // An abort of the calling thread also ends the wait, and the result can then be false. A
    // thread never started counts as ended.
    s_changed.wait_for(lock, WaitOf(seconds), [&] { return !m_state->running || IsAborted(); });
    JoinEnded();
    return !m_state->running;
}

bool Thread::IsAlive() const {
    const std::lock_guard lock(s_mutex);
    return m_state->running;
}

bool Thread::IsMain() {
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

void Thread::RequireMain(const char* what) {
    if (!IsMain()) throw InvalidOperationError(std::string(what) + " belongs to the main thread.");
}

void Thread::Sleep(int milliseconds) {
    std::unique_lock lock(s_mutex);
    s_changed.wait_for(lock, WaitOf(milliseconds / 1000.0), IsAborted);
    ThrowIfAborted();
}

bool Thread::IsAborted() {
    return s_current && s_current->aborted;
}

void Thread::ThrowIfAborted() {
    if (IsAborted()) throw ThreadAbortError("The thread was aborted.");
}

bool Thread::AbortAll(double seconds) {
    std::unique_lock lock(s_mutex);
    for (const auto& state : s_unjoined) state->aborted = true;
    s_changed.notify_all();
    // A listed thread that calls this waits for itself until the time is up.
    s_changed.wait_for(lock, WaitOf(seconds), [] { return std::ranges::none_of(s_unjoined, &State::running); });
    JoinEnded();
    return s_unjoined.empty();
}

}  // namespace Zarn::Platform
