#pragma once

#include <string>
#include <string_view>

/// AES-128 in CBC mode with PKCS#7 padding. Key and initialisation vector are 16 bytes each. Any thread.
namespace Zarn::Platform::Aes {

std::string Encrypt(std::string_view plain, std::string_view key, std::string_view iv);
/// Raises `FormatError` when the length or the padding does not check out.
std::string Decrypt(std::string_view cipher, std::string_view key, std::string_view iv);

}  // namespace Zarn::Platform::Aes
