#pragma once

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

    void Push(MNet::PayloadView data, int cmd, int code, MNet::ErrorParams params);
    /// Takes over what has arrived. Later replies wait for the next frame, so a flood cannot make a frame endless.
    void Collect();
    /// Hands each collected reply to `handle`, and logs what that throws.
    void Drain(const Handler& handle);
    /// A handler may call it.
    void Clear();

private:
    struct NetData {
        std::optional<std::size_t> payloadSize;
        int cmd;
        int code;
        MNet::ErrorParams params;
    };
    struct Batch {
        std::vector<NetData> replies;
        std::string payloads;

        void Clear();
    };

    std::mutex m_mutex;
    Batch m_arriving;
    Batch m_collected;
    MNet::Payload m_payload{std::in_place};
};

}  // namespace Zarn
