#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton/SingletonMono.h"
#include "platform/web/http/WebRequest.h"

namespace Zarn {

/// The downloads under way, one per address, and their callbacks, which run in the late step. Main thread only.
class DownLoadMgr : public SingletonMono<DownLoadMgr> {
public:
    /// A download that receives nothing for this long has failed.
    static constexpr double kStallSeconds = 30;

    struct DownTask {
        std::string m_url;
        std::string m_downLoadPath;
        std::shared_ptr<WebRequest> m_request;  ///< What a routine waits on.
        Event<bool> m_completed;
        Event<float> m_progerssUpdate;

        float Progress() const { return m_request ? m_request->progress() : 0; }

        static void Describe(TypeBuilder<DownTask>& type);
    };

    /// Streams `url` into the file `path`, which is gone after a failure. A second call for an address that is being
    /// downloaded joins that download, and its `path` is ignored.
    std::shared_ptr<DownTask> DownLoadFile(const std::string& url, const std::string& path,
                                           const Callback<void(float)>& progress = {},
                                           const Callback<void(bool)>& completed = {});

    static void Describe(TypeBuilder<DownLoadMgr>& type);

private:
    void OnLateStep() override;
    void Poll(const std::shared_ptr<DownTask>& task);

    std::vector<std::shared_ptr<DownTask>> m_downloading;
};

}  // namespace Zarn
