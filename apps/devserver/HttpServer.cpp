#include "devserver/HttpServer.h"

#include <httplib.h>

#include "platform/base/text/Format.h"

// The HTTP library comes compiled without the thread sanitizer, and the Debian package's header holds only its
// declarations, so the library cannot be built into the programs with it. The sanitizer then sees the library's calls
// of the C and C++ runtime (memcmp, operator new) but not the library's own code, which orders them between its
// threads, and reports races among them. This lets it pass over those calls alone, made from the library's code: our
// own code, the handlers that the library calls included, is still checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}

namespace Zarn::DevServer {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kThreads = 4;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;

void Answer(const HttpServer::Handler& handler, const httplib::Request& request, httplib::Response& response) {
    try {
        const auto body =
            handler({request.method, request.path, request.get_header_value("Content-Type"), request.body});
        if (body) return response.set_content(*body, "application/json");
        response.status = kNotFound;
    } catch (const Error& error) {
        response.status = kBadRequest;
        response.set_content(error.what(), "text/plain");
    }
}

}  // namespace

HttpServer::HttpServer(int port, const std::filesystem::path& folder, Handler handler,
                       Callback<void(const std::string&)> log)
    : m_server(std::make_unique<httplib::Server>()), m_port(port) {
    if (!folder.empty() && !m_server->set_mount_point("/", folder)) throw IoError(folder.string() + ": no such folder");
    if (handler) {
        const auto answer = [handler](const auto& request, auto& response) { Answer(handler, request, response); };
        m_server->Get(".*", answer).Post(".*", answer);
    }
    m_server->set_logger([log](const auto& request, const auto& response) {
        if (log) log(Format("{0} {1} {2}", request.method, request.path, response.status));
    });
    m_server->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kThreads).release(); };
    // An idle connection holds a thread, and holds up the end of the server, for as long as it is kept.
    m_server->set_keep_alive_timeout(1).set_tcp_nodelay(true);
    // The library's default would let a second server share the port, and half of the requests.
    m_server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    if (port == 0) m_port = m_server->bind_to_any_port(kLoopback);
    if (port == 0 ? m_port < 0 : !m_server->bind_to_port(kLoopback, port))
        throw IoError(Format("port {0}: {1}", port, kPortTaken));
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop that comes before the start would be lost.
    while (!m_server->is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    m_server->stop();
    m_thread.join();
}

std::string HttpServer::url() const {
    return Format("http://{0}:{1}/", kLoopback, m_port);
}

}  // namespace Zarn::DevServer
