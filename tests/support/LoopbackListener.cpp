/*
 * Opens a TCP socket that only this machine can reach, on a port that the system picks, and hands
 * out its connections.
 */
#include "support/LoopbackListener.h"

#include <csignal>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Shell.h"

namespace Zarn::Testing {

LoopbackListener::LoopbackListener(int backlog) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // A client that hangs up early must not end the test with a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // The port is left at zero, which asks the system for a free one; `getsockname` then writes
    // the chosen port back into `address`.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* any = reinterpret_cast<sockaddr*>(&address);
    if (bind(m_socket, any, size) != 0 || listen(m_socket, backlog) != 0 || getsockname(m_socket, any, &size) != 0) {
        // A constructor that throws gets no destructor call, so the socket has to be closed here.
        close(m_socket);
        throw IoError("The test server cannot listen on the loopback address.");
    }
    m_port = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    close(m_socket);
}

void LoopbackListener::SetPatience(int seconds) const {
    const timeval patience{.tv_sec = seconds};
    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
}

int LoopbackListener::Accept() const {
    const int connection = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return -1;
    const int on = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return connection;
}

void LoopbackListener::Stop() const {
    // Shutting down wakes a thread that waits in `accept4`, and the descriptor stays reserved
    // until the destructor closes it.
    shutdown(m_socket, SHUT_RDWR);
}

}  // namespace Zarn::Testing
