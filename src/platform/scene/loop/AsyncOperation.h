#pragma once

#include <memory>
#include <vector>

#include "platform/base/Callback.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

/// Base of work that finishes in a later frame: loads and web requests. It is held by `shared_ptr`, and a routine can
/// `co_await` that. Main thread only.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using Listener = Callback<void(std::shared_ptr<AsyncOperation>)>;

    virtual ~AsyncOperation() = default;

    bool isDone() const { return m_isDone; }
    /// From 0 to 1.
    virtual float progress() const { return m_isDone ? 1 : 0; }
    /// Calls `listener` at the completion, or at once when that has been. What it throws is logged.
    void WhenDone(Listener listener);

    static void Describe(TypeBuilder<AsyncOperation>& type);

protected:
    void Complete();

private:
    bool m_isDone = false;
    std::vector<Listener> m_listeners;
};

}  // namespace Zarn::Platform
