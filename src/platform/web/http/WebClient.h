#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/scene/loop/Engine.h"
#include "platform/web/http/Transfer.h"

namespace Zarn::Platform {

/// The web thread, which runs every request at once over connections that it keeps open, and the completing of
/// requests early in each frame. What is still under way when the engine ends is aborted.
class WebClient : public EngineService {
public:
    WebClient();
    ~WebClient() override;

    void Start(std::shared_ptr<WebRequest> request);
    void OnPhase(FramePhase phase) override;

private:
    void Run();
    void BeginWaiting();
    void EndFinished();
    void GiveUpOverdue();
    std::shared_ptr<Transfer> Release(void* handle);

    std::vector<std::shared_ptr<WebRequest>> m_requests;   ///< The main thread's.
    std::map<void*, std::shared_ptr<Transfer>> m_running;  ///< The web thread's, by the library's handle.
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Transfer>> m_waiting;
    std::atomic<bool> m_isEnding{false};
    void* m_multi = nullptr;
    std::thread m_thread;
};

}  // namespace Zarn::Platform
