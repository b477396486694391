#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "core/singleton/SingletonMono.h"
#include "net/RecordQueue.h"
#include "net/ReplyQueue.h"
#include "net/protocol/MainNet.h"
#include "net/socket/NetworkClient.h"
#include "platform/base/time/Stopwatch.h"

namespace Zarn {

/// The session with the game server: it sends requests, brings replies and connection events to the main thread, and
/// watches how long a reply takes. Main thread only, except the two `Async` callbacks.
class NetworkManager : public SingletonMono<NetworkManager> {
public:
    /// The manager sets the first four; the others are for script code.
    enum class GameNetState : std::uint8_t {
        GNS_None = 0,
        GNS_Exit = 1,
        GNS_Reconnect = 10,
        GNS_Connect = 11,
        GNS_REGET_Role = 20,
        GNS_GET_Role = 21,
        GNS_Enter = 30,
    };
    enum class NetworkState { good, outTime };
    /// For script code, like `GameEvent`.
    enum class NetErrorCode {
        NEC_None,
        NEC_Account_Login_Failed,
        NEC_Account_Login_Net_Failed,
        NEC_Account_Login_Code_Failed,
        NEC_ServerList_Failed,
        NEC_ServerList_Net_Failed,
        NEC_ServerList_Invalid_Failed,
        NEC_NET_Error,
        NEC_Game_Recv_Code_Failed,
    };
    enum class GameEvent {
        GE_Failed,
        GE_Success,
        GM_Need_Create_Role = 100,
        GM_Create_Role_Done,
        GM_Do_Enter_Game_Done,
        GM_Battle_Without_Fighting_Done,
        GM_Battle_With_Fighting_Done,
    };
    /// Takes a reply's payload, or none when the reply is an error.
    using ReplyCallback = Callback<void(const MNet::Payload&)>;
    static constexpr std::uint8_t kResident = 1;

    GameNetState m_pGameNetState = GameNetState::GNS_None;
    float maxWaitTime = 10;      ///< Seconds without a reply, not counting pauses, after which code 2 is raised.
    float waitMaskDelay = 0.1f;  ///< Seconds of a wait after which `beginSend` is raised.

    /// Raised with a `MNet::NetEventCode`. After a time-out or a disconnection the listener decides what happens.
    Event<int> onConnectStateChanged;
    /// Script code raises it, with a delay for the debug panel to show.
    Event<const Value&> netDelay;
    /// For every failed reply: (text, code); and, with the code 0, for a request that could not be sent.
    Callback<void(const std::string&, int)> netError;
    Action beginSend;
    Callback<void(NetworkState)> endSend;
    Callback<void(bool)> setNetMask;

    ~NetworkManager() override { Close(); }

    GameNetState gameNetState() const { return m_pGameNetState; }
    /// The time stamp of every request.
    std::int64_t ServerTime() const { return 0; }

    /// Closes an earlier connection first.
    void ConnectGameServer(const std::string& strAddress, int port);
    void Close();
    /// Queues `call` for the next reply under `recmd`, even when there is no connection to send on. A type name that is
    /// not UTF-8 cannot travel: the request goes to `netError` and then to `call`, without data, at once.
    void SendNetData(int cmd, const std::string& sendTypeName, const Bytes& sendData, int recmd, ReplyCallback call);
    /// `kResident` adds a handler for every reply; any other type queues `call` for one.
    void PushNetCall(int recmd, ReplyCallback call, std::uint8_t nType);
    void PopNetCall(MainNet recmd);
    void ClearResidentAnyData() { m_residentAnyDataDic.clear(); }
    /// Forgets the state, the callbacks and what has arrived. The connection and a running wait go on.
    void DestroyWithData();

    /// One wait serves all requests: each request starts it over, and any reply or connection event ends it.
    void AddNetworkDelayAwait();
    void ClearNetworkDelayAwait();

    void AsyncNetEventCallback(MNet::NetEventCode type, const std::string& eer);
    void AsyncNetDataCallback(MNet::PayloadView data, int cmd, int code, MNet::ErrorParams strParams);
    void SyncNetEventCallback(std::uint8_t code, const std::string& strContent);
    void SyncNetDataCallback(const MNet::Payload& data, int cmd, int code, const MNet::ErrorParams& strParams);

    static void Describe(TypeBuilder<NetworkManager>& type);

private:
    struct NetEvent : IReference {
        std::uint8_t NN_Code = 0;
        std::string NN_Notice;

        void Clear() override;
    };

    void OnFrame() override;
    void OnLateStep() override;
    void OnQuit() override { Close(); }

    void OnApplicationPause(bool paused);
    void ApplyConnectionCode(std::uint8_t code);
    void ReportFailedReply(int cmd, int code, const MNet::ErrorParams& strParams);
    void AnswerOldestRequest(int cmd, const MNet::Payload& data);

    RecordQueue<NetEvent> m_events;
    ReplyQueue m_replies;
    const ReplyQueue::Handler m_replyHandler{this, &NetworkManager::SyncNetDataCallback};
    std::unique_ptr<MNet::NetworkClient> m_pClient;
    std::map<int, Event<const MNet::Payload&>> m_residentAnyDataDic;
    std::map<int, std::deque<ReplyCallback>> m_tempAnyDataDic;

    const Callback<void(bool)> m_pauseHandler{this, &NetworkManager::OnApplicationPause};
    Stopwatch m_stopwatch;
    std::uint32_t m_beginTimerCode = 0;
    bool m_isWaiting = false;
    bool m_stoppedByPause = false;
};

}  // namespace Zarn
