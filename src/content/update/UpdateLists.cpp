#include "content/update/UpdateLists.h"

#include <algorithm>

#include "platform/base/text/Strings.h"

namespace Zarn {

HotVersions HotVersions::Reading(std::string_view text) const {
    if (text.ends_with('\n')) text.remove_suffix(1);
    const std::vector<std::string_view> lines = Strings::Split(text, '\n');
    HotVersions read = *this;
    read.asset = Strings::ParseLong(lines[0]);
    if (lines.size() > 1) read.config = Strings::ParseLong(lines[1]);
    if (lines.size() > 2) read.advise = Strings::ParseInt(lines[2]);
    if (lines.size() > 3) read.force = Strings::ParseInt(lines[3]);
    return read;
}

bool IsSafeListPath(std::string_view path) {
    const auto isForbidden = [](unsigned char byte) { return byte < ' ' || byte == 0x7F || byte == '\\'; };
    return !path.empty() && !path.starts_with('/') && std::ranges::none_of(path, isForbidden) &&
           std::ranges::count(Strings::Split(path, '/'), "..") == 0;
}

}  // namespace Zarn
