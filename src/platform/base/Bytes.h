#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Zarn::Platform {

/// Binary data where the difference from text shows in an interface. Script code sees both as strings.
using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view data) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(data.data());
    return {first, first + data.size()};
}

inline std::string_view AsText(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace Zarn::Platform
