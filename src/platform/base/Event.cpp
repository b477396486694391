/*
 * Keeps a listener list that is replaced and not edited: a change copies the live listeners,
 * alters the copy and swaps it in under the lock. Whoever holds a snapshot can therefore walk it
 * unlocked while others add and remove.
 */
#include "platform/base/Event.h"

#include <algorithm>

namespace Zarn::Platform {
namespace {

std::vector<AnyCallback> LiveListeners(const std::vector<AnyCallback>* listeners) {
    std::vector<AnyCallback> live;
    if (listeners) std::ranges::remove_copy_if(*listeners, std::back_inserter(live), &AnyCallback::expired);
    return live;
}

}  // namespace

// Each change lets go of the old list after the lock: a dying listener's captures may use this event.

void AnyEvent::Clear() {
    // Declared before the lock, and so destroyed after it.
    Listeners old;
    const std::lock_guard lock(m_mutex);
    old.swap(m_listeners);
}

void AnyEvent::AddUnchecked(const AnyCallback& listener) {
    if (!listener) return;
    Listeners old;
    const std::lock_guard lock(m_mutex);
    std::vector<AnyCallback> next = LiveListeners(m_listeners.get());
    // With [a, b], adding a gives [b, a] here, and [a, b, a] otherwise.
    if (m_repeats == Repeats::MoveToEnd) std::erase(next, listener);
    next.push_back(listener);
    old = std::exchange(m_listeners, std::make_shared<const std::vector<AnyCallback>>(std::move(next)));
}

void AnyEvent::RemoveUnchecked(const AnyCallback& listener) {
    Listeners old;
    const std::lock_guard lock(m_mutex);
    std::vector<AnyCallback> next = LiveListeners(m_listeners.get());
    const auto last = std::find(next.rbegin(), next.rend(), listener);
    // A reverse iterator's `base()` lies one past its element, hence the `std::next`: in [a, b, a]
    // it erases index 2.
    if (last != next.rend()) next.erase(std::next(last).base());
    old = std::exchange(m_listeners, std::make_shared<const std::vector<AnyCallback>>(std::move(next)));
}

bool AnyEvent::empty() const {
    const Listeners listeners = Snapshot();
    return !listeners || std::ranges::all_of(*listeners, &AnyCallback::expired);
}

AnyEvent::Listeners AnyEvent::Snapshot() const {
    const std::lock_guard lock(m_mutex);
    return m_listeners;
}

}  // namespace Zarn::Platform
