#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "devserver/GameServer.h"
#include "devserver/HttpServer.h"

namespace Zarn::DevServer {

/// The three servers that a game needs, on the loopback address, from construction to destruction. They are an aid to
/// development: they check no account and grant every purchase.
class DevServers {
public:
    struct Options {
        std::filesystem::path content;
        std::string cipherKey;
        /// 0 takes a free port.
        int loginPort = 0;
        int contentPort = 0;
        int gamePort = 0;
        /// The maintenance notice: a JSON object of texts by language number. Empty for none.
        std::string notice;
        /// Gets one line per request, on the servers' threads.
        Callback<void(const std::string&)> log;
    };

    /// Raises an error that says why when the key, the folder or a port will not do.
    explicit DevServers(Options options);

    /// The "NetLoginUrl" and "HotUpdateUrl" of a package that uses these servers.
    std::string loginUrl() const { return m_login.url() + "gate/"; }
    std::string contentUrl() const { return m_content.url(); }
    int gamePort() const { return m_game.port(); }

private:
    std::optional<std::string> AnswerLogin(const HttpRequest& request);
    std::string Accept(const char* member, const std::string& value) const;

    const Options m_options;
    std::atomic<int> m_lastOrder{0};
    HttpServer m_login;
    HttpServer m_content;
    GameServer m_game;
};

}  // namespace Zarn::DevServer
