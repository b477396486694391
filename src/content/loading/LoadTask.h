#pragma once

#include <deque>
#include <memory>

#include "core/Shell.h"
#include "platform/assets/bundles/LoadRequest.h"

namespace Zarn {

/// One pending load of a bundle, a resource or an asset, and the callers who wait for it.
class LoadTask {
public:
    using Listener = Callback<void(Ref<Object>)>;

    std::weak_ptr<LoadRequest> request;  ///< The engine keeps it until its listeners have been told.
    Ref<Object> result;

    /// Takes the result from the request, which is forced to finish.
    void Complete();

    void AddCallBack(Listener callBack) { m_callBackQueue.push_back(std::move(callBack)); }
    void ClearCallBack() { m_callBackQueue.clear(); }
    /// Calls every waiting caller with the result, also those who arrive meanwhile. What one throws is logged.
    void SendCallBack();

    /// A listener that hands the object on as a `T`.
    template <class T>
    static Listener Viewing(Callback<void(Ref<T>)> callBack) {
        return [callBack = std::move(callBack)](const Ref<Object>& object) {
            if (callBack) callBack(object.As<T>());
        };
    }

private:
    std::deque<Listener> m_callBackQueue;
};

}  // namespace Zarn
