#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/Callback.h"

namespace Zarn::Platform {

/// The listener list of an `Event`, whatever its arguments. Any thread may add and remove.
class AnyEvent {
public:
    void Clear();
    bool empty() const;

    /// The listener must have the event's signature.
    void AddUnchecked(const AnyCallback& listener);
    void RemoveUnchecked(const AnyCallback& listener);

protected:
    using Listeners = std::shared_ptr<const std::vector<AnyCallback>>;

    Listeners Snapshot() const;

private:
    mutable std::mutex m_mutex;
    Listeners m_listeners;
};

/// Calls its listeners in order, as they stood when it was raised. It catches nothing: a listener that throws ends
/// the raise.
template <class... Args>
class Event : public AnyEvent {
public:
    using Listener = Callback<void(Args...)>;

    /// A listener that is added twice is called twice.
    void Add(const Listener& listener) { AddUnchecked(listener); }
    /// Removes the listener's last occurrence.
    void Remove(const Listener& listener) { RemoveUnchecked(listener); }

    void operator()(Args... args) const {
        const Listeners listeners = Snapshot();
        if (!listeners) return;
        for (const AnyCallback& listener : *listeners) Listener::CallHeld(listener, args...);
    }
};

}  // namespace Zarn::Platform
