#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/socket/Network.h"

namespace Zarn::MNet {

enum class NetEventCode : std::uint8_t {
    NEC_CONNECT_SUCCESS = 1,
    NEC_CONNECT_TIMEOUT,
    NEC_CONNECT_RECOVER,
    NEC_CONNECT_RENEW,
    NEC_DISCONNECTION,
    NEC_DISCONNECTION_PAUSE,
    NEC_SEND_TIMEOUT,
};

/// A reply's payload; none for a failed reply.
using Payload = std::optional<Bytes>;
using PayloadView = std::optional<std::string_view>;
/// The strings for a failed reply's error text, if it has any.
using ErrorParams = std::optional<std::vector<std::string>>;

using DelegateNetEventCallback = Callback<void(NetEventCode type, const std::string& eer)>;
/// `data` is valid during the call.
using RecvNetCallback = Callback<void(PayloadView data, int cmd, int code, ErrorParams param)>;
/// Called with true before the replies of one read, and with false after them.
using RecvBatchNetCallback = Callback<void(bool begins)>;

/// The game's socket client: it opens envelopes, and turns the socket's events into connection codes. Its callbacks
/// run on the socket thread. Its own error lines go to the standard output, not to the engine log.
class NetworkClient : public Network {
public:
    ~NetworkClient() override { NetworkClient::Close(); }

    void SetClientRecvCallback(RecvNetCallback call);
    void SetClientRecvBatchCallback(RecvBatchNetCallback call);
    void SetClientEventCallback(DelegateNetEventCallback call);

    void ConnectServer(std::string address, int port);
    /// Closes, which drops the callbacks, and connects to the same server again.
    void ContinueConnectServer();
    /// `data` is an encoded envelope.
    void SendMessage(const Bytes& data);
    void Close() override;
    /// Marks the connection as unstable.
    void TimerOutCall();
    bool isNetInstable() const;

protected:
    void ReconnectToServeice() override;
    void RecvDataCallback(std::string_view datas) override;
    void RecvBatchCallback(bool begins) override;
    void notifyCallback(NetEventType pEventType, NetEventMsg pEventMsg, int code, const std::string& err) override;

private:
    DelegateNetEventCallback m_pEventCallback;
    RecvNetCallback m_pRecvNetDataCallback;
    RecvBatchNetCallback m_pRecvBatchCallback;
    bool m_bNetInstable = false;
};

}  // namespace Zarn::MNet
