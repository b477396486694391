#include "net/NetworkManager.h"

#include "content/config/ConfigMgr.h"
#include "core/NotifyObserver.h"
#include "core/scheduling/TimerMgr.h"
#include "core/singleton/GameSingletonGroup.h"
#include "core/tools/Tools.h"
#include "net/protocol/Parser.h"
#include "platform/base/Log.h"
#include "platform/base/maths/Maths.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

using enum NetworkManager::GameNetState;
using enum MNet::NetEventCode;

void NetworkManager::NetEvent::Clear() {
    NN_Code = 0;
    NN_Notice.clear();
}

void NetworkManager::ConnectGameServer(const std::string& strAddress, int port) {
    // Whatever the earlier connection still has to say of its state would be taken for the new one's.
    Close();
    m_events.Clear();

    Log::Info(Format("开始连接服务器：{0}:{1}", Tools::ForChangeKeyWord(strAddress), port));
    m_pClient = std::make_unique<MNet::NetworkClient>();
    m_pClient->SetClientEventCallback({this, &NetworkManager::AsyncNetEventCallback});
    m_pClient->SetClientRecvCallback({this, &NetworkManager::AsyncNetDataCallback});
    m_pClient->SetClientRecvBatchCallback(
        {this, [this](bool begins) { begins ? m_replies.Hold() : m_replies.Publish(); }});
    m_pClient->ConnectServer(strAddress, port);
    const int timeoutMs = Maths::ToInt((maxWaitTime - 1) * 1000);
    m_pClient->tcpClient()->SetTimeouts(timeoutMs, timeoutMs);
    AddNetworkDelayAwait();
}

void NetworkManager::Close() {
    m_pClient.reset();
}

void NetworkManager::SendNetData(int cmd, const std::string& sendTypeName, const Bytes& sendData, int recmd,
                                 ReplyCallback call) {
    if (Strings::ToValidUtf8(sendTypeName) != sendTypeName) {
        // A server drops an envelope whose text is not UTF-8 unanswered, so the request would only time out.
        const std::string text = Format("[cmd={0}] The payload's type name is not UTF-8, so nothing was sent.", cmd);
        Log::Error(text);
        if (netError) Guarded([&] { netError(text, 0); });
        if (call) Guarded([&] { call(std::nullopt); });
        return;
    }
    const Bytes envelope = DB::Parser::ProtoNetData(cmd, sendData, sendTypeName, ServerTime());
    PushNetCall(recmd, std::move(call), 0);
    if (!m_pClient) return;
    m_pClient->SendMessage(envelope);
    AddNetworkDelayAwait();
}

void NetworkManager::PushNetCall(int recmd, ReplyCallback call, std::uint8_t nType) {
    // One whose receiver has gone still takes its turn, or the replies after its own would go to the wrong requests.
    if (!call.target()) return;
    if (nType == kResident) return m_residentAnyDataDic[recmd].Add(call);
    m_tempAnyDataDic[recmd].push_back(std::move(call));
}

void NetworkManager::PopNetCall(MainNet recmd) {
    m_residentAnyDataDic.erase(static_cast<int>(recmd));
    m_tempAnyDataDic.erase(static_cast<int>(recmd));
}

void NetworkManager::DestroyWithData() {
    m_pGameNetState = GNS_None;
    m_events.Clear();
    m_replies.Clear();
    m_residentAnyDataDic.clear();
    m_tempAnyDataDic.clear();
}

void NetworkManager::AddNetworkDelayAwait() {
    TimerMgr& timers = TimerMgr::Inst();
    timers.PopTimer(m_beginTimerCode);
    m_stopwatch.Restart();
    m_stoppedByPause = false;
    if (!std::exchange(m_isWaiting, true)) GameSingletonGroup::onApplicationPause.Add(m_pauseHandler);
    m_beginTimerCode = timers.PushOnceTimer(waitMaskDelay, {this, [this] {
                                                                if (beginSend) beginSend();
                                                            }});
    if (setNetMask) setNetMask(true);
}

void NetworkManager::ClearNetworkDelayAwait() {
    if (std::exchange(m_isWaiting, false)) {
        GameSingletonGroup::onApplicationPause.Remove(m_pauseHandler);
        m_stopwatch.Stop();
        m_stoppedByPause = false;
        TimerMgr::Inst().PopTimer(m_beginTimerCode);
    }
    if (endSend) endSend(NetworkState::good);
    if (setNetMask) setNetMask(false);
}

void NetworkManager::OnApplicationPause(bool paused) {
    if (paused && m_stopwatch.IsRunning()) {
        m_stopwatch.Stop();
        m_stoppedByPause = true;
    } else if (!paused && std::exchange(m_stoppedByPause, false)) {
        m_stopwatch.Start();
    }
}

void NetworkManager::OnLateStep() {
    if (!m_stopwatch.IsRunning() || m_stopwatch.ElapsedSeconds() <= maxWaitTime) return;
    m_stopwatch.Reset();
    onConnectStateChanged(static_cast<int>(NEC_CONNECT_TIMEOUT));
}

void NetworkManager::AsyncNetEventCallback(MNet::NetEventCode type, const std::string& eer) {
    auto event = ReferencePool::Acquire<NetEvent>();
    event->NN_Code = static_cast<std::uint8_t>(type);
    event->NN_Notice = eer;
    m_events.Push(std::move(event));
}

