#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "net/socket/RecvBuffer.h"
#include "platform/web/TcpClient.h"

namespace Zarn::MNet {

/// A TCP connection that carries frames, knowing nothing of what they hold. Any thread may call it. Its hooks run one
/// at a time, mostly on the socket thread, and none runs once `Close` has returned; so a derived class closes in its
/// destructor.
class Network {
public:
    enum class NetEventType { NCT_None, NCT_Event, NCT_Error };
    enum class NetEventMsg {
        NEM_Connect_Success = 101,
        NEM_Connect_Instable_Labeling = 102,
        NEM_Connect_Instable_TearLabel = 103,
        NEM_Error_Net_Connect_Exception = 301,
        NEM_Error_Net_Reconnect_Time_Max = 302,
        NEM_Error_Net_SocketException = 303,
        NEM_Error_Net_RecvByte = 304,
        NEM_ERROR_Net_Recv_Disconnection = 305,
        NEM_ERROR_Net_RecvNext_Disconnection = 306,
        NEM_ERROR_Net_Send_Disconnection = 307,
        NEM_ERROR_Net_SendNext_Disconnection = 308,
        NEM_ERROR_Net_EndSend_Disconnection = 309,
        NEM_Net_Disconnection = 310,
    };
    /// Attempts at a connect that keeps completing without an error and without a connection.
    static constexpr int nConnectLimit = 5;

    explicit Network(int nHead = RecvBuffer::kLengthBytes);
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;
    virtual ~Network();

    virtual void Close();
    bool IsConnected() const;
    void ResetConnectTimes();
    int ReconnectTimes() const;
    /// That of the current attempt, if there has been one.
    std::shared_ptr<TcpClient> tcpClient() const;

protected:
    void ConnectToService();
    /// `buffer` is one whole frame, head included.
    void Send(const Bytes& buffer);
    /// Held while a hook runs. It guards a derived class's fields too, and may be taken again.
    std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(*m_mutex); }

    virtual std::shared_ptr<TcpClient> MakeTcpClient() { return TcpClient::Create(); }
    virtual void ReconnectToServeice() { ConnectToService(); }
    virtual void SendCallback(const SocketError& result);
    /// What it throws costs this frame only.
    virtual void RecvDataCallback(std::string_view /*datas*/) {}
    /// Around the frames of one read: true before the first, false after the last.
    virtual void RecvBatchCallback(bool /*begins*/) {}
    virtual void notifyCallback(NetEventType /*pEventType*/, NetEventMsg /*pEventMsg*/, int /*code*/,
                                const std::string& /*err*/) {}

    std::string m_sAddress;
    int m_nPort = 0;

private:
    class Attempt;

    void EndAttempt();
    void OnConnectDone(const SocketError& error);
    void OnReceived(std::string_view bytes, const SocketError& error);
    void HandleFrame(std::string_view frame);
    void ReceiveNext();
    void ReportError(NetEventMsg event, const SocketError& error = {});

    /// Shared with the attempts, whose completions may outlive this object.
    std::shared_ptr<std::recursive_mutex> m_mutex = std::make_shared<std::recursive_mutex>();
    std::shared_ptr<Attempt> m_attempt;
    std::shared_ptr<TcpClient> m_ptcpClient;
    RecvBuffer m_recvBuffer;
    int m_nConnectTimes = 0;
    bool m_bConnect = false;
};

}  // namespace Zarn::MNet
