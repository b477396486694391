#pragma once

#include <atomic>
#include <cstdint>

namespace Zarn::Platform {

/// Held by the one thread that is running script code or touching the interpreter; it may be taken again by that
/// thread. Threads get it in the order of their asking.
///
/// All domains share it: after a second load, callbacks of the old and the new domain call each other in any order,
/// which a lock for each would turn into a deadlock.
class ScriptLock {
public:
    ScriptLock() {
        if (s_depth++ == 0) Acquire();
    }
    ScriptLock(const ScriptLock&) = delete;
    ScriptLock& operator=(const ScriptLock&) = delete;
    ~ScriptLock() {
        if (--s_depth == 0) Release();
    }

    /// Lets the other threads run script code while it exists, if this thread holds the lock. For calls that block.
    class Pause {
    public:
        Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
        ~Pause();

    private:
        int m_depth;
    };

    /// Gives every waiting thread one turn.
    static void HandOver();

private:
    static void Acquire() {
        const std::uint32_t ticket = s_nextTicket.fetch_add(1, std::memory_order_relaxed);
        if (s_serving.load(std::memory_order_acquire) != ticket) WaitForTurn(ticket);
    }
    static void Release() { s_serving.store(s_serving.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
    static void WaitForTurn(std::uint32_t ticket);

    static inline std::atomic<std::uint32_t> s_nextTicket{0};
    static inline std::atomic<std::uint32_t> s_serving{0};
    static inline thread_local constinit int s_depth = 0;
};

}  // namespace Zarn::Platform
