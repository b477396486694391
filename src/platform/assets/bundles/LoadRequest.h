#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/loop/AsyncOperation.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

/// The asynchronous load of a bundle, an asset or a scene. Its listeners hear of it early in a frame, also when it was
/// forced to finish before. Main thread only.
class LoadRequest : public AsyncOperation {
public:
    /// `work` runs on the loading thread, and `make` afterwards on the main one. Neither may throw.
    static std::shared_ptr<LoadRequest> Start(Action work, Callback<Ref<Object>()> make);
    static std::shared_ptr<LoadRequest> AlreadyDone(Ref<Object> result);

    /// What was loaded, or nothing. If need be the caller waits for the work, or does it itself.
    Ref<Object> Finish();

private:
    friend class LoadQueue;

    /// Runs once, on whichever thread asks first.
    struct Job {
        Action work;
        std::once_flag once;
        std::atomic<bool> hasRun{false};

        void Run();
    };

    std::shared_ptr<Job> m_job;
    Callback<Ref<Object>()> m_make;
    Ref<Object> m_result;
};

/// The loading thread, and the completing of its requests.
class LoadQueue : public EngineService {
public:
    ~LoadQueue() override { StopThread(); }

    void Add(std::shared_ptr<LoadRequest> request);
    /// Returns when the job in hand is done.
    void StopThread();
    void OnPhase(FramePhase phase) override;

private:
    void Run();

    std::vector<std::shared_ptr<LoadRequest>> m_requests;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<LoadRequest::Job>> m_jobs;
    bool m_isEnding = false;
    std::thread m_thread{[this] { Run(); }};
};

}  // namespace Zarn::Platform
