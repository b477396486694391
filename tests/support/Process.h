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

/// The command, run by a user whom the folders' permissions bind, as they do not bind root, whom tests may run as.
std::vector<std::string> AsOrdinaryUser(std::vector<std::string> command);

/// "closed", a folder that only root may read, in a fresh folder that anybody may enter: what a program run
/// `AsOrdinaryUser` does with it shows what it does with a folder that it may not read.
class ClosedFolder {
public:
    ClosedFolder();
    ~ClosedFolder();

    std::filesystem::path path() const { return m_outer / "closed"; }
    /// The folder around it, which anybody may read and enter.
    std::filesystem::path operator/(std::string_view relative) const { return m_outer / relative; }

private:
    TempFolder m_outer;
};

}  // namespace Zarn::Testing
