#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/Shell.h"

namespace httplib {
class Server;
}

namespace Zarn::DevServer {

/// What the servers say, after the port, when another program listens there already.
inline constexpr const char* kPortTaken =
    "taken, perhaps by another zarn-devserver; stop that one, or choose another port (0 takes a free one).";

struct HttpRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

/// A web server on the loopback address, with threads of its own from construction to destruction.
class HttpServer {
public:
    /// Gives the reply's body, or none for "not found". An error that it raises becomes "bad request".
    using Handler = Callback<std::optional<std::string>(const HttpRequest&)>;

    /// Serves the files of `folder`, if there is one, and asks `handler` for the rest. Port 0 takes a free one.
    /// Raises `IoError` when the port is taken.
    HttpServer(int port, const std::filesystem::path& folder, Handler handler, Callback<void(const std::string&)> log);
    ~HttpServer();

    int port() const { return m_port; }
    /// Ends in "/".
    std::string url() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_port;
    std::thread m_thread;
};

}  // namespace Zarn::DevServer
