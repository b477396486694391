/*
 * Runs one TCP connection at a time and turns its completions into frames and events for the
 * derived class. `ConnectToService` starts an `Attempt`, which forwards the socket's completions
 * under the shared lock; each successful read feeds the receive buffer, whose frames reach
 * `HandleFrame`, and then asks for the next read. Errors go through `ReportError`, which is silent
 * once `Close` has cleared `m_bConnect`.
 */
#include "net/socket/Network.h"

namespace Zarn::MNet {

using enum Network::NetEventMsg;

/// Passes one connect attempt's completions on until it is ended, so that a late one never touches a newer attempt.
class Network::Attempt final : public TcpClient::Listener {
public:
    explicit Attempt(Network& owner) : m_mutex(owner.m_mutex), m_owner(&owner) {}

    /// The caller holds the lock.
    void End() { m_owner = nullptr; }

    void OnConnectDone(const SocketError& error) override { Forward(&Network::OnConnectDone, error); }
    void OnReceived(std::string_view bytes, const SocketError& error) override {
        Forward(&Network::OnReceived, bytes, error);
    }
    void OnSent(const SocketError& error) override { Forward(&Network::SendCallback, error); }

private:
    // The owner is tested under the same lock that `End` needs, so it cannot be closed or
    // destroyed between the test and the end of the call. The mutex is shared because a late
    // completion may still lock it after the owner has gone.
    void Forward(auto completion, const auto&... arguments) {
        const std::lock_guard lock(*m_mutex);
        if (m_owner) (m_owner->*completion)(arguments...);
    }

    std::shared_ptr<std::recursive_mutex> m_mutex;
    Network* m_owner;
};

Network::Network(int nHead) : m_recvBuffer(nHead) {
    m_recvBuffer.SetRecvOverCallback({this, &Network::HandleFrame});
}

Network::~Network() {
    Network::Close();
}

void Network::ConnectToService() {
    const auto lock = Lock();
    // This comes before the new client is stored, because `EndAttempt` closes whatever
    // `m_ptcpClient` holds.
    EndAttempt();
    // Half a frame from the old stream would otherwise be joined to the first bytes of the new
    // one.
    m_recvBuffer.Reset();
    m_attempt = std::make_shared<Attempt>(*this);
    m_ptcpClient = MakeTcpClient();
    m_bConnect = true;
    m_ptcpClient->Connect(m_sAddress, m_nPort, m_attempt);
    // The lock is still held, so a completion on another thread sees this attempt already counted.
    ++m_nConnectTimes;
}

void Network::Close() {
    const auto lock = Lock();
    m_bConnect = false;
    EndAttempt();
}

void Network::EndAttempt() {
    if (!m_attempt) return;
    // Detached before the client closes, so completions caused by closing are dropped. The empty
    // field makes a second call harmless.
    std::exchange(m_attempt, {})->End();
    m_ptcpClient->Close();
}

bool Network::IsConnected() const {
    const auto lock = Lock();
    return m_ptcpClient && m_ptcpClient->IsConnected();
}

void Network::ResetConnectTimes() {
    const auto lock = Lock();
    m_nConnectTimes = 0;
}

int Network::ReconnectTimes() const {
    const auto lock = Lock();
    return m_nConnectTimes;
}

std::shared_ptr<TcpClient> Network::tcpClient() const {
    const auto lock = Lock();
    return m_ptcpClient;
}

void Network::Send(const Bytes& buffer) {
    const auto lock = Lock();
    if (!IsConnected()) return ReportError(NEM_ERROR_Net_Send_Disconnection);
    m_ptcpClient->Send(buffer);
}

void Network::SendCallback(const SocketError& result) {
    // A lost connection is reported as such even when `result` holds an error; the error's own
    // text is passed on only while still connected.
    if (!IsConnected()) return ReportError(NEM_ERROR_Net_SendNext_Disconnection);
    if (result) ReportError(NEM_ERROR_Net_EndSend_Disconnection, result);
}

void Network::OnConnectDone(const SocketError& error) {
    if (error) return ReportError(NEM_Error_Net_Connect_Exception, error);
    if (IsConnected()) {
        m_nConnectTimes = 0;
        notifyCallback(NetEventType::NCT_Event, NEM_Connect_Success, 0, "");
        ReceiveNext();
    } else if (m_nConnectTimes < nConnectLimit) {
        ReconnectToServeice();
    } else {
        ReportError(NEM_Error_Net_Reconnect_Time_Max);
    }
}

void Network::OnReceived(std::string_view bytes, const SocketError& error) {
    if (error || bytes.empty()) {
        // Ended before the report, so that a hook which connects anew in response does not have
        // its new attempt torn down here.
        EndAttempt();
        return ReportError(error ? NEM_Error_Net_SocketException : NEM_ERROR_Net_Recv_Disconnection, error);
    }
    RecvBatchCallback(true);
    try {
        m_recvBuffer.RecvByte(bytes);
    } catch (const FramingError& lost) {
        // After a bad length no later frame boundary can be found, so the connection is given up.
        // The batch is still closed below, and `ReceiveNext` checks the connection again.
        EndAttempt();
        ReportError(NEM_Error_Net_RecvByte, {-1, ErrorText(lost)});
    } catch (...) {
        RecvBatchCallback(false);
        throw;
    }
    RecvBatchCallback(false);
    ReceiveNext();
}

void Network::HandleFrame(std::string_view frame) {
    try {
        // A hook may close the connection in the middle of a read; the frames left in that read
        // are then skipped.
        if (m_bConnect) RecvDataCallback(frame);
    } catch (const std::exception& error) {
        ReportError(NEM_Error_Net_RecvByte, {-1, ErrorText(error)});
    }
}

void Network::ReceiveNext() {
    if (!IsConnected()) return ReportError(NEM_ERROR_Net_RecvNext_Disconnection);
    m_ptcpClient->Receive();
}

void Network::ReportError(NetEventMsg event, const SocketError& error) {
    if (m_bConnect) notifyCallback(NetEventType::NCT_Error, event, error.code, error.text);
}

}  // namespace Zarn::MNet
