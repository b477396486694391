#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Bytes.h"

namespace Zarn::Platform {

struct SocketError {
    int code = 0;  ///< 0 for no error.
    std::string text;

    explicit operator bool() const { return code != 0; }
};

/// One TCP connection over IPv4. Any thread may call it. It reports on the socket thread, one call at a time.
class TcpClient {
public:
    class Listener {
    public:
        virtual ~Listener() = default;

        /// Even without an error the peer may have gone already; `IsConnected` tells.
        virtual void OnConnectDone(const SocketError& error) = 0;
        /// Without an error, no bytes mean that the peer has closed the connection. They are valid during the call.
        virtual void OnReceived(std::string_view bytes, const SocketError& error) = 0;
        virtual void OnSent(const SocketError& error) = 0;
    };

    /// The first call, which starts the socket thread, belongs to the main thread.
    static std::shared_ptr<TcpClient> Create();
    virtual ~TcpClient() = default;

    /// Once per client. `host` is a name or an address; a port outside 0 to 65535 is out of range.
    virtual void Connect(const std::string& host, int port, std::shared_ptr<Listener> listener) = 0;
    virtual bool IsConnected() const = 0;
    /// Starts one receive, of up to 8192 bytes.
    virtual void Receive() = 0;
    /// What is sent arrives whole and in the order of the calls.
    virtual void Send(const Bytes& bytes) = 0;
    /// The connection fails when sent bytes stay unacknowledged for `sendMs`. Reads wait without blocking, so no
    /// receive time-out applies to them: `receiveMs` is taken and ignored, and a quiet peer never ends the connection.
    virtual void SetTimeouts(int receiveMs, int sendMs) = 0;
    /// Returns at once; what was sent before still goes out. A report that is under way may yet arrive.
    virtual void Close() = 0;
};

}  // namespace Zarn::Platform
