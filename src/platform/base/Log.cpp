/*
 * Sends a log entry to the sink, or to standard error when none is set, and then, on the main
 * thread, to the message hook. The two `Write` overloads do this; `Assert` and `Failure` only
 * decide what to pass them. The sink is shared between threads under a mutex, while the script
 * stack source is a lone atomic pointer.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/base/Symbols.h"
#include "platform/base/Thread.h"
#include "platform/base/text/Strings.h"

namespace Zarn::Platform {
namespace {

constexpr std::string_view kOwnFrames = "Zarn::Platform::Log::";

std::mutex s_sinkMutex;
Log::Sink s_sink;
bool s_insideHook = false;
std::atomic<Log::StackSource> s_scriptStack{nullptr};

// The sink runs with the lock held, which keeps entries from mixing. A sink must therefore not log
// or call `SetSink`: the mutex is not recursive.
void WriteToSink(LogKind kind, const std::string& message) {
    const std::lock_guard lock(s_sinkMutex);
    if (s_sink) return s_sink(kind, message);

    // Further lines are indented, so that only an entry starts a line.
    const std::string entry = "[" + std::string(NameOf(kind)) + "] " + Strings::Replace(message, "\n", "\n    ") + "\n";
    std::fwrite(entry.data(), 1, entry.size(), stderr);
}

/// The frames from the one that called the log outwards.
std::string NativeStackTrace() {
    const std::vector<std::string> frames = CaptureStackFrames();
    const auto isOwn = [](const std::string& frame) { return frame.starts_with(kOwnFrames); };
    // Skips up to and past the log's own run of frames: `Log::Failure`, `Log::Write`, `Game::Run`
    // starts at `Game::Run`. Without an own frame, the trace starts at the first one.
    auto caller = std::ranges::find_if(frames, isOwn);
    caller = caller == frames.end() ? frames.begin() : std::find_if_not(caller, frames.end(), isOwn);
    std::string trace;
    for (; caller != frames.end(); ++caller) trace += (trace.empty() ? "at " : "\nat ") + *caller;
    return trace;
}

std::string StackTrace() {
    const Log::StackSource scriptStack = s_scriptStack.load(std::memory_order_acquire);
    std::string trace = scriptStack ? scriptStack() : std::string();
    return trace.empty() ? NativeStackTrace() : trace;
}

void RaiseHook(LogKind kind, const std::string& message, const std::string* stackTrace) {
    // The thread test comes first, so only the main thread touches the plain `s_insideHook`.
    // Without listeners, no stack is captured.
    if (!Thread::IsMain() || s_insideHook || Log::messageReceived.empty()) return;
    s_insideHook = true;
    // A handler's exception is logged while the flag is still set, so it reaches the sink but does
    // not raise the hook again.
    Guarded([&] { Log::messageReceived(message, stackTrace ? *stackTrace : StackTrace(), kind); }, LogKind::Exception);
    s_insideHook = false;
}

}  // namespace

Event<const std::string&, const std::string&, LogKind> Log::messageReceived;

std::string_view NameOf(LogKind kind) {
    static constexpr std::array<std::string_view, 5> kNames{"Error", "Assert", "Warning", "Log", "Exception"};
    // The names stand in the order of `LogKind`'s values; a new kind needs its name at the same
    // place.
    return kNames[CheckIndex(static_cast<int>(kind), kNames.size())];
}

void Log::Assert(bool condition, const std::string& message) {
    if (!condition) Write(LogKind::Assert, message);
}

void Log::Write(LogKind kind, const std::string& message) {
    WriteToSink(kind, message);
    RaiseHook(kind, message, nullptr);
}

void Log::Write(LogKind kind, const std::string& message, const std::string& stackTrace) {
    WriteToSink(kind, stackTrace.empty() ? message : message + "\n" + stackTrace);
    // An empty trace given here reaches the hook as it is, since only a null pointer makes
    // `RaiseHook` capture one. That is why `Failure` picks the other overload when it has no
    // trace.
    RaiseHook(kind, message, &stackTrace);
}

Log::FailureText Log::FailureText::Of(const std::exception& error) {
    const auto* typed = dynamic_cast<const Platform::Error*>(&error);
    return {.headline = ErrorHeadline(error), .stackTrace = typed ? typed->StackTrace() : std::string()};
}

void Log::Failure(LogKind kind, const std::exception& error, const std::string& context) {
    Failure(kind, FailureText::Of(error), context);
}

void Log::Failure(LogKind kind, const FailureText& failure, const std::string& context) {
    if (failure.stackTrace.empty()) return Write(kind, context + failure.headline);
    Write(kind, context + failure.headline, failure.stackTrace);
}

void Log::SetSink(Sink sink) {
    const std::lock_guard lock(s_sinkMutex);
    s_sink = std::move(sink);
}

void Log::SetScriptStackSource(StackSource source) {
    s_scriptStack.store(source, std::memory_order_release);
}

}  // namespace Zarn::Platform
