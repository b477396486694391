#pragma once

namespace Zarn::Testing {

/// A listening socket on a free port of the loopback address: what the test servers and peers stand on.
class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = 16);
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener();

    int port() const { return m_port; }
    /// Waits at most that long in `Accept`.
    void SetPatience(int seconds) const;
    /// The next connection, which sends small writes at once; -1 after `Stop`, or when patience ran out.
    int Accept() const;
    /// Ends a waiting `Accept`, and every later one, from any thread.
    void Stop() const;

private:
    int m_socket;
    int m_port = 0;
};

}  // namespace Zarn::Testing
