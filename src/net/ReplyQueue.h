#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "net/socket/NetworkClient.h"

namespace Zarn {

/// Carries replies from any thread to the main thread, in order. They lie one after another in two batches that change
/// places every frame, so steady traffic allocates nothing; a record for each would cost a busy connection most of its
/// time in moving cache lines between the threads.
class ReplyQueue {
public:
    using Handler = Callback<void(const MNet::Payload& data, int cmd, int code, const MNet::ErrorParams& params)>;

    /// Between `Hold` and `Publish`, what this thread pushes waits beside the queue, so that the many replies of one
    /// read take the lock once. One thread at a time holds.
    void Hold();
    void Push(MNet::PayloadView data, int cmd, int code, MNet::ErrorParams params);
    /// Queues what was held, unless the queue has been cleared since `Hold`.
    void Publish();
    /// Takes over what has arrived. Later replies wait for the next frame, so a flood cannot make a frame endless.
    void Collect();
    /// Hands each collected reply to `handle`, and logs what that throws.
    void Drain(const Handler& handle);
    /// A handler may call it.
    void Clear();

private:
    /// Plain, so that a batch is cheap to fill, read and empty. The payload follows the one before it in `payloads`;
    /// a failed reply's strings, which are rare, lie in `params`.
    struct NetData {
        std::size_t payloadSize;
        int cmd;
        int code;
        int params;  ///< Their place in `params`, or -1 for none.
        bool hasPayload;
    };
    struct Batch {
        std::vector<NetData> replies;
        std::string payloads;
        std::vector<std::vector<std::string>> params;

        void Add(MNet::PayloadView data, int cmd, int code, MNet::ErrorParams params);
        void Append(Batch& later);
        void Clear();
    };

    std::mutex m_mutex;
    Batch m_arriving;
    Batch m_collected;
    Batch m_held;  ///< The holding thread's own.
    std::atomic<std::uint32_t> m_clears{0};
    std::uint32_t m_clearsAtHold = 0;
    MNet::Payload m_payload{std::in_place};
};

}  // namespace Zarn
