#pragma once

#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "platform/base/text/Format.h"

namespace Zarn::Apps {

/// The one line with which a program answers a command line that it cannot parse: the mistake, how the program is
/// run, and where its flags are described. A flag that the program does not know is named first, because what else
/// went wrong often follows from it.
inline std::string ExplainParseError(const CLI::App& app, const CLI::ParseError& error, std::string_view usage) {
    const std::vector<std::string> unknown = app.remaining(true);
    std::string mistake = error.what();
    if (!unknown.empty() && unknown.front().starts_with('-'))
        mistake = Platform::Format("{0} is not a flag of {1}", unknown.front(), app.get_name());
    else if (!unknown.empty())
        mistake = unknown.front() + " is one argument too many";
    return Platform::Format("{0}; run {1}, and see {2} --help.", mistake, usage, app.get_name());
}

}  // namespace Zarn::Apps
