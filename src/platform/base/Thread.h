#pragma once

#include <memory>

#include "platform/base/Callback.h"
#include "platform/base/Errors.h"

namespace Zarn::Platform {

/// Unwinds a thread that was asked to abort. It is not a failure, and the thread does not log it.
ZARN_DECLARE_ERROR(ThreadAbortError, Error);

/// A thread that runs game code. Aborting is cooperative: it takes effect at the thread's next `Sleep` or
/// `ThrowIfAborted`, which running script code calls by itself.
///
/// Dropping the object leaves the thread running. The engine aborts and joins them all before it frees anything.
class Thread {
public:
    /// What `body` throws is logged.
    explicit Thread(Action body);

    void Start();
    /// Asks the thread to end and returns at once.
    void Abort();
    /// Waits for the end, at most `seconds` of real time. True when the thread is not running any more.
    bool Join(double seconds);
    bool IsAlive() const;

    /// Whether the caller is the thread that started the process.
    static bool IsMain();
    /// Raises `InvalidOperationError`, naming `what`, on any other thread.
    static void RequireMain(const char* what);
    static void Sleep(int milliseconds);
    static bool IsAborted();
    static void ThrowIfAborted();

    /// Aborts every thread and waits at most `seconds` for them. True when all have ended.
    static bool AbortAll(double seconds);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace Zarn::Platform
