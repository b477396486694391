#pragma once

#include <string>
#include <vector>

#include "support/Paths.h"

namespace Zarn::Testing {

/// A program that a test has started. One that is still running at the end is killed.
class Process {
public:
    /// The program, by its path or from the search path, and then its arguments. `environment` holds NAME=VALUE
    /// settings on top of the test's own.
    explicit Process(std::vector<std::string> command, const std::vector<std::string>& environment = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// Its exit code; 128 + N when signal N ended it, and -1 when it is still running after a minute.
    int Wait();
    /// False when the text has not come after a minute, or the program has ended without it.
    [[nodiscard]] bool WaitForOutput(std::string_view text);
    void Signal(int signal) const;
    /// Standard output and standard error, so far.
    std::string output() const;

private:
    bool HasEnded();

    TempFolder m_folder;
    int m_id = 0;
    int m_exitCode = -1;
};

}  // namespace Zarn::Testing
