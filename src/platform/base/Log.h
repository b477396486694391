#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/base/Errors.h"
#include "platform/base/Event.h"

namespace Zarn::Platform {

enum class LogKind { Error, Assert, Warning, Log, Exception };

std::string_view NameOf(LogKind kind);

/// The engine log. Any thread may write to it.
class Log {
public:
    using Sink = Callback<void(LogKind, const std::string&)>;

    /// The message hook: (message, stack trace, kind). It carries the entries that the main thread writes, except
    /// those written from inside the hook itself. The stack trace has one "at" line for each frame, innermost first,
    /// and leaves out the log's own.
    static Event<const std::string&, const std::string&, LogKind> messageReceived;

    static void Info(const std::string& message) { Write(LogKind::Log, message); }
    static void Warning(const std::string& message) { Write(LogKind::Warning, message); }
    static void Error(const std::string& message) { Write(LogKind::Error, message); }
    static void Assert(bool condition, const std::string& message);
    static void Write(LogKind kind, const std::string& message);
    /// With the stack trace that the message hook carries; standard error and the sink get it after the message.
    static void Write(LogKind kind, const std::string& message, const std::string& stackTrace);
    /// What the log writes of a caught error, as text alone. A thread that catches an error and has it logged on
    /// another hands over this and keeps the error, so that its last copy ends on the thread that caught it.
    struct FailureText {
        std::string headline;    ///< Its type and message.
        std::string stackTrace;  ///< Where it was raised, for an error that knows; otherwise empty.

        static FailureText Of(const std::exception& error);
    };

    /// A caught error, after `context`: its type and message, and the stack where it was raised when it knows that,
    /// as a script error does; otherwise the stack of this call.
    static void Failure(LogKind kind, const std::exception& error, const std::string& context = {});
    static void Failure(LogKind kind, const FailureText& failure, const std::string& context = {});

    /// Sends every entry to `sink`, one at a time, instead of standard error; an empty one restores that.
    static void SetSink(Sink sink);

    /// Gives the stack of the script code that the calling thread runs, innermost first, or nothing outside it.
    using StackSource = std::string (*)();
    /// For the script runtime: the message hook then carries the script's stack with an entry from script code, and
    /// the program's own functions with the others.
    static void SetScriptStackSource(StackSource source);
};

/// Runs `code` and logs what it throws. True when it returned normally. This is how callbacks are dispatched.
template <class F>
bool Guarded(F&& code, LogKind kind = LogKind::Error) {
    try {
        code();
        return true;
    } catch (const std::exception& error) {
        Log::Failure(kind, error);
        return false;
    }
}

}  // namespace Zarn::Platform
