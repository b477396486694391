#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/collections/ILDictionary.h"

// The files that describe a release of the content. They come from a server, so nothing in them is trusted.

namespace Zarn {

/// The four lines of "HotVersions.txt".
struct HotVersions {
    std::int64_t asset = 1;
    std::int64_t config = 1;
    std::int32_t advise = 1;
    std::int32_t force = 0;

    /// These values, with those that `text` has lines for replaced. Raises `FormatError` or `OverflowError`.
    HotVersions Reading(std::string_view text) const;
};

/// Path to digest, in the order of first appearance.
using Md5List = ILDictionary<std::string, std::string>;

/// Whether a list's path stays below the folder that it is joined to.
bool IsSafeListPath(std::string_view path);

}  // namespace Zarn
