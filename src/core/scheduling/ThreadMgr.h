#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

#include "core/singleton/SingletonMono.h"
#include "platform/base/Thread.h"

namespace Zarn {

/// The shell's one worker thread. Tasks run on it one after another.
class ThreadMgr : public SingletonMono<ThreadMgr> {
public:
    struct ThreadTask {
        Action mainCode;
        Action completed;
    };

    /// Runs `mainCode` on the worker and then, also when that failed, `completed` in a late step of the main thread.
    /// Either may be empty. Any thread.
    void AsyncExecute(Action mainCode, Action completed = {});

    /// Milliseconds that the worker sleeps each time it has emptied the queue.
    int interval() const { return m_interval; }
    void set_interval(int milliseconds) { m_interval = milliseconds; }

    static void Describe(TypeBuilder<ThreadMgr>& type);

private:
    void OnCreate() override;
    /// Does not wait for the task in progress; the engine joins the worker before it frees anything.
    void OnQuit() override { m_thread.Abort(); }

    void Work();
    std::optional<ThreadTask> TakeTask();

    std::atomic<int> m_interval{20};
    std::mutex m_queueMutex;
    std::deque<ThreadTask> m_taskQueue;
    Thread m_thread{[this] { Work(); }};
};

}  // namespace Zarn
