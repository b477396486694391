/*
 * Gathers log entries through the engine's log sink, under a lock because any thread may log, and
 * lets a test take out those it expects.
 */
#include "support/LogWatch.h"

#include <gtest/gtest.h>

#include "platform/base/text/Strings.h"

namespace Zarn::Testing {

LogWatch::LogWatch() {
    Log::SetSink([this](LogKind kind, const std::string& message) {
        const std::lock_guard lock(m_mutex);
        m_entries.push_back({kind, message});
    });
}

LogWatch::~LogWatch() {
    // Detached first, because the loop below reads the entries without the lock and the sink
    // refers to this object.
    Log::SetSink({});
    for (const Entry& entry : m_entries) {
        if (entry.IsFailure()) ADD_FAILURE() << "Unexpected in the log: " << entry.message;
    }
}

std::vector<std::string> LogWatch::Take(LogKind kind) {
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> taken;
    for (const Entry& entry : m_entries) {
        if (entry.kind == kind) taken.push_back(entry.message);
    }
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.kind == kind; });
    return taken;
}

// Goes by `IsFailure`, so a plain entry or a warning that contains `part` stays and is not
// counted.
int LogWatch::TakeErrors(std::string_view part) {
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(std::erase_if(
        m_entries, [&](const Entry& entry) { return entry.IsFailure() && Strings::Contains(entry.message, part); }));
}

}  // namespace Zarn::Testing
