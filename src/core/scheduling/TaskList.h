#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "core/Shell.h"
#include "platform/base/Log.h"

namespace Zarn {

/// What the task lists of one scheduler share: its codes, its counts and the lock over the waiting tasks.
struct TaskLedger {
    std::mutex mutex;
    std::uint32_t lastCode = 0;
    std::atomic<int> loopCount{0};
    std::atomic<int> onceCount{0};
};

/// The tasks of one phase of a scheduler. A task waits from its push to the next tick, and then runs whenever its
/// `Countdown` says so. Any thread may push; the rest belongs to the main thread. No lock is held while a callback
/// runs or is released, so callbacks may push, cancel and clear.
template <class Countdown>
class TaskList {
public:
    explicit TaskList(TaskLedger& ledger) : m_ledger(ledger) {}

    std::uint32_t Push(Countdown countdown, bool loops, Action call) {
        const std::lock_guard lock(m_ledger.mutex);
        const Task& task = m_waiting.emplace_back(Task{std::move(call), countdown, ++m_ledger.lastCode, loops});
        ++CountOf(task);
        return task.code;
    }

    /// A waiting task goes at once. A running one is counted off at the next tick.
    void Cancel(std::uint32_t code) {
        if (const auto running = Find(m_running, code); running != m_running.end()) {
            if (running->state == State::Live) running->state = State::Cancelled;
            return;
        }
        Action released;
        const std::lock_guard lock(m_ledger.mutex);
        if (const auto waiting = Find(m_waiting, code); waiting != m_waiting.end()) {
            --CountOf(*waiting);
            released = std::move(waiting->call);
            m_waiting.erase(waiting);
        }
    }

    bool IsLive(std::uint32_t code) {
        if (const auto running = Find(m_running, code); running != m_running.end())
            return running->state == State::Live;
        const std::lock_guard lock(m_ledger.mutex);
        return Find(m_waiting, code) != m_waiting.end();
    }

    /// Drops every task of `lists`, which share `ledger`, and sets its counts to 0, all under its lock, so that a push
    /// from another thread comes wholly before or wholly after. The running tasks leave at the next tick, as one of
    /// them may be the caller.
    static void Clear(std::span<TaskList> lists, TaskLedger& ledger) {
        std::vector<Task> released;
        const std::lock_guard lock(ledger.mutex);
        for (TaskList& list : lists) {
            for (Task& task : list.m_running) task.state = State::Ended;
            std::ranges::move(list.m_waiting, std::back_inserter(released));
            list.m_waiting.clear();
        }
        ledger.loopCount = ledger.onceCount = 0;
    }

    /// Advances every task's countdown by `Advance(arguments...)`, which says whether the task is due.
    void Tick(auto... arguments) {
        TakeOverWaiting();
        bool anyEnded = false;
        for (Task& task : m_running) {
            if (task.state == State::Live && (!task.countdown.Advance(arguments...) || Run(task))) continue;
            End(task);
            task.call = nullptr;
            anyEnded = true;
        }
        if (anyEnded) std::erase_if(m_running, [](const Task& task) { return task.state == State::Ended; });
    }

private:
    enum class State : std::uint8_t { Live, Cancelled, Ended };

    struct Task {
        Action call;
        Countdown countdown;
        std::uint32_t code;
        bool loops;
        State state = State::Live;
    };

    /// Codes rise, so both lists are sorted by them.
    static auto Find(std::vector<Task>& tasks, std::uint32_t code) {
        const auto found = std::ranges::lower_bound(tasks, code, {}, &Task::code);
        return found != tasks.end() && found->code == code ? found : tasks.end();
    }

    /// True when the task goes on: it repeats, did not fail, and its receiver still exists.
    static bool Run(Task& task) {
        if (!task.call) return task.loops && !task.call.expired();
        return Guarded([&] { Action::CallHeld(task.call); }) && task.loops;
    }

    void End(Task& task) {
        if (std::exchange(task.state, State::Ended) != State::Ended) --CountOf(task);
    }

    void TakeOverWaiting() {
        const std::lock_guard lock(m_ledger.mutex);
        std::ranges::move(m_waiting, std::back_inserter(m_running));
        m_waiting.clear();
    }

    std::atomic<int>& CountOf(const Task& task) { return task.loops ? m_ledger.loopCount : m_ledger.onceCount; }

    TaskLedger& m_ledger;
    std::vector<Task> m_waiting;
    std::vector<Task> m_running;
};

}  // namespace Zarn
