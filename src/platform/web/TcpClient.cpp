/*
 * Runs TCP connections with asio on one shared socket thread. Public calls post their work to that
 * thread, which is why buffers and the listener need no lock; only two atomic flags are read from
 * outside. A connection goes through resolving, connecting and then reads and writes, and each
 * outcome is reported to the listener. Closing drops the listener first and shuts the socket once
 * the gathered bytes have been written.
 */
#include "platform/web/TcpClient.h"

#include <array>
#include <thread>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include "platform/base/Log.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {
namespace {

using asio::ip::tcp;

constexpr std::size_t kReceiveBytes = 8192;
constexpr std::size_t kPortCount = 65536;

/// The thread on which every socket works.
class SocketThread : public EngineService {
public:
    ~SocketThread() override {
        // Behind what is queued, so that last sends and closes still happen.
        asio::post(m_io, [this] { m_io.stop(); });
        // The thread must have finished before m_io is destroyed, and destroying a std::thread
        // that is still joinable would end the process.
        m_thread.join();
    }

    asio::io_context& io() { return m_io; }

private:
    // The order of these members matters: the thread uses the context as soon as it is
    // constructed, so it comes last.
    asio::io_context m_io{1};
    // Without this guard run() would return whenever no socket has work pending.
    asio::executor_work_guard<asio::io_context::executor_type> m_keepRunning{m_io.get_executor()};
    std::thread m_thread{[this] {
        // An exception from a handler leaves run(), so it is entered again for the other sockets;
        // a stop makes it return normally, and the loop ends.
        while (!Guarded([this] { m_io.run(); }, LogKind::Exception)) {
        }
    }};
};

SocketError ToSocketError(const asio::error_code& error) {
    return error ? SocketError{error.value(), "SocketError: " + error.message()} : SocketError{};
}

/// Except for the two flags, its state is touched on the socket thread only.
class AsioClient final : public TcpClient, public std::enable_shared_from_this<AsioClient> {
public:
    explicit AsioClient(asio::io_context& io) : m_io(io) {}

    void Connect(const std::string& host, int port, std::shared_ptr<Listener> listener) override {
        // Checked on the caller's thread, before anything is posted, so a bad port fails in the
        // call itself and not in a report.
        const std::string service = std::to_string(CheckIndex(port, kPortCount));
        Post([this, host, service, listener] {
            m_listener = listener;
            m_resolver.async_resolve(tcp::v4(), host, service,
                                     [self = shared_from_this()](const auto& error, const auto& endpoints) {
                                         self->OnResolved(error, endpoints);
                                     });
        });
    }

    // Close sets m_isClosed on the calling thread, so this turns false at once, even while the
    // last bytes are still being written.
    bool IsConnected() const override { return m_isConnected && !m_isClosed; }

    void Receive() override {
        // From a listener's callback the read starts directly; from another thread it is posted.
        // Reads share m_received, so the next one should start only after OnReceived has used the
        // bytes of the last.
        if (!m_io.get_executor().running_in_this_thread()) return Post([this] { Receive(); });
        m_socket.async_read_some(
            asio::buffer(m_received),
            [self = shared_from_this()](const auto& error, std::size_t count) { self->OnRead(error, count); });
    }

    void Send(const Bytes& bytes) override {
        // The lambda holds its own copy of the bytes, so the caller may change or free its buffer
        // right after the call.
        Post([this, bytes] {
            m_waiting.insert(m_waiting.end(), bytes.begin(), bytes.end());
            Flush();
        });
    }

    void SetTimeouts(int /*receiveMs*/, int sendMs) override {
        Post([=, this] {
            // A negative value becomes 0, which leaves the time-out to the system. Before the
            // connection stands, the value is only stored, and OnConnected applies it.
            m_sendMs = std::max(sendMs, 0);
            if (m_isConnected) ApplyOptions();
        });
    }

