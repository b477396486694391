#pragma once

#include <string>
#include <string_view>

/// Standard Base64, with "=" padding. Any thread.
namespace Zarn::Platform::Base64 {

std::string Encode(std::string_view bytes);
/// White space is skipped; anything else that is not Base64 raises `FormatError`.
std::string Decode(std::string_view text);

}  // namespace Zarn::Platform::Base64
