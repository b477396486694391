/*
 * Serves one fixed body over TLS from a thread of its own. The constructor makes the certificate
 * and context, and starts the thread last, when everything the thread uses exists. Accept then
 * passes each connection to Serve, which does the handshake, reads the request's head and replies,
 * until the destructor stops the listener.
 */
#include "support/TlsServer.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Shell.h"
#include "platform/base/text/Format.h"

namespace Zarn::Testing {
namespace {

constexpr long kValidSeconds = 24 * 60 * 60;

template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* value) { Free(value); })>;

void Check(bool succeeded) {
    if (!succeeded) throw IoError("The test certificate cannot be made.");
}

/// A certificate for 127.0.0.1, signed by its own key, as a client meets it: with no authority that vouches for it.
std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> SelfSignedContext() {
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> certificate(X509_new());
    Check(key && certificate);
    // The field counts from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidSeconds);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, as the certificate is signed by its own key.
    X509_set_issuer_name(certificate.get(), name);
    // Clients look for an address among the alternative names, as an IP entry, and the common name
    // alone may not satisfy them.
    const Owned<X509_EXTENSION, X509_EXTENSION_free> alternative(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"));
    Check(alternative && X509_add_ext(certificate.get(), alternative.get(), -1));
    // Signing comes last, since the signature covers all the fields set above. It returns the
    // signature's length, hence the comparison with 0.
    Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0);

    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
    // The context takes references of its own to the certificate and key, so they outlast the
    // local owners.
    Check(context && SSL_CTX_use_certificate(context.get(), certificate.get()) &&
          SSL_CTX_use_PrivateKey(context.get(), key.get()));
    return context;
}

}  // namespace

TlsServer::TlsServer(std::string body) : m_body(std::move(body)), m_context(SelfSignedContext()) {
    m_url = Format("https://127.0.0.1:{0}/", m_listener.port());
    m_acceptor = std::thread([this] { Accept(); });
}

TlsServer::~TlsServer() {
    // Stopping makes the listener's Accept give a negative value, which ends the loop; without it
    // the join would never return.
    m_listener.Stop();
    m_acceptor.join();
}

void TlsServer::Accept() {
    // One connection at a time is enough for the client under test, and a failed handshake ends its connection.
    for (int socket = 0; (socket = m_listener.Accept()) >= 0;) {
        Serve(socket);
        // SSL_set_fd does not hand over the socket, so it is closed here whichever way Serve
        // returned.
        close(socket);
    }
}

void TlsServer::Serve(int socket) {
    // A client that stalls must not keep the server, and the test, waiting for ever.
    const timeval patience{.tv_sec = 10};
    // The limit holds for each receive, not for the whole request.
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const Owned<SSL, SSL_free> connection(SSL_new(m_context.get()));
    SSL_set_fd(connection.get(), socket);
    if (SSL_accept(connection.get()) != 1) return;
    std::string received;
    char block[4096];
    // The blank line ends the request's head. The path is not looked at, and a client that closes
    // or stalls before this line gets no reply.
    while (received.find("\r\n\r\n") == received.npos) {
        const int count = SSL_read(connection.get(), block, sizeof block);
        if (count <= 0) return;
        received.append(block, count);
    }
    const std::string reply =
        Format("HTTP/1.1 200 OK\r\nContent-Length: {0}\r\nConnection: close\r\n\r\n", m_body.size()) + m_body;
    SSL_write(connection.get(), reply.data(), static_cast<int>(reply.size()));
    // Tells the client that the data ends here on purpose and was not cut off.
    SSL_shutdown(connection.get());
}

}  // namespace Zarn::Testing
