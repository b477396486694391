#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackListener.h"

namespace Zarn::Testing {

/// A web server on the loopback address that serves a folder, and misbehaves when told to.
class FaultyServer {
public:
    struct Reply {
        int status = 200;
        std::optional<std::string> body;  ///< By default the file's bytes.
        std::string header;               ///< One more, as "Name: value".
        /// After half of the body the server hangs up, or falls silent; or it sends the body in `pieces`, each when
        /// the test calls `SendPiece`.
        enum Ending { Whole, Cut, Stall, Trickle } ending = Whole;
        int pieces = 1;
    };

    explicit FaultyServer(std::filesystem::path folder = {});
    ~FaultyServer();

    /// Ends in "/".
    const std::string& url() const { return m_url; }
    /// The next request for `path` (as it was sent, without the first "/") gets this reply. Several queue up.
    void AnswerOnce(const std::string& path, Reply reply);
    /// The paths asked for since the last call; a body follows its path after a blank.
    std::vector<std::string> TakeRequests();
    int connectionCount();
    /// Lets a trickling reply send its next piece.
    void SendPiece();

private:
    void Accept();
    void Serve(int socket);
    Reply ReplyTo(const std::string& path, const std::string& body);
    void Trickle(int socket, const Reply& reply);

    std::filesystem::path m_folder;
    std::string m_url;
    LoopbackListener m_listener;
    std::mutex m_mutex;
    std::multimap<std::string, Reply> m_replies;
    std::vector<std::string> m_requests;
    std::map<int, std::thread> m_connections;
    std::thread m_acceptor;
    std::condition_variable m_pieceAllowed;
    int m_piecesAllowed = 0;
    bool m_isStopping = false;
};

}  // namespace Zarn::Testing
