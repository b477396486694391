/*
 * Plays the far end of one connection at a time: Accept takes a client, Write and Read move raw
 * bytes, and HangUp closes. Reply and Failure fill an envelope, which FrameOf turns into bytes
 * that are ready for Write.
 */
#include "support/RawPeer.h"

#include <sys/socket.h>
#include <unistd.h>

#include "net/protocol/Parser.h"

namespace Zarn::Testing {
namespace {

std::string FrameOf(const Protos::Msg& envelope) {
    return std::string(AsText(DB::Parser::MakeHeadData(*DB::Parser::GetDataByProto(&envelope))));
}

}  // namespace

RawPeer::RawPeer() {
    m_listener.SetPatience(30);
}

RawPeer::~RawPeer() {
    HangUp();
}

void RawPeer::Accept() {
    HangUp();
    m_connection = m_listener.Accept();
    if (m_connection < 0) throw IoError("Nobody connected.");
}

void RawPeer::Write(std::string_view bytes) const {
    // Without MSG_NOSIGNAL, writing to a side that has closed would raise SIGPIPE and end the test
    // program.
    send(m_connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string RawPeer::Read(std::size_t count) const {
    std::string bytes(count, 0);
    // MSG_WAITALL waits for the full count: asked for 10 bytes when 4 come before the close, Read
    // gives those 4.
    const ssize_t received = recv(m_connection, bytes.data(), count, MSG_WAITALL);
    if (received < 0 && errno == EAGAIN) throw IoError("Nothing arrived.");
    return bytes.substr(0, std::max<ssize_t>(received, 0));
}

void RawPeer::HangUp() {
    // The exchange leaves -1 behind, so a second call closes nothing.
    if (m_connection >= 0) close(std::exchange(m_connection, -1));
}

std::string RawPeer::Reply(int cmd, std::string_view payload) {
    Protos::Msg envelope;
    envelope.set_cmd(cmd);
    envelope.set_code(Protos::kSuccessCode);
    envelope.mutable_msgdata()->set_value(std::string(payload));
    return FrameOf(envelope);
}

std::string RawPeer::Failure(int cmd, int code, const std::vector<std::string>& params) {
    Protos::Msg envelope;
    envelope.set_cmd(cmd);
    envelope.set_code(code);
    envelope.mutable_param()->Assign(params.begin(), params.end());
    return FrameOf(envelope);
}

}  // namespace Zarn::Testing