void NetworkManager::AsyncNetDataCallback(MNet::PayloadView data, int cmd, int code, MNet::ErrorParams strParams) {
    m_replies.Push(data, cmd, code, std::move(strParams));
}

void NetworkManager::OnFrame() {
    // Collected in this order, a reply never overtakes the event of the connect that it came through.
    m_replies.Collect();
    m_events.Collect();
    m_events.Drain([this](const NetEvent& event) { SyncNetEventCallback(event.NN_Code, event.NN_Notice); });
    m_replies.Drain(m_replyHandler);
}

void NetworkManager::SyncNetEventCallback(std::uint8_t code, const std::string&) {
    ApplyConnectionCode(code);
    ClearNetworkDelayAwait();
    onConnectStateChanged(code);
}

void NetworkManager::ApplyConnectionCode(std::uint8_t code) {
    switch (const auto event = static_cast<MNet::NetEventCode>(code)) {
        case NEC_CONNECT_SUCCESS: {
            const bool again = m_pGameNetState == GNS_Exit;
            m_pGameNetState = again ? GNS_Reconnect : GNS_Connect;
            NotifyObserver::Inst().Notify(again ? NotifyObserver::Notify_Anew_Connect_Success
                                                : NotifyObserver::Notify_First_Connect_Success);
            return Log::Info("连接服务器 成功");
        }
        case NEC_DISCONNECTION:
        case NEC_DISCONNECTION_PAUSE:
            m_pGameNetState = event == NEC_DISCONNECTION ? GNS_None : GNS_Exit;
            return Log::Info("与服务器断开连接");
        case NEC_SEND_TIMEOUT: return Log::Info("发送消息超时");
        case NEC_CONNECT_TIMEOUT:
        case NEC_CONNECT_RECOVER: return;
        default: return Log::Error(Format("NetErrorCode:{0}", code));
    }
}

// Each step has its own guard: if a failure kept this reply from its request, every later reply of the command
// would go to the wrong one.
void NetworkManager::SyncNetDataCallback(const MNet::Payload& data, int cmd, int code,
                                         const MNet::ErrorParams& strParams) {
    if (!data) Guarded([&] { ReportFailedReply(cmd, code, strParams); });
    if (const auto handlers = m_residentAnyDataDic.find(cmd); handlers != m_residentAnyDataDic.end())
        Guarded([&] { handlers->second(data); });
    Guarded([&] { AnswerOldestRequest(cmd, data); });
    ClearNetworkDelayAwait();
}

void NetworkManager::ReportFailedReply(int cmd, int code, const MNet::ErrorParams& strParams) {
    const std::string heading = Format("[cmd={0}] errCode:{1}", cmd, code);
    std::string text = ConfigMgr::Inst().errorCode()->GetErrorByID(code);
    try {
        if (strParams) text = FormatList(text, std::vector<FormatArgument>(strParams->begin(), strParams->end()));
        Log::Error(heading + text);
    } catch (const FormatError& error) {
        Log::Error(
            Format("[NetworkMgr - ERROR] (Command:{0}) ErrorCode:{1} 's param error{2}", cmd, code, ErrorText(error)));
    }
    if (netError) netError(text.empty() ? heading : text, code);
}

void NetworkManager::AnswerOldestRequest(int cmd, const MNet::Payload& data) {
    const auto waiting = m_tempAnyDataDic.find(cmd);
    if (waiting == m_tempAnyDataDic.end() || waiting->second.empty()) return;
    const ReplyCallback call = std::move(waiting->second.front());
    waiting->second.pop_front();
    call(data);
}

void NetworkManager::Describe(TypeBuilder<NetworkManager>& type) {
    using T = NetworkManager;
    DescribeSingleton(type)
        .Field("m_pGameNetState", &T::m_pGameNetState)
        .Field("maxWaitTime", &T::maxWaitTime)
        .Field("waitMaskDelay", &T::waitMaskDelay)
        .Field("netDelay", &T::netDelay)
        .Field("netError", &T::netError)
        .Field("beginSend", &T::beginSend)
        .Field("endSend", &T::endSend)
        .Field("setNetMask", &T::setNetMask)
        .Property("gameNetState", &T::gameNetState)
        .Property("ServerTime", &T::ServerTime)
        .Method("ConnectGameServer", &T::ConnectGameServer)
        .Method("Close", &T::Close)
        .Method("PushNetCall", &T::PushNetCall)
        .Method("PopNetCall", &T::PopNetCall)
        .Method("ClearResidentAnyData", &T::ClearResidentAnyData)
        .Method("DestroyWithData", &T::DestroyWithData)
        .Method("AddNetworkDelayAwait", &T::AddNetworkDelayAwait)
        .Method("ClearNetworkDelayAwait", &T::ClearNetworkDelayAwait)
        .Method("SyncNetEventCallback", &T::SyncNetEventCallback)
        .Method("SyncNetDataCallback", &T::SyncNetDataCallback);
    type.Method("SendNetData", &T::SendNetData).Defaults(nullptr);
    type.Field("onConnectStateChanged", &T::onConnectStateChanged).AnyThread();
}

}  // namespace Zarn
