/*
 * Serves files over HTTP from threads of its own, with replies that a test can queue, cut short,
 * stall or release piece by piece. `Accept` runs on one thread and starts a `Serve` thread for
 * each connection, which reads a request, asks `ReplyTo` what to answer, sends it and waits for
 * the next request. The mutex guards the queued replies, the recorded requests, the connections
 * and the count of allowed pieces, which the test's thread shares with the others.
 */
#include "support/FaultyServer.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Shell.h"
#include "platform/base/Files.h"
#include "platform/base/text/Format.h"

namespace Zarn::Testing {
namespace {

bool ReceiveMore(int socket, std::string& received) {
    char block[4096];
    const ssize_t count = recv(socket, block, sizeof block, 0);
    if (count > 0) received.append(block, count);
    return count > 0;
}

std::string Unescaped(std::string path) {
    // Stepping past each decoded character keeps it from being decoded twice: "%2541" becomes
    // "%41" and stays so.
    for (std::size_t at = 0; (at = path.find('%', at)) != path.npos; ++at)
        path.replace(at, 3, 1, static_cast<char>(std::stoi(path.substr(at + 1, 2), nullptr, 16)));
    return path;
}

void SendFile(int socket, const std::filesystem::path& path, off_t size) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // `sendfile` moves `sent` forward itself, so the loop needs no body; it ends when all is sent
    // or when the client has gone.
    for (off_t sent = 0; sent < size && sendfile(socket, file, &sent, size - sent) > 0;) {
    }
    close(file);
}

}  // namespace

FaultyServer::FaultyServer(std::filesystem::path folder) : m_folder(std::move(folder)) {
    m_url = Format("http://127.0.0.1:{0}/", m_listener.port());
    m_acceptor = std::thread([this] { Accept(); });
}

FaultyServer::~FaultyServer() {
    {
        const std::lock_guard lock(m_mutex);
        m_isStopping = true;
    }
    m_pieceAllowed.notify_all();
    m_listener.Stop();
    // Once the acceptor has ended, no connection can be added, so the loop below may walk the map
    // without the lock. Holding the lock there could block a serving thread that needs it, and the
    // join would never return.
    m_acceptor.join();
    for (auto& [socket, thread] : m_connections) {
        shutdown(socket, SHUT_RDWR);
        thread.join();
        // Sockets are closed only here. Closed earlier, a number could be given to a new
        // connection while the map still holds its old thread.
        close(socket);
    }
}

void FaultyServer::AnswerOnce(const std::string& path, Reply reply) {
    const std::lock_guard lock(m_mutex);
    m_replies.emplace(path, std::move(reply));
}

std::vector<std::string> FaultyServer::TakeRequests() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_requests, {});
}

void FaultyServer::SendPiece() {
    {
        const std::lock_guard lock(m_mutex);
        ++m_piecesAllowed;
    }
    m_pieceAllowed.notify_all();
}

int FaultyServer::connectionCount() {
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_connections.size());
}

void FaultyServer::Accept() {
    for (int socket = 0; (socket = m_listener.Accept()) >= 0;) {
        const std::lock_guard lock(m_mutex);
        m_connections[socket] = std::thread([this, socket] { Serve(socket); });
    }
}

FaultyServer::Reply FaultyServer::ReplyTo(const std::string& path, const std::string& body) {
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(body.empty() ? path : path + " " + body);
    // Equal keys keep their order of insertion, so `lower_bound` finds the reply that was queued
    // first.
    if (m_replies.contains(path)) return m_replies.extract(m_replies.lower_bound(path)).mapped();
    return Files::Exists(m_folder / Unescaped(path)) ? Reply{} : Reply{.status = 404, .body = "Not found"};
}

void FaultyServer::Trickle(int socket, const Reply& reply) {
    const std::string body = reply.body.value_or("");
    for (int piece = 0; piece < reply.pieces; ++piece) {
        std::unique_lock lock(m_mutex);
        // Allowed pieces are counted, so a `SendPiece` that comes before this wait is not lost.
        m_pieceAllowed.wait(lock, [&] { return m_piecesAllowed > 0 || m_isStopping; });
        if (m_isStopping) return;
        --m_piecesAllowed;
        lock.unlock();
        // Multiplying before dividing spreads the remainder and leaves no gap: 10 bytes in 3
        // pieces go out as 0 to 3, 3 to 6 and 6 to 10.
        const std::size_t from = body.size() * piece / reply.pieces;
        const std::size_t to = body.size() * (piece + 1) / reply.pieces;
        send(socket, body.data() + from, to - from, 0);
    }
}

void FaultyServer::Serve(int socket) {
    for (std::string received;; received.clear()) {
        while (received.find("\r\n\r\n") == received.npos) {
            if (!ReceiveMore(socket, received)) return;
        }
        const std::size_t bodyStart = received.find("\r\n\r\n") + 4;
        const std::size_t length = received.find("Content-Length:");
        // The name with its colon has 15 characters. If it is absent, `find` gives `npos`, which
        // is not below `bodyStart`, and the body counts as empty.
        const std::size_t bodySize = length < bodyStart ? std::stoul(received.substr(length + 15)) : 0;
        while (received.size() < bodyStart + bodySize) {
            if (!ReceiveMore(socket, received)) return;
        }
        const std::size_t pathStart = received.find('/') + 1;
        const std::string path = received.substr(pathStart, received.find(' ', pathStart) - pathStart);

        const Reply reply = ReplyTo(path, received.substr(bodyStart));
        const std::filesystem::path file = m_folder / Unescaped(path);
        const std::size_t size = reply.body ? reply.body->size() : file_size(file);
        // The header announces the full size whatever is sent now. A cut or stalled body of 10
        // bytes stops after 5, so the client knows that more is due.
        const std::size_t toSend = reply.ending == Reply::Whole ? size : reply.ending == Reply::Trickle ? 0 : size / 2;
        const std::string start = Format("HTTP/1.1 {0} -\r\nContent-Length: {1}\r\n{2}\r\n", reply.status, size,
                                         reply.header.empty() ? "" : reply.header + "\r\n") +
                                  reply.body.value_or("").substr(0, toSend);
        send(socket, start.data(), start.size(), 0);
        if (!reply.body) SendFile(socket, file, static_cast<off_t>(toSend));
        if (reply.ending == Reply::Cut) shutdown(socket, SHUT_RDWR);
        if (reply.ending == Reply::Trickle) Trickle(socket, reply);
    }
}

}  // namespace Zarn::Testing
