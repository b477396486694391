/*
 * Runs a program as a child process, with its output and errors going to one file that the test
 * can search while the program runs. `HasEnded` is the one place that collects the exit code;
 * waiting, signalling and the destructor all rely on the code it stores.
 */
#include "support/Process.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Shell.h"
#include "platform/base/Files.h"

namespace Zarn::Testing {
namespace {

// Polls every 5 milliseconds and gives up after 60 seconds, so a program that hangs cannot hang
// the test.
bool Eventually(auto isDone) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 60s;
    while (!isDone()) {
        if (steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

}  // namespace

Process::Process(std::vector<std::string> command, const std::vector<std::string>& environment) {
    // The program is started through `env`, which adds the settings to the inherited environment:
    // "A=1" and "zarn" become `env A=1 zarn`.
    command.insert(command.begin(), environment.begin(), environment.end());
    command.insert(command.begin(), "env");
    std::vector<char*> arguments;
    // These pointers lead into the strings of `command`, which must not change from here until the
    // spawn.
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    const std::string outputFile = m_folder / "output";
    // The file has to exist first, as the child opens it without `O_CREAT`.
    Files::Write(outputFile, "");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_APPEND, 0);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&m_id, arguments.front(), &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw IoError("A program cannot be started.");
}

Process::~Process() {
    Signal(SIGKILL);
    Wait();
}

bool Process::HasEnded() {
    int status = 0;
    // A child can be collected only once, so a code that is already known is never asked for
    // again. An end by signal counts as 128 plus its number: `SIGKILL`, 9, gives 137.
    if (m_exitCode < 0 && waitpid(m_id, &status, WNOHANG) == m_id)
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_exitCode >= 0;
}

int Process::Wait() {
    Eventually([&] { return HasEnded(); });
    // Still negative if the time ran out first.
    return m_exitCode;
}

bool Process::WaitForOutput(std::string_view text) {
    const auto isThere = [&] { return output().find(text) != std::string::npos; };
    Eventually([&] { return HasEnded() || isThere(); });
    // Looks once more, because the program may have written the text just before it ended.
    return isThere();
}

void Process::Signal(int signal) const {
    // Once the child has been collected, its number may belong to another process.
    if (m_exitCode < 0) kill(m_id, signal);
}

std::string Process::output() const {
    return Files::Read(m_folder / "output");
}

std::vector<std::string> AsOrdinaryUser(std::vector<std::string> command) {
    constexpr const char* kNobody = "65534";
    // Root passes over file permissions, so only then is the command wrapped to run under another
    // user.
    if (geteuid() != 0) return command;
    command.insert(command.begin(), {"setpriv", std::string("--reuid=") + kNobody, std::string("--regid=") + kNobody,
                                     "--clear-groups", "--"});
    return command;
}

ClosedFolder::ClosedFolder() {
    namespace fs = std::filesystem;
    // Others may enter the outer folder, so it is the inner one, with no permissions at all, that
    // turns them away.
    fs::permissions(m_outer.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(path());
    fs::permissions(path(), fs::perms::none);
}

ClosedFolder::~ClosedFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path(), std::filesystem::perms::owner_all, ignored);
}

}  // namespace Zarn::Testing
