/*
 * Drives the transfers on one thread through a curl multi handle and completes their requests on
 * the main thread. Start hands a transfer over under the mutex and wakes the web thread, which
 * begins it, moves it along and ends or gives it up. OnPhase later finds the ended transfers and
 * completes their requests. Only the waiting list is shared under the lock; the other two lists
 * belong to one thread each.
 */
#include "platform/web/http/WebClient.h"

#include <algorithm>

#include <curl/curl.h>

#include "platform/base/Errors.h"

namespace Zarn::Platform {
namespace {

/// How often time-outs and aborts are looked at while a request is under way.
constexpr int kBusyPollMilliseconds = 10;
// With nothing running there is no time limit to watch, and a wake-up from Start or the destructor
// cuts the wait short.
constexpr int kIdlePollMilliseconds = 60'000;

}  // namespace

WebClient::WebClient() {
    // A function's static is initialised once, so curl's global set-up is not repeated for a later
    // client.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    if (!m_multi) throw IoError("The web layer could not be started.");
    // Started last, as Run uses the multi handle at once.
    m_thread = std::thread([this] { Run(); });
}

WebClient::~WebClient() {
    // The flag is set before the wake-up, so the woken loop sees it. The join comes before the
    // cleanup, because Run still takes its handles out of m_multi on its way out.
    m_isEnding = true;
    curl_multi_wakeup(m_multi);
    m_thread.join();
    curl_multi_cleanup(m_multi);
}

void WebClient::Start(std::shared_ptr<WebRequest> request) {
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(request->m_transfer);
    }
    m_requests.push_back(std::move(request));
    curl_multi_wakeup(m_multi);
}

void WebClient::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Pointer || m_requests.empty()) return;
    // By a copy: a listener may send more.
    for (const std::shared_ptr<WebRequest>& request : std::vector(m_requests)) {
        // The transfer has ended, so Wait does not block here and only completes the request on
        // this thread.
        if (request->m_transfer->hasEnded()) request->Wait();
    }
    std::erase_if(m_requests, [](const auto& request) { return request->isDone(); });
}

void WebClient::Run() {
    while (!m_isEnding) {
        BeginWaiting();
        int stillRunning = 0;
        curl_multi_perform(m_multi, &stillRunning);
        EndFinished();
        GiveUpOverdue();
        curl_multi_poll(m_multi, nullptr, 0, m_running.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds,
                        nullptr);
    }
    while (!m_running.empty()) Release(m_running.begin()->first)->Fail("The app is ending");
}

void WebClient::BeginWaiting() {
    std::vector<std::shared_ptr<Transfer>> waiting;
    {
        const std::lock_guard lock(m_mutex);
        // Swapped out so that Begin, which may read a whole local file, runs without the lock and
        // does not hold up Start.
        waiting.swap(m_waiting);
    }
    for (std::shared_ptr<Transfer>& transfer : waiting) {
        // Null means that the transfer has ended already, so there is nothing to drive or to keep.
        if (void* handle = transfer->Begin()) {
            curl_multi_add_handle(m_multi, handle);
            m_running[handle] = std::move(transfer);
        }
    }
}

void WebClient::EndFinished() {
    int remaining = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_multi, &remaining)) {
        if (message->msg != CURLMSG_DONE) continue;
        const CURLcode code = message->data.result;  // The message goes with its handle.
        // Release comes first, because End frees the handle, and curl must no longer hold it then.
        Release(message->easy_handle)->End(code);
    }
}

void WebClient::GiveUpOverdue() {
    for (auto next = m_running.begin(); next != m_running.end();) {
        // The iterator moves on before Release erases the entry; other iterators of a map stay
        // valid.
        const auto entry = next++;
        std::string reason = entry->second->ReasonToGiveUp();
        if (!reason.empty()) Release(entry->first)->Fail(std::move(reason));
    }
}

// Expects a handle that is in m_running. The returned pointer keeps the transfer alive while the
// caller ends it.
std::shared_ptr<Transfer> WebClient::Release(void* handle) {
    curl_multi_remove_handle(m_multi, handle);
    return std::move(m_running.extract(handle).mapped());
}

}  // namespace Zarn::Platform
