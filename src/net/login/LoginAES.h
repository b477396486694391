#pragma once

#include <string>
#include <string_view>

#include "core/Shell.h"

namespace Zarn {

/// The text cipher of the login server's bodies: Base64 of AES-128 in CBC mode. The key is its own initialisation
/// vector, as the servers expect, so equal texts give equal cipher texts. Any thread.
class LoginAES {
public:
    static std::string AESEncrypt(std::string_view encryptStr) { return Encrypt(encryptStr, defalutKey()); }
    /// Raises `FormatError` for anything but a cipher text under this key.
    static std::string Decrypt(std::string_view encryptStr) { return Decrypt(encryptStr, defalutKey()); }

    /// With another key than the package's, as a server has. A key that is not 16 ASCII characters is an error.
    static std::string Encrypt(std::string_view encryptStr, std::string_view key);
    static std::string Decrypt(std::string_view encryptStr, std::string_view key);

    static void Describe(TypeBuilder<LoginAES>& type);

private:
    static const std::string& defalutKey();
};

}  // namespace Zarn
