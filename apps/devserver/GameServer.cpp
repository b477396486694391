/*
 * Answers framed game requests over TCP. The Listener accepts connections and gives each a
 * Session, which turns bytes into frames, frames into replies through ReplyTo, and sends those
 * before it reads again. All of this, the log calls included, runs on the listener's one thread,
 * so sessions need no locks. A Session lives as long as a pending operation holds a pointer to it.
 */
#include "devserver/GameServer.h"

#include <array>
#include <thread>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "devserver/HttpServer.h"
#include "net/protocol/MainNet.h"
#include "net/protocol/Parser.h"
#include "net/socket/RecvBuffer.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"

namespace Zarn::DevServer {
namespace {

using asio::ip::tcp;
using LogLine = Callback<void(const std::string&)>;

constexpr const char* kCommandList =
    "add item Sword 1\tGives an item\tAdd item\n"
    "add attr 103,100\tRaises an attribute\tAdd attribute\n"
    "fail 501 3\tAnswers with an error code\tError reply\n";

// The first word is the "@cmd" that stands before a command, so "@cmd fail 501 3" splits into four
// words and gives code 501 with the one parameter "3". "@cmd fail" has too few words and gets the
// empty GmRs.
void RunDebugCommand(const std::string& command, Protos::Msg& reply) {
    const std::vector<std::string_view> words = Strings::Split(command, ' ');
    if (words.size() < 3 || words[1] != "fail") {
        reply.mutable_msgdata()->PackFrom(Protos::Main::GmRs());
        return;
    }
    reply.set_code(Strings::ParseInt(words[2]));
    for (std::size_t word = 3; word < words.size(); ++word) reply.add_param(std::string(words[word]));
}

Protos::Msg ReplyTo(const Protos::Msg& request, const LogLine& log) {
    Protos::Msg reply;
    // Command 1009 is answered as 1010. The sum is taken in long long, since the largest int plus
    // one would overflow.
    reply.set_cmd(static_cast<int>(request.cmd() + 1LL));
    reply.set_code(Protos::kSuccessCode);
    std::string detail;
    // A kRun request whose payload is no GmRq goes on to the echo below.
    if (Protos::Main::GmRq command; request.cmd() == GmCommand::kRun && request.msgdata().UnpackTo(&command)) {
        detail = " " + Strings::Replace(command.cmd(), "\n", " ");
        RunDebugCommand(command.cmd(), reply);
    } else if (request.cmd() == GmCommand::kList) {
        Protos::Main::GmListRs list;
        list.set_gmlist(kCommandList);
        reply.mutable_msgdata()->PackFrom(list);
    } else {
        *reply.mutable_msgdata() = request.msgdata();
    }
    if (log) log(Format("GAME {0}{1} {2}", request.cmd(), detail, reply.code()));
    return reply;
}

/// Reads, answers what that completed, and reads again. It ends with the connection, or at the first bad frame.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, LogLine log) : m_socket(std::move(socket)), m_log(std::move(log)) {
        m_frames.SetRecvOverCallback({this, &Session::Answer});
    }

    void Read() {
        // Read comes again only from the end of the write, so this does not take the bytes away
        // while they are being sent.
        m_replies.clear();
        m_socket.async_read_some(asio::buffer(m_received),
                                 [self = shared_from_this()](const auto& error, std::size_t count) {
                                     if (!error) self->Handle({self->m_received.data(), count});
                                 });
    }

private:
    void Handle(std::string_view bytes) {
        try {
            m_frames.RecvByte(bytes);
        } catch (const Error& error) {
            if (m_log) m_log(Format("GAME closing: {0}", error.what()));
            // No new operation is begun, so the last pointer to the session goes and the
            // connection closes.
            return;
        }
        // Bytes that complete no frame leave m_replies empty; the write then ends without an error
        // and reading goes on.
        asio::async_write(m_socket, asio::buffer(m_replies),
                          [self = shared_from_this()](const auto& error, std::size_t) {
                              if (!error) self->Read();
                          });
    }

    void Answer(std::string_view frame) {
        const Protos::Msg reply = ReplyTo(DB::Parser::DataNetProto(frame), m_log);
        m_replies += AsText(DB::Parser::MakeHeadData(*DB::Parser::GetDataByProto(&reply)));
    }

    tcp::socket m_socket;
    LogLine m_log;
    MNet::RecvBuffer m_frames{MNet::RecvBuffer::kLengthBytes};
    std::array<char, 8192> m_received{};
    std::string m_replies;
};

}  // namespace

class GameServer::Listener {
public:
    // The port must lie in 0 to 65535, which main checks: the cast would turn 65536 into 0. For
    // port 0, m_port gets the number that the system chose, read back from the acceptor.
    Listener(int port, LogLine log)
        : m_acceptor(m_io, {asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(port)}),
          m_port(m_acceptor.local_endpoint().port()),
          m_log(std::move(log)) {
        // The accept must be queued before the thread starts, since run() returns as soon as it
        // has no work.
        Accept();
        m_thread = std::thread([this] { m_io.run(); });
    }

    ~Listener() {
        // The pending accept would otherwise keep run() going, and the join would not end.
        m_io.stop();
        m_thread.join();
    }

    int port() const { return m_port; }

private:
    void Accept() {
        m_acceptor.async_accept([this](const auto& error, tcp::socket socket) {
            if (!error) std::make_shared<Session>(std::move(socket), m_log)->Read();
            Accept();
        });
    }

    asio::io_context m_io{1};
    tcp::acceptor m_acceptor;
    int m_port;
    LogLine m_log;
    std::thread m_thread;
};

GameServer::GameServer(int port, LogLine log) try : m_listener(std::make_unique<Listener>(port, std::move(log))) {
} catch (const std::system_error& error) {
    const bool isTaken = error.code() == asio::error::address_in_use;
    throw IoError(Format("port {0}: {1}", port, isTaken ? kPortTaken : error.code().message()));
}

// Defined here, where Listener is complete, because unique_ptr must be able to delete it.
GameServer::~GameServer() = default;

int GameServer::port() const {
    return m_listener->port();
}

}  // namespace Zarn::DevServer
