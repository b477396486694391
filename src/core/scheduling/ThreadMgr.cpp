#include "core/scheduling/ThreadMgr.h"

#include "core/scheduling/FrameCounterMgr.h"
#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void ThreadMgr::OnCreate() {
    FrameCounterMgr::GetInstance();  // The worker uses it, and only the main thread can make it.
    m_thread.Start();
}

void ThreadMgr::AsyncExecute(Action mainCode, Action completed) {
    const std::lock_guard lock(m_queueMutex);
    m_taskQueue.push_back({std::move(mainCode), std::move(completed)});
}

std::optional<ThreadMgr::ThreadTask> ThreadMgr::TakeTask() {
    const std::lock_guard lock(m_queueMutex);
    if (m_taskQueue.empty()) return std::nullopt;
    ThreadTask task = std::move(m_taskQueue.front());
    m_taskQueue.pop_front();
    return task;
}

// An abort leaves this loop as an exception.
void ThreadMgr::Work() {
    while (true) {
        while (std::optional<ThreadTask> task = TakeTask()) {
            // Only the failure's text crosses: the error itself ends here, on the thread that raised it.
            std::optional<Log::FailureText> failure;
            try {
                if (task->mainCode) task->mainCode();
            } catch (const std::exception& error) {
                if (!Thread::IsAborted()) failure = Log::FailureText::Of(error);
            }
            Thread::ThrowIfAborted();
            // The failure is logged on the main thread, where the file log hears of it, before the completion.
            Action completed = [failure = std::move(failure), completed = std::move(task->completed)] {
                if (failure) Log::Failure(LogKind::Error, *failure, "Thread");
                if (completed) completed();
            };
            FrameCounterMgr::Inst().PushOnceFarmeCounter(0, std::move(completed));
        }
        Thread::Sleep(m_interval);
    }
}

void ThreadMgr::Describe(TypeBuilder<ThreadMgr>& type) {
    DescribeSingleton(type);
    type.Method("AsyncExecute", &ThreadMgr::AsyncExecute).Defaults(nullptr).AnyThread();
    type.Property("interval", &ThreadMgr::interval, &ThreadMgr::set_interval).AnyThread();
}

}  // namespace Zarn
