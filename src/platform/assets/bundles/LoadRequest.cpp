/*
 * Splits a load between a loading thread and the main one. `Start` queues a request, the thread
 * runs its job and sets `hasRun`, and `OnPhase` looks for that flag to finish and complete the
 * request. `Finish` may come earlier and do the work itself. `m_mutex` guards the jobs and the
 * ending flag, but not `m_requests`.
 */
#include "platform/assets/bundles/LoadRequest.h"

namespace Zarn::Platform {

void LoadRequest::Job::Run() {
    // A second caller waits here until the first is done.
    std::call_once(once, [this] { std::exchange(work, {})(); });
    hasRun = true;
}

std::shared_ptr<LoadRequest> LoadRequest::Start(Action work, Callback<Ref<Object>()> make) {
    auto request = std::make_shared<LoadRequest>();
    request->m_job = std::make_shared<Job>();
    request->m_job->work = std::move(work);
    request->m_make = std::move(make);
    Engine::Service<LoadQueue>().Add(request);
    return request;
}

std::shared_ptr<LoadRequest> LoadRequest::AlreadyDone(Ref<Object> result) {
    auto request = std::make_shared<LoadRequest>();
    request->m_result = std::move(result);
    request->Complete();
    return request;
}

Ref<Object> LoadRequest::Finish() {
    // Taken out first, so a repeated call just returns the result. An expired callback still has a
    // target, so its job runs and the result is null.
    if (const auto make = std::exchange(m_make, {}); make.target()) {
        m_job->Run();
        m_result = make();
    }
    return m_result;
}

void LoadQueue::Add(std::shared_ptr<LoadRequest> request) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(request->m_job);
    }
    m_requests.push_back(std::move(request));
    m_changed.notify_one();
}

void LoadQueue::StopThread() {
    {
        const std::lock_guard lock(m_mutex);
        m_isEnding = true;
    }
    m_changed.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void LoadQueue::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Pointer || m_requests.empty()) return;
    // By a copy: a listener may start more.
    for (const std::shared_ptr<LoadRequest>& request : std::vector(m_requests)) {
        if (!request->m_job->hasRun) continue;
        request->Finish();
        request->Complete();
    }
    std::erase_if(m_requests, [](const auto& request) { return request->isDone(); });
}

void LoadQueue::Run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_isEnding || !m_jobs.empty(); });
        if (m_isEnding) return;
        const std::shared_ptr<LoadRequest::Job> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Unlocked while the job runs, so that `Add` need not wait for it.
        lock.unlock();
        job->Run();
        lock.lock();
    }
}

}  // namespace Zarn::Platform
