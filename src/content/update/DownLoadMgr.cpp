/*
 * Keeps a list of running downloads and polls it in each late step. DownLoadFile adds a task or
 * joins the one with the same address; Poll reports progress and, once the request has ended or
 * failed, removes the task and reports completion. Callbacks therefore do not run inside
 * DownLoadFile.
 */
#include "content/update/DownLoadMgr.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

std::shared_ptr<DownLoadMgr::DownTask> DownLoadMgr::DownLoadFile(const std::string& url, const std::string& path,
                                                                 const Callback<void(float)>& progress,
                                                                 const Callback<void(bool)>& completed) {
    const auto running = std::ranges::find(m_downloading, url, &DownTask::m_url);
    std::shared_ptr<DownTask> task = running == m_downloading.end() ? nullptr : *running;
    if (!task) {
        task = m_downloading.emplace_back(std::make_shared<DownTask>());
        task->m_url = url;
        task->m_downLoadPath = path;
        // If sending throws, the request stays null; Poll takes that for a failure, so `completed`
        // is still called, with false.
        Guarded(
            [&] { task->m_request = WebRequest::Send({.url = url, .stallTimeout = kStallSeconds, .saveTo = path}); });
    }
    task->m_progerssUpdate.Add(progress);
    task->m_completed.Add(completed);
    return task;
}

void DownLoadMgr::OnLateStep() {
    // The newest first, by a copy: a callback may start another download.
    for (const auto& task : std::vector(m_downloading.rbegin(), m_downloading.rend())) Poll(task);
}

void DownLoadMgr::Poll(const std::shared_ptr<DownTask>& task) {
    const std::shared_ptr<WebRequest> request = task->m_request;
    const bool hasFailed = !request || !request->error().empty();
    if (hasFailed) {
        Log::Error("下载错误:[" + task->m_url + "]" + (request ? request->error() : ""));
    } else {
        // Also runs in the step that finds the download done, so a last progress report comes
        // before completion.
        Guarded([&] { task->m_progerssUpdate(task->Progress()); });
        if (!request->isDone()) return;
    }
    // Removed before the callback, so that a caller who retries the same address there starts a
    // new download instead of joining this finished one.
    std::erase(m_downloading, task);
    Guarded([&] { task->m_completed(!hasFailed); });
}

void DownLoadMgr::DownTask::Describe(TypeBuilder<DownTask>& type) {
    type.Property("Progress", &DownTask::Progress);
    type.Property("asyncOperation", [](const DownTask& self) { return self.m_request; });
}

void DownLoadMgr::Describe(TypeBuilder<DownLoadMgr>& type) {
    DescribeSingleton(type).Method("DownLoadFile", &DownLoadMgr::DownLoadFile).Defaults(nullptr, nullptr);
}

}  // namespace Zarn
