/*
 * Settles one load's result, then hands it to the waiting callers in arrival order.
 */
#include "content/loading/LoadTask.h"

#include "platform/base/Log.h"

namespace Zarn {

void LoadTask::Complete() {
    if (const std::shared_ptr<LoadRequest> finishing = std::exchange(request, {}).lock()) result = finishing->Finish();
}

void LoadTask::SendCallBack() {
    while (!m_callBackQueue.empty()) {
        const Listener callBack = std::move(m_callBackQueue.front());
        // Leaves the queue first, since the callback may add or clear listeners.
        m_callBackQueue.pop_front();
        if (callBack) Guarded([&] { callBack(result); });
    }
}

}  // namespace Zarn
