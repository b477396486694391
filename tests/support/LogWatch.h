#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/Shell.h"
#include "platform/base/Log.h"

namespace Zarn::Testing {

/// Collects the engine log. An error, assertion or exception entry that the test has not taken by the end fails it.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();

    /// Removes and returns the entries of one kind.
    std::vector<std::string> Take(LogKind kind);
    /// Removes the error and exception entries that contain `part`, and says how many there were.
    int TakeErrors(std::string_view part);

private:
    struct Entry {
        LogKind kind;
        std::string message;

        bool IsFailure() const { return kind != LogKind::Log && kind != LogKind::Warning; }
    };

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

}  // namespace Zarn::Testing
