#pragma once

#include <memory>
#include <string>

#include "core/Shell.h"

namespace Zarn::DevServer {

/// A game server on the loopback address, with a thread of its own. It answers the debug commands, of which
/// "fail CODE WORDS..." gives that error reply, and echoes any other request's payload under the next command number.
class GameServer {
public:
    /// Port 0 takes a free one. Raises `IoError` when the port is taken.
    GameServer(int port, Callback<void(const std::string&)> log);
    ~GameServer();

    int port() const;

private:
    class Listener;

    std::unique_ptr<Listener> m_listener;
};

}  // namespace Zarn::DevServer
