#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/Callback.h"

namespace Zarn::Platform {

/// The listener list of an `Event`, whatever its arguments. Any thread may add and remove.
class AnyEvent {
public:
    /// What adding a listener that is there already does.
    enum class Repeats { AddAgain, MoveToEnd };

    AnyEvent() = default;
    explicit AnyEvent(Repeats repeats) : m_repeats(repeats) {}

    void Clear();
    bool empty() const;

    /// The listener must have the event's signature.
    void AddUnchecked(const AnyCallback& listener);
    void RemoveUnchecked(const AnyCallback& listener);

    /// The listeners as they stand; null when there is none.
    using Listeners = std::shared_ptr<const std::vector<AnyCallback>>;
    Listeners Snapshot() const;

private:
    Repeats m_repeats = Repeats::AddAgain;
    mutable std::mutex m_mutex;
    Listeners m_listeners;
};

/// Calls its listeners in order, as they stood when it was raised. It catches nothing: a listener that throws ends
/// the raise.
template <class... Args>
class Event : public AnyEvent {
public:
    using Listener = Callback<void(Args...)>;

    using AnyEvent::AnyEvent;

    /// A listener that is added twice is called twice, unless the event was made otherwise.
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
