#include "net/ReplyQueue.h"

#include "platform/base/Log.h"

namespace Zarn {
namespace {

/// The memory of a larger batch is not kept for the next.
constexpr std::size_t kKeptBytes = 1 << 20;

}  // namespace

void ReplyQueue::Batch::Clear() {
    replies.clear();
    payloads.clear();
    if (payloads.capacity() > kKeptBytes) payloads.shrink_to_fit();
}

void ReplyQueue::Push(MNet::PayloadView data, int cmd, int code, MNet::ErrorParams params) {
    const std::lock_guard lock(m_mutex);
    if (data) m_arriving.payloads += *data;
    m_arriving.replies.push_back({data ? std::optional(data->size()) : std::nullopt, cmd, code, std::move(params)});
}

void ReplyQueue::Collect() {
    const std::lock_guard lock(m_mutex);
    std::swap(m_collected, m_arriving);
}

void ReplyQueue::Drain(const Handler& handle) {
    static const MNet::Payload kNone;
    std::size_t offset = 0;
    // By position, and from copies: a handler may clear the batch.
    for (std::size_t index = 0; index < m_collected.replies.size(); ++index) {
        const NetData reply = std::move(m_collected.replies[index]);
        const auto* payload = reinterpret_cast<const std::uint8_t*>(m_collected.payloads.data()) + offset;
        m_payload->assign(payload, payload + reply.payloadSize.value_or(0));
        offset += m_payload->size();
        Guarded([&] {
            Handler::CallHeld(handle, reply.payloadSize ? m_payload : kNone, reply.cmd, reply.code, reply.params);
        });
    }
    m_collected.Clear();
    if (m_payload->capacity() > kKeptBytes) m_payload.emplace();
}

void ReplyQueue::Clear() {
    m_collected.Clear();
    const std::lock_guard lock(m_mutex);
    m_arriving.Clear();
}

}  // namespace Zarn
