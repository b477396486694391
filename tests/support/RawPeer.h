#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Shell.h"
#include "support/LoopbackListener.h"

namespace Zarn::Testing {

/// The far end of a game connection, on a free loopback port, which does exactly what the test says. Its calls block.
class RawPeer {
public:
    RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    ~RawPeer();

    int port() const { return m_listener.port(); }
    /// Takes the next connection in the place of the present one.
    void Accept();
    void Write(std::string_view bytes) const;
    /// Fewer bytes when the other side has closed.
    std::string Read(std::size_t count) const;
    void HangUp();

    /// Whole frames.
    static std::string Reply(int cmd, std::string_view payload);
    static std::string Failure(int cmd, int code, const std::vector<std::string>& params = {});

private:
    LoopbackListener m_listener{8};
    int m_connection = -1;
};

}  // namespace Zarn::Testing