    void Close() override {
        m_isClosed = true;
        Post([this] {
            m_isClosing = true;
            // From here on nothing more is reported. The callbacks test for the missing listener
            // or for m_isClosing.
            m_listener = nullptr;
            m_resolver.cancel();
            Flush();
        });
    }

private:
    template <class F>
    void Post(F work) {
        // The shared pointer keeps the client alive until the work has run, which is why the
        // posted lambdas can capture a plain `this`. Work posted from one thread runs in the order
        // it was posted, and Send relies on that for the order of its bytes.
        asio::post(m_io, [self = shared_from_this(), work = std::move(work)] { work(); });
    }

    void OnResolved(const asio::error_code& error, const tcp::resolver::results_type& endpoints) {
        if (error || m_isClosing) return OnConnected(error);
        asio::async_connect(m_socket, endpoints, [self = shared_from_this()](const auto& failure, const auto&) {
            self->OnConnected(failure);
        });
    }

    void OnConnected(const asio::error_code& error) {
        // Must come first: after Close the listener is null, and the call below would dereference
        // it.
        if (m_isClosing) return;
        asio::error_code peerIsGone;
        // A peer can reset the connection between the connect and this handler. The socket then
        // has no remote end, and IsConnected stays false although no error is reported.
        m_socket.remote_endpoint(peerIsGone);
        m_isConnected = !error && !peerIsGone;
        if (m_isConnected) ApplyOptions();
        m_listener->OnConnectDone(ToSocketError(error));
    }

    void ApplyOptions() {
        asio::error_code ignored;
        // Small sends go out at once instead of waiting to be joined with later ones.
        m_socket.set_option(tcp::no_delay(true), ignored);
        setsockopt(m_socket.native_handle(), IPPROTO_TCP, TCP_USER_TIMEOUT, &m_sendMs, sizeof m_sendMs);
    }

    void OnRead(const asio::error_code& error, std::size_t count) {
        // The end of the stream counts as an error here and ends the connection, but the listener
        // gets it as no bytes without an error.
        if (error) m_isConnected = false;
        if (m_listener)
            m_listener->OnReceived({m_received.data(), count},
                                   error == asio::error::eof ? SocketError{} : ToSocketError(error));
    }

    /// One write at a time, of everything that has gathered meanwhile; the close comes after the last.
    void Flush() {
        // A filled m_writing marks a write under way, and asio reads from it until OnWritten, so
        // it must not be touched before then. If B and C are sent while A is being written, they
        // gather in m_waiting and go out together as one write.
        if (!m_writing.empty()) return;
        if (m_waiting.empty()) {
            if (m_isClosing) ShutDown();
            return;
        }
        m_writing.swap(m_waiting);
        asio::async_write(m_socket, asio::buffer(m_writing),
                          [self = shared_from_this()](const auto& error, std::size_t) { self->OnWritten(error); });
    }

    void OnWritten(const asio::error_code& error) {
        // Cleared first, or Flush would take the finished write for one under way. After an error
        // the gathered bytes are dropped, so that Flush can go on to a requested close. OnSent
        // thus reports a write, which may cover several sends.
        m_writing.clear();
        if (error) m_waiting.clear();
        if (m_listener) m_listener->OnSent(ToSocketError(error));
        Flush();
    }

    void ShutDown() {
        asio::error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_both, ignored);
        m_socket.close(ignored);
    }

    asio::io_context& m_io;
    tcp::resolver m_resolver{m_io};
    tcp::socket m_socket{m_io};
    std::shared_ptr<Listener> m_listener;
    std::array<char, kReceiveBytes> m_received{};
    Bytes m_waiting;
    Bytes m_writing;
    int m_sendMs = 0;
    bool m_isClosing = false;
    // Written on the socket thread or by Close, and read by IsConnected on other threads, hence
    // atomic.
    std::atomic<bool> m_isConnected{false};
    std::atomic<bool> m_isClosed{false};
};

}  // namespace

std::shared_ptr<TcpClient> TcpClient::Create() {
    // It has to be owned by a shared pointer from the start, as every posted call uses
    // shared_from_this.
    return std::make_shared<AsioClient>(Engine::Service<SocketThread>().io());
}

}  // namespace Zarn::Platform
