#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Shell.h"
#include "platform/reflect/json/Json.h"

namespace Zarn {

/// Reads one member of a JSON object through its text, so 12 and "12" are alike. A member that is missing, null or
/// empty gives the empty text, 0 or none; text that is no such number raises `FormatError` or `OverflowError`.
class Jn {
public:
    static std::string ToString(const Json& item, std::string_view key);
    static std::int32_t ToInt(const Json& item, std::string_view key);
    static std::int64_t ToLong(const Json& item, std::string_view key);
    static float ToFloat(const Json& item, std::string_view key);
    static std::optional<Json> ToObject(const Json& item, std::string_view key);

    static void Describe(TypeBuilder<Jn>& type);
};

}  // namespace Zarn
