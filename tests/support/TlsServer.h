#pragma once

#include <memory>
#include <string>
#include <thread>

#include <openssl/types.h>

#include "support/LoopbackListener.h"

namespace Zarn::Testing {

/// A web server on the loopback address that speaks TLS with a self-signed certificate made when it starts. Whoever
/// accepts that certificate gets `body` for any path.
class TlsServer {
public:
    explicit TlsServer(std::string body);
    ~TlsServer();

    /// Ends in "/".
    const std::string& url() const { return m_url; }

private:
    void Accept();
    void Serve(int socket);

    std::string m_body;
    std::string m_url;
    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> m_context;
    LoopbackListener m_listener;
    std::thread m_acceptor;
};

}  // namespace Zarn::Testing
