/*
 * Checks the command line, then runs the three development servers until SIGINT or SIGTERM. main
 * fills the Options with defaults, lets the flags overwrite them, and has the content folder and
 * the ports checked before a server starts. The servers live inside ServeUntilSignal, so its
 * return stops them and joins their threads. An error on the way ends as a line on stderr and exit
 * status 2.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "CommandLine.h"
#include "content/ContentFiles.h"
#include "devserver/DevServers.h"
#include "platform/base/Files.h"
#include "platform/base/text/Format.h"

using namespace Zarn;

namespace {

constexpr int kBadInput = 2;

// This is also the servers' log, called from several threads; puts writes text and line end under
// one lock of the stream. The flush shows the line at once to a reader on a pipe, where stdout is
// buffered.
void PrintLine(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
}

/// The folder must be what a content server serves, so that a game that it updates finds its version file.
void CheckContent(const std::filesystem::path& folder) {
    if (const std::string problem = Files::FolderProblem(folder); !problem.empty()) {
        throw IoError(Format("--content {0}: {1}; give the content/ of a package that zarn-pack build made.",
                             folder.string(), problem));
    }
    if (!Files::Exists(folder / ContentFiles::kVersions)) {
        throw IoError(
            Format("--content {0}: not a package's content/, for it has no {1}; give PACKAGE/content, which "
                   "zarn-pack build makes.",
                   folder.string(), ContentFiles::kVersions));
    }
}

/// One port given to two servers would be reported as taken, as if by another program.
void CheckPortsDiffer(const DevServer::DevServers::Options& options) {
    const std::pair<const char*, int> ports[]{{"--login-port", options.loginPort},
                                              {"--content-port", options.contentPort},
                                              {"--game-port", options.gamePort}};
    for (auto first = std::begin(ports); first != std::end(ports); ++first) {
        for (auto second = first + 1; second != std::end(ports); ++second) {
            // Equal zeros are fine, for each server then takes a free port of its own. With
            // --login-port 9700 and the default game port, the error names --login-port and
            // --game-port, both 9700.
            if (first->second != 0 && first->second == second->second) {
                throw ArgumentError(
                    Format("{0} and {1} are both {2}; give each server a port of its own (0 takes a "
                           "free one).",
                           first->first, second->first, first->second));
            }
        }
    }
}

void ServeUntilSignal(const DevServer::DevServers::Options& options) {
    // Blocked before any thread exists, so that only the wait below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const DevServer::DevServers servers(options);
    // The constructors have bound the ports by now, so this shows real numbers even where 0 was
    // asked for, and a program that waits for the line can connect.
    PrintLine(Format("Serving: login {0}, content {1}, game port {2}", servers.loginUrl(), servers.contentUrl(),
                     servers.gamePort()));
    int received = 0;
    // After the wait the servers are destroyed in the normal way; a signal's default action would
    // end the process without that.
    sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    // Null when the variable is not set, and a std::string cannot be built from null.
    const char* key = std::getenv("ZARN_CIPHER_KEY");
    DevServer::DevServers::Options options{
        .cipherKey = key ? key : "", .loginPort = 9680, .contentPort = 9610, .gamePort = 9700, .log = &PrintLine};

    CLI::App app("Local login, content and game servers. The text-cipher key comes from ZARN_CIPHER_KEY.",
                 "zarn-devserver");
    app.footer(
        "The game server answers each request under its command plus one, with the request's payload, except 1011, "
        "which gets the debug panel's list of commands, and 1009, a GmRq debug command: \"@cmd fail CODE PARAMS...\" "
        "answers with that error code and parameters, and any other \"@cmd ...\" with an empty GmRs. The debug "
        "panel adds the \"@cmd \" to what it lists; script code gives it itself.");
    const CLI::Range ports(0, 65535);
    app.add_option("--content", options.content, "The folder to serve: a package's content/")->required();
    app.add_option("--login-port", options.loginPort, "The login server's port; 0 takes a free one")
        ->check(ports)
        ->capture_default_str();
    app.add_option("--content-port", options.contentPort, "The content server's port")
        ->check(ports)
        ->capture_default_str();
    app.add_option("--game-port", options.gamePort, "The game server's port")->check(ports)->capture_default_str();

    // CallForHelp is a ParseError, and that is a std::exception, so the handlers must go from the
    // narrowest to the widest; otherwise --help would be answered as a mistake.
    try {
        app.parse(argc, argv);
        CheckContent(options.content);
        CheckPortsDiffer(options);
        ServeUntilSignal(options);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "zarn-devserver: %s\n",
                     Apps::ExplainParseError(app, error, "zarn-devserver --content PACKAGE/content").c_str());
        return kBadInput;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zarn-devserver: %s\n", error.what());
        return kBadInput;
    }
}
