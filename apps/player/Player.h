#pragma once

#include <filesystem>
#include <string>

namespace Zarn::Player {

struct Options {
    std::filesystem::path package;
    std::filesystem::path data;  ///< The device's storage; it is made if it is missing.
    bool headless = false;
    std::string size = "720x1280";
    int frames = 0;          ///< Quits after that many; 0 runs until the app or a signal ends it.
    std::string screenshot;  ///< Where the last frame is saved, if anywhere.
};

/// Runs a package to its end, which SIGINT and SIGTERM bring about in an orderly way. Raises an error that names the
/// file or the value when it cannot start.
void Play(const Options& options);

}  // namespace Zarn::Player
