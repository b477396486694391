/*
 * Carries replies through three batches: one that a holding thread fills alone, one that pushing
 * threads fill under the lock, and one that is being drained. `Publish` joins the first onto the
 * second, `Collect` swaps the second with the third, and `Drain` walks the third without the lock.
 * `Drain` and `Clear` touch the collected batch unlocked, so they and `Collect` must share one
 * thread.
 */
#include "net/ReplyQueue.h"

#include "platform/base/Log.h"

namespace Zarn {
namespace {

/// The memory of a larger batch is not kept for the next.
constexpr std::size_t kKeptBytes = 1 << 20;

/// The queue whose `Hold` this thread is in.
thread_local constinit const ReplyQueue* t_holding = nullptr;

}  // namespace

void ReplyQueue::Batch::Add(MNet::PayloadView data, int cmd, int code, MNet::ErrorParams params) {
    // Taken before the push, so the first failed reply of a batch gets 0 and the next 1.
    const int paramsAt = params ? static_cast<int>(this->params.size()) : -1;
    if (params) this->params.push_back(std::move(*params));
    if (data) payloads += *data;
    // An absent payload and an empty one both have size 0; `hasPayload` keeps them apart for
    // `Drain`.
    replies.push_back({data ? data->size() : 0, cmd, code, paramsAt, data.has_value()});
}

void ReplyQueue::Batch::Append(Batch& later) {
    // Swapping copies nothing and leaves `later` with this batch's emptied buffers to fill next.
    if (replies.empty()) return std::swap(*this, later);
    const auto paramsBefore = static_cast<int>(params.size());
    for (NetData reply : later.replies) {
        // With two entries here already, index 0 of `later` becomes 2. Payloads need no such
        // shift, since their places follow from the sizes.
        if (reply.params >= 0) reply.params += paramsBefore;
        replies.push_back(reply);
    }
    payloads += later.payloads;
    for (auto& each : later.params) params.push_back(std::move(each));
    later.Clear();
}

void ReplyQueue::Batch::Clear() {
    replies.clear();
    params.clear();
    payloads.clear();
    if (payloads.capacity() > kKeptBytes) payloads.shrink_to_fit();
}

void ReplyQueue::Hold() {
    // What an earlier hold left, had its read ended without `Publish`, belongs to a connection that has gone.
    m_held.Clear();
    t_holding = this;
    m_clearsAtHold = m_clears.load(std::memory_order_acquire);
}

void ReplyQueue::Push(MNet::PayloadView data, int cmd, int code, MNet::ErrorParams params) {
    // The mark is per thread and per queue, so other threads, and this thread's pushes to another
    // queue, still take the lock.
    if (t_holding == this) return m_held.Add(data, cmd, code, std::move(params));
    const std::lock_guard lock(m_mutex);
    m_arriving.Add(data, cmd, code, std::move(params));
}

void ReplyQueue::Publish() {
    t_holding = nullptr;
    if (m_held.replies.empty()) return;
    const std::lock_guard lock(m_mutex);
    // A `Clear` since `Hold` has changed the count, so the held replies are dropped. `Clear`
    // counts under this same lock and so cannot slip in between the comparison and the append.
    if (m_clears.load(std::memory_order_relaxed) == m_clearsAtHold) m_arriving.Append(m_held);
    m_held.Clear();
}

void ReplyQueue::Collect() {
    const std::lock_guard lock(m_mutex);
    // Relies on the last `Drain` having emptied `m_collected`: replies left there would go back
    // into `m_arriving` and come round again.
    std::swap(m_collected, m_arriving);
}

void ReplyQueue::Drain(const Handler& handle) {
    static const MNet::Payload kNone;
    // Sums the sizes passed so far: payloads of 3, 0 and 5 bytes start at 0, 3 and 3.
    std::size_t offset = 0;
    // By position, and from copies: a handler may clear the batch.
    for (std::size_t index = 0; index < m_collected.replies.size(); ++index) {
        const NetData reply = m_collected.replies[index];
        const auto* payload = reinterpret_cast<const std::uint8_t*>(m_collected.payloads.data()) + offset;
        // One buffer serves every reply, so the bytes a handler sees are overwritten by the next
        // one.
        m_payload->assign(payload, payload + reply.payloadSize);
        offset += reply.payloadSize;
        MNet::ErrorParams params;
        if (reply.params >= 0) params = std::move(m_collected.params[reply.params]);
        Guarded(
            [&] { Handler::CallHeld(handle, reply.hasPayload ? m_payload : kNone, reply.cmd, reply.code, params); });
    }
    m_collected.Clear();
    if (m_payload->capacity() > kKeptBytes) m_payload.emplace();
}

void ReplyQueue::Clear() {
    m_collected.Clear();
    const std::lock_guard lock(m_mutex);
    // Tells a thread between `Hold` and `Publish` that its batch is out of date. `m_held` itself
    // is left alone, as that thread may be filling it without the lock.
    m_clears.fetch_add(1, std::memory_order_release);
    m_arriving.Clear();
}

}  // namespace Zarn
