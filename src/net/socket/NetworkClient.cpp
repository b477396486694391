/*
 * Connects the game's three callbacks to the socket layer. Outgoing envelopes get their head and
 * go to `Send`; incoming frames are decoded in `RecvDataCallback` and handed on as payload or
 * error, and socket events are looked up in a table that decides what is printed and which code is
 * passed on. The setters, the hooks and `Close` share the base class's lock. `Close` drops the
 * callbacks, so they are set after it and before `ConnectServer`.
 */
#include "net/socket/NetworkClient.h"

#include <cstdio>

#include "net/protocol/Parser.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"

namespace Zarn::MNet {
namespace {

using enum Network::NetEventMsg;
using enum NetEventCode;

// What one socket event causes. A null line prints nothing, and an empty `passedOn` keeps the
// event from the game.
struct EventHandling {
    Network::NetEventMsg event;
    const char* consoleLine;  ///< "{0}" is the error's text.
    std::optional<NetEventCode> passedOn;
};

constexpr const char* kErrorLine = "【Netwrok - ConnectServer】Error : {0}";
constexpr const char* kLostLine = "error 断开";
// An event without a row is ignored. A failed frame and a failed send are printed only, so neither
// counts as a disconnection by itself.
constexpr EventHandling kEventHandling[] = {
    {NEM_Connect_Success, nullptr, NEC_CONNECT_SUCCESS},
    {NEM_Connect_Instable_Labeling, nullptr, NEC_SEND_TIMEOUT},
    {NEM_Connect_Instable_TearLabel, nullptr, NEC_CONNECT_RECOVER},
    {NEM_Error_Net_Connect_Exception, "【Netwrok - ConnectServer】Error: {0}", NEC_DISCONNECTION},
    {NEM_Error_Net_Reconnect_Time_Max, "error max", NEC_DISCONNECTION},
    {NEM_Error_Net_SocketException, kErrorLine, NEC_DISCONNECTION},
    {NEM_Error_Net_RecvByte, kErrorLine, std::nullopt},
    {NEM_ERROR_Net_Recv_Disconnection, kLostLine, NEC_DISCONNECTION},
    {NEM_ERROR_Net_RecvNext_Disconnection, kLostLine, NEC_DISCONNECTION},
    {NEM_ERROR_Net_Send_Disconnection, kLostLine, NEC_DISCONNECTION},
    {NEM_ERROR_Net_SendNext_Disconnection, kLostLine, NEC_DISCONNECTION},
    {NEM_ERROR_Net_EndSend_Disconnection, kErrorLine, std::nullopt},
};

void PrintLine(const std::string& line) {
    // Flushed at once, since standard output is often buffered when it goes to a file or a pipe.
    std::puts(line.c_str());
    std::fflush(stdout);
}

}  // namespace

void NetworkClient::SetClientRecvCallback(RecvNetCallback call) {
    // The hooks read this field on the socket thread under the same lock, so a change waits for a
    // running hook to finish.
    const auto lock = Lock();
    m_pRecvNetDataCallback = std::move(call);
}

void NetworkClient::SetClientRecvBatchCallback(RecvBatchNetCallback call) {
    const auto lock = Lock();
    m_pRecvBatchCallback = std::move(call);
}

void NetworkClient::SetClientEventCallback(DelegateNetEventCallback call) {
    const auto lock = Lock();
    m_pEventCallback = std::move(call);
}

void NetworkClient::ConnectServer(std::string address, int port) {
    const auto lock = Lock();
    // An explicit connect starts with the full number of attempts, whatever earlier ones used up.
    ResetConnectTimes();
    m_sAddress = std::move(address);
    m_nPort = port;
    ConnectToService();
}

void NetworkClient::ContinueConnectServer() {
    const auto lock = Lock();
    Close();
    // Address and port survive `Close`, but the callbacks do not: replies and events reach nobody
    // until they are set again.
    ConnectServer(m_sAddress, m_nPort);
}

void NetworkClient::SendMessage(const Bytes& data) {
    Send(DB::Parser::MakeHeadData(data));
}

void NetworkClient::Close() {
    const auto lock = Lock();
    m_pEventCallback = nullptr;
    m_pRecvNetDataCallback = nullptr;
    m_pRecvBatchCallback = nullptr;
    Network::Close();
}

void NetworkClient::TimerOutCall() {
    const auto lock = Lock();
    // Calls the hook directly, not through `ReportError`, so the flag is set even when nothing is
    // connected. The game receives `NEC_SEND_TIMEOUT`.
    notifyCallback(NetEventType::NCT_Event, NEM_Connect_Instable_Labeling, 0, "");
}

bool NetworkClient::isNetInstable() const {
    const auto lock = Lock();
    return m_bNetInstable;
}

void NetworkClient::ReconnectToServeice() {
    // The base version on purpose: the override would drop the callbacks, and the game would never
    // hear how the retry ended.
    Network::Close();
    ConnectToService();
    // The number includes the first connect, so the first retry after `ConnectServer` logs 2.
    Log::Info(Format("重新连接 {0}次", ReconnectTimes()));
}

void NetworkClient::RecvDataCallback(std::string_view datas) {
    // Must outlive the callback below, because `data` only points into it. An exception from
    // decoding or from the callback is caught by `HandleFrame`.
    const Protos::Msg reply = DB::Parser::DataNetProto(datas);
    PayloadView data;
    ErrorParams param;
    if (reply.code() == Protos::kSuccessCode) {
        // A success without a payload is not passed on at all.
        if (!reply.has_msgdata()) return;
        data = reply.msgdata().value();
    } else {
        PrintLine(Format("[Net Error] Code({0}):{1}", reply.cmd(), reply.code()));
        // `param` stays empty for a failure without strings, so a present list has at least one
        // entry.
        if (!reply.param().empty()) param.emplace();
        for (const std::string& text : reply.param()) param->push_back(Strings::ToValidUtf8(text));
    }
    if (m_pRecvNetDataCallback) m_pRecvNetDataCallback(data, reply.cmd(), reply.code(), std::move(param));
}

void NetworkClient::RecvBatchCallback(bool begins) {
    if (m_pRecvBatchCallback) m_pRecvBatchCallback(begins);
}

void NetworkClient::notifyCallback(NetEventType, NetEventMsg pEventMsg, int, const std::string& err) {
    // Set before the callback runs, so the game already sees `isNetInstable` as true from inside
    // it.
    if (pEventMsg == NEM_Connect_Instable_Labeling) m_bNetInstable = true;
    for (const EventHandling& handling : kEventHandling) {
        if (handling.event != pEventMsg) continue;
        if (handling.consoleLine) PrintLine(Format(handling.consoleLine, err));
        if (handling.passedOn && m_pEventCallback) m_pEventCallback(*handling.passedOn, "");
    }
}

}  // namespace Zarn::MNet
